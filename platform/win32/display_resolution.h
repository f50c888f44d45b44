// The display's resolution as the system reports it to the program.
#pragma once

namespace verbolo::win32 {
// Pixels per logical inch of the screen (96 at the standard setting).
int SystemPixelsPerInch();
}  // namespace verbolo::win32
