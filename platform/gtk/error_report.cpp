#include "platform/error_report.h"

#include <gtkmm.h>

#include <cstdio>
#include <vector>

#include "platform/common/error_text.h"
#include "platform/common/exceptions.h"
#include "platform/gtk/code_module.h"

namespace {
std::vector<Gtk::Dialog*> open_boxes;

// The error icon: message dialogs in GTK 3 show an image only when one is set, and the call
// that sets it is deprecated (since GTK 3.12) though still supported throughout GTK 3.
void SetErrorIcon(Gtk::MessageDialog& dialog) {
  auto* icon = Gtk::make_managed<Gtk::Image>();
  icon->set_from_icon_name("dialog-error", Gtk::ICON_SIZE_DIALOG);
  icon->show();
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  dialog.set_image(*icon);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

struct DisabledWindows {
  std::vector<Gtk::Window*> windows;
  Gtk::Window* was_active = nullptr;

  explicit DisabledWindows(const Gtk::Window& except) {
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
      if (window == &except || !window->get_visible() || !window->get_sensitive()) continue;
      if (window->is_active()) was_active = window;
      window->set_sensitive(false);
      windows.push_back(window);
    }
  }
  ~DisabledWindows() {
    for (Gtk::Window* window : windows) window->set_sensitive(true);
    if (was_active) was_active->present();
  }
};
}  // namespace

void ShowModalErrorBox(const std::string& caption, const std::string& text) {
  Gtk::MessageDialog dialog(text, /*use_markup=*/false, Gtk::MESSAGE_ERROR, Gtk::BUTTONS_OK,
                            /*modal=*/true);
  dialog.set_title(caption);
  SetErrorIcon(dialog);
  DisabledWindows disabled(dialog);
  if (disabled.was_active) dialog.set_transient_for(*disabled.was_active);
  open_boxes.push_back(&dialog);
  dialog.run();
  std::erase(open_boxes, &dialog);
}

void CloseAllErrorBoxes() {
  for (Gtk::Dialog* box : std::vector<Gtk::Dialog*>(open_boxes)) {
    box->response(Gtk::RESPONSE_CANCEL);
  }
}

int ReportStartUpFailure(const std::exception& E) {
  const void* address = nullptr;
  if (const auto* own = dynamic_cast<const Exception*>(&E)) address = own->RaiseAddress();
  const CodeLocation where = LocateCode(address);
  const std::string text =
      LastChanceReportText(ExceptionClassName(E), where.module_name, where.offset, E.what());
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  if (gdk_display_get_default()) ShowModalErrorBox("Application Error", text);
  return 1;
}
