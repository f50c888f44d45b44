// The window commands a skinned title bar and window menu give (the system's minimise,
// maximise, restore and close), and which of them a window offers.
#pragma once

#include <gtkmm.h>

enum class WindowCommand { Minimize, Maximize, Restore, Close };

struct WindowButtons {
  bool minimize = false;
  bool maximize = false;  // the maximise/restore button
  bool close = true;
};

// Carries out a command on the window exactly as the system's title bar would; a dialog box
// turns close into Cancel.
void RunWindowCommand(Gtk::Window& window, WindowCommand command);

bool IsMaximizedOrMinimized(Gtk::Window& window);

// What the maximise/restore button and menu item give now: restore a maximised or minimised
// window, else maximise it.
WindowCommand MaximizeOrRestore(Gtk::Window& window);
