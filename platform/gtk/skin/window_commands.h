// The window commands a skinned title bar and window menu give (the system's minimise,
// maximise, restore and close), carried out on a GTK window. Which commands there are and which
// buttons a window offers are the common decisions' (platform/common/skin/window_buttons.h).
#pragma once

#include <gtkmm.h>

#include "platform/common/skin/window_buttons.h"

namespace verbolo::gtk {

// The skin's GTK code speaks of these by their plain names.
using verbolo::skin::WindowButtons;
using verbolo::skin::WindowCommand;

// Carries out a command on the window exactly as the system's title bar would; a dialog box
// turns close into Cancel.
void RunWindowCommand(Gtk::Window& window, WindowCommand command);

bool IsMaximizedOrMinimized(Gtk::Window& window);

// What the maximise/restore button and menu item give now for this window.
WindowCommand MaximizeOrRestore(Gtk::Window& window);

}  // namespace verbolo::gtk
