// The X resource database of a display (what xrdb loads), as desktops use it to tell programs
// the screen's resolution.
#pragma once

#include <string>

// Sets the resource Xft.dpi on the display's root window.
void SetXftDpi(const std::string& display, int dpi);
