// A form's own stored properties: what its layout gives the window itself.
#pragma once

#include <cstdint>
#include <string_view>

namespace verbolo {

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

}  // namespace verbolo
