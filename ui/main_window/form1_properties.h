// The main window's own stored properties.
#pragma once

#include "platform/common/form_properties.h"

namespace verbolo {

// A negative FontHeight is, in Windows, the character height without internal leading: 11 pixels
// at 96 per inch is 11 * 72 / 96, or about 8 points.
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

}  // namespace verbolo
