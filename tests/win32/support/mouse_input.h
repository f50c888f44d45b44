// Mouse clicks as the mouse makes them: through the system's input queue (SendInput), at a
// point on the screen, to whichever window is there.
#pragma once

#include <windows.h>

namespace verbolo::win32_test {

// Moves the pointer to the middle of window and clicks the right button there (twice in quick
// succession for a double click).
void RightClickInside(HWND window, bool double_click = false);
// Moves the pointer to a point of the screen and clicks the left button there (count times in
// quick succession).
void LeftClickAt(POINT screen, int count = 1);

}  // namespace verbolo::win32_test
