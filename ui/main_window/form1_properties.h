// The main window's own stored properties.
#pragma once

#include <cstdint>
#include <string_view>

struct Rgb {
  std::uint8_t red, green, blue;
};

struct FormProperties {
  int Left, Top, Width, Height;  // outer rectangle in screen pixels
  std::string_view Caption;
  bool HasMinimizeButton, HasMaximizeButton, HasSystemMenu;
  bool Sizeable;
  Rgb Color;
  std::string_view FontName;
  int FontHeight;  // negative: character height in pixels
  int PixelsPerInch;
  int TextHeight;  // height of the digit "0" in the font at PixelsPerInch
};

inline constexpr FormProperties kForm1Properties{
    .Left = 492,
    .Top = 193,
    .Width = 751,
    .Height = 576,
    .Caption = "Verbolo 3.0.2 Beta 2 20101111.2222",
    .HasMinimizeButton = true,
    .HasMaximizeButton = false,
    .HasSystemMenu = true,
    .Sizeable = true,
    .Color = {192, 220, 192},  // money green
    .FontName = "MS Sans Serif",
    .FontHeight = -11,
    .PixelsPerInch = 96,
    .TextHeight = 13,
};
