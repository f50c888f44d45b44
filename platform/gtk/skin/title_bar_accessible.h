// The skin's title bar as assistive technologies find it (through ATK and, beyond it, the
// accessibility bus): the bar, drawn in one widget, is a panel whose children are its caption
// buttons, as a system title bar offers them. Each is a push button named after its window menu
// item ("Minimize", "Close"), placed where it is drawn, whose one action, "click", gives the
// button's command as a click on it does.
#pragma once

#include <glibmm/extraclassinit.h>
#include <gtkmm.h>

#include <string>

#include "platform/common/skin/title_bar_layout.h"
#include "platform/gtk/skin/skin_window_menu.h"

namespace verbolo::gtk {

// A base of the title bar's class, ahead of its widget class (and with a type name of its own
// given to Glib::ObjectBase): gives that class the accessible object above and holds the names
// its buttons go by.
class TitleBarAccessibility : public Glib::ExtraClassInit {
 public:
  // Names the buttons after the window menu's items, without their access-key marks.
  void NameButtons(const WindowMenuCaptions& captions);
  // Empty until the buttons are named.
  const std::string& ButtonName(verbolo::skin::TitleBarPart button) const;

 protected:
  TitleBarAccessibility();

 private:
  std::string minimize_, maximize_, close_;
};

}  // namespace verbolo::gtk
