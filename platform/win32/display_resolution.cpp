/*
 * Asks the whole screen's device context for its vertical resolution, and takes 96 when the answer
 * is not positive.
 */
#include "platform/win32/display_resolution.h"

#include <windows.h>

namespace verbolo::win32 {
int SystemPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int pixels_per_inch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixels_per_inch > 0 ? pixels_per_inch : 96;
}
}  // namespace verbolo::win32
