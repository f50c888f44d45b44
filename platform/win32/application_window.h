// The application window: a window of zero size that is never seen as a window. It owns every
// form of the program and carries the application's title and icon on the taskbar button and
// in the task switcher; its own close and restore requests go to the main form, and it ends
// the program when the session ends.
#pragma once

#include <windows.h>

#include <string>

namespace verbolo::win32 {

// The window, made on first use, named after the executable file until a title is set.
HWND ApplicationWindow();
// Shows it (so that its taskbar button shows) without taking the activation.
void ShowApplicationWindow();
// Minimises the application as a whole: the application window takes the minimised state and
// keeps the taskbar button, and the windows it owns are hidden until it is restored. The
// system would hide them too; doing it here makes it so on every system.
void MinimizeApplication(bool activate);
// A window to show when the application is restored (the main window of a minimised start).
void ShowWhenRestored(HWND window);
void DestroyApplicationWindow();

// The executable's file name without folder and extension, in UTF-8.
std::string ExecutableBaseName();

}  // namespace verbolo::win32
