// The skin's window menu, shared by every window the engine skins, as a GTK menu: its items,
// their enabling and commands are the common decisions' (platform/common/skin/window_menu.h).
// A menu opened by a press hands the double click that press begins back to where it was
// pressed.
#pragma once

#include <gtkmm.h>

#include <memory>
#include <string>

#include "platform/common/skin/window_menu.h"
#include "platform/gtk/skin/window_commands.h"

namespace verbolo::gtk {

using verbolo::skin::WindowMenuCaptions;

// A caption as a GTK label with a mnemonic: "Mi&nimize" becomes "Mi_nimize"; a literal
// underscore is doubled.
std::string MnemonicLabel(const std::string& caption);

class SkinWindowMenu : public Gtk::Menu {
 public:
  explicit SkinWindowMenu(const WindowMenuCaptions& captions);

  // Opens the menu for window at a point on the screen; trigger is the input event that asked
  // for it (the current event when null).
  void Open(Gtk::Window& window, const WindowButtons& buttons, int root_x, int root_y,
            const GdkEvent* trigger = nullptr);

  Gtk::MenuItem& MinimizeItem() { return minimize_; }
  Gtk::MenuItem& MaximizeItem() { return maximize_; }
  Gtk::MenuItem& CloseItem() { return close_; }
  Gtk::Window* Target() const { return target_; }
  const WindowMenuCaptions& Captions() const { return captions_; }

 protected:
  bool on_button_press_event(GdkEventButton* event) override;
  void on_hide() override;

 private:
  void Run(verbolo::skin::WindowMenuItem item);
  Gtk::MenuItem& ItemFor(verbolo::skin::WindowMenuItem item);
  bool DoublesOpeningPress(const GdkEventButton& press);
  void HandOnDoubleClick(GdkEvent* double_click);

  WindowMenuCaptions captions_;
  Gtk::MenuItem minimize_, maximize_, close_;
  Gtk::SeparatorMenuItem separator_;
  Gtk::Window* target_ = nullptr;
  sigc::connection target_gone_;
  // The press that opened the menu, if a press did.
  std::unique_ptr<GdkEvent, decltype(&gdk_event_free)> opening_press_{nullptr, &gdk_event_free};
};

}  // namespace verbolo::gtk
