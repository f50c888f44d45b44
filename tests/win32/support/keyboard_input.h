// Keys pressed as the keyboard presses them: through the system's input queue (SendInput), to
// whichever window has the keyboard focus.
#pragma once

#include <windows.h>

#include <initializer_list>

namespace verbolo::win32_test {

// Presses the keys in order and releases them in reverse order (a chord such as Ctrl+Tab).
void PressChord(std::initializer_list<WORD> virtual_keys);

// Makes window the foreground window and waits until the system says it is; false if not.
bool BringToFront(HWND window);

// The window that has the keyboard focus in window's thread.
HWND FocusOf(HWND window);

}  // namespace verbolo::win32_test
