/*
 * Builds a window menu from captions that mark their mnemonics with an ampersand, and pops it up
 * for one window at a time. Open stores that window as the target, and the item handlers act on it
 * later through Run. Hiding the window clears the target, after which Run does nothing. The same
 * menu can therefore serve several windows, as long as Open aims it anew before each use.
 */
#include "ui/appearance/skin_window_menu.h"

// Turns ampersand mnemonics into GTK's underscore form: "Mi&nimize" becomes "Mi_nimize" and "A &&
// B" becomes "A & B". A literal underscore is doubled, or GTK would take it for a mnemonic.
std::string MnemonicLabel(const std::string& caption) {
  std::string label;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    if (c == '_') {
      label += "__";
    } else if (c == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
      label += '&';
      ++i;
    } else if (c == '&') {
      label += '_';
    } else {
      label += c;
    }
  }
  return label;
}

// Follows the same rule for doubled ampersands but drops single ones, so "Ma&ximize/Restore" gives
// "Maximize/Restore"; underscores stay as they are.
std::string PlainCaption(const std::string& caption) {
  std::string plain;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
      plain += '&';
      ++i;
    } else if (caption[i] != '&') {
      plain += caption[i];
    }
  }
  return plain;
}

TSkinWindowMenu::TSkinWindowMenu(const WindowMenuCaptions& captions)
    : captions_(captions),
      minimize_(MnemonicLabel(captions.minimize), true),
      maximize_(MnemonicLabel(captions.maximize), true),
      close_(MnemonicLabel(captions.close), true) {
  set_name("SkinWindowMenu");
  get_style_context()->add_class("verbolo-skin-menu");
  append(minimize_);
  append(maximize_);
  append(separator_);
  append(close_);
  show_all();
  minimize_.signal_activate().connect([this] { Run(WindowCommand::Minimize); });
  maximize_.signal_activate().connect([this] {
    // The choice is made on activation, from the window's state at that moment. With no target it
    // falls to Maximize, which Run then ignores.
    Run(target_ && IsMaximizedOrMinimized(*target_) ? WindowCommand::Restore
                                                    : WindowCommand::Maximize);
  });
  close_.signal_activate().connect([this] { Run(WindowCommand::Close); });
}

void TSkinWindowMenu::Open(Gtk::Window& window, const WindowButtons& buttons, int root_x,
                           int root_y, const GdkEvent* trigger) {
  // The previous window's hide handler must go first, or hiding that window later would clear the
  // new target.
  target_gone_.disconnect();
  target_ = &window;
  target_gone_ = window.signal_hide().connect([this] { target_ = nullptr; });
  minimize_.set_sensitive(buttons.minimize);
  maximize_.set_sensitive(buttons.maximize);
  close_.set_sensitive(buttons.close);
  if (get_attach_widget() != &window) {
    // A GTK menu is attached to one widget at a time, so the old window is let go before the new
    // one is attached.
    if (get_attach_widget()) detach();
    attach_to_widget(window);
  }
  // Position the menu's top-left corner at the point, on the window's screen.
  auto gdk_window = window.get_window();
  // The popup rectangle is relative to the window, so its origin is subtracted: root x 500 with an
  // origin of 400 gives 100.
  int origin_x = 0, origin_y = 0;
  gdk_window->get_origin(origin_x, origin_y);
  const Gdk::Rectangle at(root_x - origin_x, root_y - origin_y, 1, 1);
  GdkEvent* current = trigger ? nullptr : gtk_get_current_event();
  popup_at_rect(gdk_window, at, Gdk::GRAVITY_NORTH_WEST, Gdk::GRAVITY_NORTH_WEST,
                trigger ? trigger : current);
  // gtk_get_current_event hands over a copy that must be freed; a trigger passed in remains the
  // caller's.
  if (current) gdk_event_free(current);
}

void TSkinWindowMenu::Run(WindowCommand command) {
  if (target_) RunWindowCommand(*target_, command);
}
