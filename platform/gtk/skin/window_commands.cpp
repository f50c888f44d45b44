/*
 * Carries out the skin's window commands through GTK calls, and reads the window's present state
 * to choose between maximising and restoring.
 */
#include "platform/gtk/skin/window_commands.h"

namespace verbolo::gtk {

bool IsMaximizedOrMinimized(Gtk::Window& window) {
  const auto gdk_window = window.get_window();
  // A window not yet realized has no GDK window and counts as neither.
  if (!gdk_window) return false;
  const auto state = gdk_window->get_state();
  return (state & (Gdk::WINDOW_STATE_MAXIMIZED | Gdk::WINDOW_STATE_ICONIFIED)) != 0;
}

WindowCommand MaximizeOrRestore(Gtk::Window& window) {
  return verbolo::skin::MaximizeOrRestore(IsMaximizedOrMinimized(window));
}

void RunWindowCommand(Gtk::Window& window, WindowCommand command) {
  switch (command) {
    case WindowCommand::Minimize:
      window.iconify();
      break;
    case WindowCommand::Maximize:
      window.maximize();
      break;
    case WindowCommand::Restore:
      // Both states are undone, so a window minimised while maximised comes back at its normal
      // size.
      window.unmaximize();
      window.deiconify();
      break;
    case WindowCommand::Close:
      if (auto* dialog = dynamic_cast<Gtk::Dialog*>(&window)) {
        dialog->response(Gtk::RESPONSE_CANCEL);
      } else {
        // The same close request the window manager sends.
        window.close();
      }
      break;
  }
}

}  // namespace verbolo::gtk
