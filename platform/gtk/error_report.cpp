#include "platform/error_report.h"

#include <gtkmm.h>

#include <cstdio>
#include <vector>

#include "platform/common/error_text.h"
#include "platform/common/exceptions.h"
#include "platform/gtk/code_module.h"
#include "platform/gtk/message_box.h"
// Xlib comes last: its macros clash with names in the headers above.
#include <gdk/gdkx.h>

namespace verbolo {

namespace {
std::vector<Gtk::Dialog*> open_boxes;

// Gives the window the keyboard now. The toolkit would stamp the request with the time of the
// user's last input, which the X server refuses once the focus has moved since then: the box
// would not get the keyboard, or the window would not get it back when the box closes without
// a key (at the session's end).
void PresentNow(Gtk::Window& window) {
  GdkWindow* gdk_window = window.get_window() ? window.get_window()->gobj() : nullptr;
  if (gdk_window && GDK_IS_X11_WINDOW(gdk_window)) {
    window.present(gdk_x11_get_server_time(gdk_window));
  } else {
    window.present();
  }
}

// A window of its own, not a dialog or pop-up of another.
bool IsMainKind(Gtk::Window& window) {
  return window.get_window_type() == Gtk::WINDOW_TOPLEVEL &&
         window.get_type_hint() == Gdk::WINDOW_TYPE_HINT_NORMAL && !window.get_transient_for();
}

// The program's other windows, made insensitive while a box is up, and the window that was
// active with the widget that had its keyboard focus, given back afterwards.
struct DisabledWindows {
  std::vector<Gtk::Window*> windows;
  Gtk::Window* was_active = nullptr;
  Gtk::Widget* had_focus = nullptr;
  // The box stands over the active window; when none is (the user is in another program, or
  // activation has not come back yet), over the program's own main window if it shows.
  Gtk::Window* owner = nullptr;

  DisabledWindows() {
    Gtk::Window* main_kind = nullptr;
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
      if (!window->get_visible() || !window->get_sensitive()) continue;
      if (window->is_active()) {
        was_active = window;
        had_focus = window->get_focus();
      }
      if (!main_kind && IsMainKind(*window)) main_kind = window;
      window->set_sensitive(false);
      windows.push_back(window);
    }
    owner = was_active ? was_active : main_kind;
  }
  ~DisabledWindows() {
    for (Gtk::Window* window : windows) window->set_sensitive(true);
    if (!was_active) return;
    // Turning a window insensitive takes the focus from its widgets; it goes back where it was.
    if (had_focus && had_focus->get_toplevel() == was_active) was_active->set_focus(*had_focus);
    PresentNow(*was_active);
  }
};
}  // namespace

void ShowModalErrorBox(const std::string& caption, const std::string& text) {
  // Before the box exists, so that it is not among the windows disabled.
  DisabledWindows disabled;
  verbolo::gtk::MessageBoxDialog box(caption, text, verbolo::gtk::MessageBoxIcon::Error,
                                     disabled.owner);
  box.set_modal(true);
  box.add_button(verbolo::gtk::OkButtonCaption(), Gtk::RESPONSE_OK)->grab_focus();
  box.set_default_response(Gtk::RESPONSE_OK);
  open_boxes.push_back(&box);
  box.show();
  // The program had the keyboard, so the box takes it (without a window manager nothing else
  // would give it); otherwise the window manager decides, as for any window that opens.
  if (disabled.was_active) {
    PresentNow(box);
  } else {
    box.present();
  }
  box.run();
  std::erase(open_boxes, &box);
}

void CloseAllErrorBoxes() {
  for (Gtk::Dialog* box : std::vector<Gtk::Dialog*>(open_boxes)) {
    box->response(Gtk::RESPONSE_CANCEL);
  }
}

int ReportStartUpFailure(const std::exception& E) {
  const void* address = nullptr;
  if (const auto* own = dynamic_cast<const Exception*>(&E)) address = own->RaiseAddress();
  const gtk::CodeLocation where = gtk::LocateCode(address);
  const std::string text =
      LastChanceReportText(ExceptionClassName(E), where.module_name, where.offset, E.what());
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  if (gdk_display_get_default()) ShowModalErrorBox("Application Error", text);
  return 1;
}

}  // namespace verbolo
