// One window wearing the skin: its own frame is switched off and the skin's title bar, border
// and band drawn instead, with rounded top corners, resizing from the edges, the skin's size
// limits, the window menu from Alt+Space and, for a dialog box, push buttons drawn from the skin.
// Detaching gives the window back its ordinary look.
#pragma once

#include <gtkmm.h>

#include <memory>
#include <vector>

#include "platform/common/skin/skin_choice.h"
#include "platform/gtk/skin/skin_look.h"
#include "platform/gtk/skin/skin_title_bar.h"
#include "platform/gtk/skin/skin_window_menu.h"

namespace verbolo::gtk {

using verbolo::skin::SkinnedKind;

class SkinnedWindow {
 public:
  SkinnedWindow(Gtk::Window& window, const SkinLook& look, SkinWindowMenu& menu, SkinnedKind kind,
                WindowButtons buttons, bool show_icon);
  ~SkinnedWindow();
  SkinnedWindow(const SkinnedWindow&) = delete;
  SkinnedWindow& operator=(const SkinnedWindow&) = delete;

  Gtk::Window& Window() const { return window_; }
  SkinTitleBar& TitleBar() { return *title_bar_; }
  // The widget that holds the window's own content, inside the border.
  Gtk::Widget& ClientArea() { return *client_holder_; }

  // The window is being destroyed: forget it without touching its widgets.
  void Abandon();

  // The CSS class every skinned window carries.
  static constexpr char kStyleClass[] = "verbolo-skinned";

 private:
  class Frame : public Gtk::Box {
   public:
    explicit Frame(const SkinLook& look);

   protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

   private:
    const SkinLook& look_;
  };

  void Wrap();
  void Unwrap();
  // Gives the window its rounded top corners; after an allocation only if the size changed,
  // since the toolkit allocates the whole window again for as little as a page switch.
  void UpdateShape(bool size_changed_only = false);
  void SkinDialogButtons();
  std::optional<Gdk::WindowEdge> EdgeAt(int x, int y) const;
  bool OnPress(GdkEventButton* event);
  bool OnMotion(GdkEventMotion* event);
  bool OnKeyPress(GdkEventKey* event);

  Gtk::Window& window_;
  const SkinLook& look_;
  SkinWindowMenu& menu_;
  SkinnedKind kind_;
  WindowButtons buttons_;
  bool show_icon_;
  // Owned by the window's widget tree while wrapped.
  Frame* frame_ = nullptr;
  SkinTitleBar* title_bar_ = nullptr;
  Gtk::Box* client_holder_ = nullptr;
  Gtk::Widget* client_ = nullptr;
  bool was_decorated_ = true;
  int shaped_width_ = 0, shaped_height_ = 0;  // the size the current shape was made for
  std::vector<sigc::connection> connections_;
  std::vector<Gtk::Button*> skinned_buttons_;
};

}  // namespace verbolo::gtk
