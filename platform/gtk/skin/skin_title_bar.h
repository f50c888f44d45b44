// The skin's title bar: the three title-bar images, the window's icon, its caption and the
// caption buttons, with the mouse behaviour of a system title bar (buttons act on release,
// a press elsewhere drags the window, double clicks, the window menu from the icon or the
// right button).
#pragma once

#include <gtkmm.h>

#include <functional>
#include <optional>

#include "platform/common/skin/title_bar_input.h"
#include "platform/common/skin/title_bar_layout.h"
#include "platform/gtk/skin/skin_look.h"
#include "platform/gtk/skin/title_bar_accessible.h"
#include "platform/gtk/skin/window_commands.h"

namespace verbolo::gtk {

// Assistive technologies find its buttons as push buttons (see title_bar_accessible.h).
class SkinTitleBar : public TitleBarAccessibility, public Gtk::DrawingArea {
 public:
  SkinTitleBar(Gtk::Window& window, const SkinLook& look, WindowButtons buttons, bool show_icon);

  // Asks for the window menu at a point on the screen; trigger is the button press that asked.
  std::function<void(int root_x, int root_y, const GdkEvent* trigger)> OnWindowMenu;
  // The client area's top-left corner on the screen, where the icon opens the menu.
  std::function<std::pair<int, int>()> ClientOrigin;

  // Where each part lies, in title-bar coordinates (for drawing, hit tests and tests).
  verbolo::skin::TitleBarLayout Layout() const;
  Gdk::Rectangle IconRect() const;
  std::optional<Gdk::Rectangle> ButtonRect(TitleButton button) const;
  int CaptionLeft() const;
  bool ShowsIcon() const { return show_icon_ && HasIcon(); }
  const WindowButtons& Buttons() const { return buttons_; }

  // Gives the button's command, as a click on it does (maximise or restore, as the window is);
  // nothing for a button the bar does not show.
  void Click(verbolo::skin::TitleBarPart button);
  // Opens the window menu at the client area's corner, as a click on the icon does; trigger is
  // the press or key that asked.
  void OpenWindowMenuAtClientArea(const GdkEvent* trigger);

 protected:
  // Asks for no width of its own, but would like the caption to fit: a dialog box sized to its
  // content grows to show its caption whole.
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  bool on_button_press_event(GdkEventButton* event) override;
  bool on_button_release_event(GdkEventButton* event) override;
  bool on_motion_notify_event(GdkEventMotion* event) override;
  bool on_leave_notify_event(GdkEventCrossing* event) override;

 private:
  verbolo::skin::TitleBarPart PartAt(double x, double y) const;
  void Act(verbolo::skin::TitleBarAction action, verbolo::skin::TitleBarPart part,
           GdkEventButton* event);
  Glib::RefPtr<Gdk::Pixbuf> Icon() const;
  // Whether the window or the application has an icon, without fetching or scaling it: asked
  // at every pointer move over the bar.
  bool HasIcon() const;
  Glib::RefPtr<Pango::Layout> CaptionLayout() const;

  Gtk::Window& window_;
  const SkinLook& look_;
  WindowButtons buttons_;
  bool show_icon_;
  verbolo::skin::TitleButtonTracker buttons_state_;
  // A press on the bar starts a drag only once the pointer moves, so double clicks still come.
  std::optional<std::pair<double, double>> drag_start_;
  guint32 drag_time_ = 0;
};

}  // namespace verbolo::gtk
