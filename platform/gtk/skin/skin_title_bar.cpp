/*
 * Draws a window's title bar from the skin's bitmaps and turns mouse events on it into window
 * commands, drags and menu requests. Drawing and hit testing both go through a TitleBarLayout
 * computed on demand, so they agree on where each part is. A press becomes a gesture, and the
 * gesture together with the part under the pointer becomes an action; buttons take effect on
 * release, and a drag starts only after enough movement. The bar redraws when the window's title,
 * activity or state changes.
 */
#include "platform/gtk/skin/skin_title_bar.h"

#include <cmath>

namespace verbolo::gtk {

namespace {
using verbolo::skin::Rect;
using verbolo::skin::TitleBarAction;
using verbolo::skin::TitleBarGesture;
using verbolo::skin::TitleBarLayout;
using verbolo::skin::TitleBarPart;

Gdk::Rectangle ToGdk(const Rect& r) { return Gdk::Rectangle(r.x, r.y, r.width, r.height); }

// GDK reports a double click as press, release, press and then a double-press event, so LeftPress
// is seen twice before LeftDoubleClick arrives. Buttons other than the left and right one give no
// gesture.
std::optional<TitleBarGesture> GestureOf(const GdkEventButton& event) {
  if (event.button == 1) {
    switch (event.type) {
      case GDK_BUTTON_PRESS:
        return TitleBarGesture::LeftPress;
      case GDK_2BUTTON_PRESS:
        return TitleBarGesture::LeftDoubleClick;
      case GDK_3BUTTON_PRESS:
        return TitleBarGesture::LeftTripleClick;
      default:
        return std::nullopt;
    }
  }
  if (event.button == 3 && event.type == GDK_BUTTON_PRESS) return TitleBarGesture::RightPress;
  return std::nullopt;
}
}  // namespace

SkinTitleBar::SkinTitleBar(Gtk::Window& window, const SkinLook& look, WindowButtons buttons,
                           bool show_icon)
    : Glib::ObjectBase("VerboloSkinTitleBar"),
      window_(window),
      look_(look),
      buttons_(buttons),
      show_icon_(show_icon) {
  set_name("SkinTitleBar");
  // Only the height is fixed; the width is left to get_preferred_width_vfunc.
  set_size_request(-1, look_.Metrics().title_bar_height);
  set_hexpand(true);
  add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
             Gdk::LEAVE_NOTIFY_MASK);
  // The message hook numbers this bar's mouse messages as non-client ones.
  g_object_set_data(G_OBJECT(gobj()), "verbolo-non-client", GINT_TO_POINTER(1));
  // A new caption may want another width.
  window_.property_title().signal_changed().connect([this] { queue_resize(); });
  window_.property_is_active().signal_changed().connect([this] { queue_draw(); });
  // Maximizing or minimizing changes the button faces. The handler is connected ahead of the
  // default one and returns false, so the event still reaches the window's other handlers.
  window_.signal_window_state_event().connect(
      [this](GdkEventWindowState*) {
        queue_draw();
        return false;
      },
      false);
}

// An icon of exactly the wanted width is used as it is; otherwise the narrowest one is scaled.
// With widths 48 and 32 and a wanted size of 16, the 32 pixel icon is scaled down. With no icon at
// all the result is an empty pointer.
Glib::RefPtr<Gdk::Pixbuf> SkinTitleBar::Icon() const {
  // The window's own icon, else the application's.
  std::vector<Glib::RefPtr<Gdk::Pixbuf>> icons = window_.get_icon_list();
  if (icons.empty()) icons = Gtk::Window::get_default_icon_list();
  const int size = look_.Metrics().icon_size;
  Glib::RefPtr<Gdk::Pixbuf> best;
  for (const auto& icon : icons) {
    if (icon->get_width() == size) return icon;
    if (!best || icon->get_width() < best->get_width()) best = icon;
  }
  return best ? best->scale_simple(size, size, Gdk::INTERP_BILINEAR) : best;
}

bool SkinTitleBar::HasIcon() const {
  return !window_.get_icon_list().empty() || !Gtk::Window::get_default_icon_list().empty();
}

// Built anew on each call from the allocated width, so nothing has to be refreshed after a resize
// or a change of icon.
TitleBarLayout SkinTitleBar::Layout() const {
  return TitleBarLayout(look_.Metrics(), buttons_, ShowsIcon(), get_allocated_width());
}

Gdk::Rectangle SkinTitleBar::IconRect() const { return ToGdk(Layout().IconRect()); }

// Empty when the bar does not show that button.
std::optional<Gdk::Rectangle> SkinTitleBar::ButtonRect(TitleButton button) const {
  const auto rect = Layout().ButtonRect(verbolo::skin::TitleButtonPlace(button));
  return rect ? std::optional(ToGdk(*rect)) : std::nullopt;
}

TitleBarPart SkinTitleBar::PartAt(double x, double y) const {
  return Layout().HitTest(static_cast<int>(x), static_cast<int>(y));
}

int SkinTitleBar::CaptionLeft() const { return Layout().CaptionLeft(); }

Glib::RefPtr<Pango::Layout> SkinTitleBar::CaptionLayout() const {
  // The caption font: the interface font, bold. Laying text out changes nothing of the bar,
  // though the toolkit's calls for it are not const.
  auto& self = const_cast<SkinTitleBar&>(*this);
  auto layout = self.create_pango_layout(window_.get_title());
  // The description is a copy, so setting it bold affects this layout only and not the widget's
  // own font.
  Pango::FontDescription font = self.get_pango_context()->get_font_description();
  font.set_weight(Pango::WEIGHT_BOLD);
  layout->set_font_description(font);
  return layout;
}

void SkinTitleBar::get_preferred_width_vfunc(int& minimum, int& natural) const {
  int text_width = 0, text_height = 0;
  CaptionLayout()->get_pixel_size(text_width, text_height);
  // A minimum of zero keeps a long caption from forcing the window wide; on_draw clips the text to
  // the space there is.
  minimum = 0;
  natural = Layout().NaturalWidth(text_width);
}

bool SkinTitleBar::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const TitleBarLayout layout = Layout();
  const verbolo::skin::TitleBarPieces pieces = layout.Pieces();
  // The stretched middle goes down first, then the two ends at their own size, and the icon,
  // caption and buttons on top. A different order would paint over the parts above.
  DrawStretched(cr, look_.Surface(verbolo::skin::kTitleBarMiddle.entry), pieces.middle,
                verbolo::skin::kTitleBarMiddle.kept);
  cr->set_source(look_.Surface("TitleBarLeftImage"), pieces.left.x, 0);
  cr->paint();
  cr->set_source(look_.Surface("TitleBarRightImage"), pieces.right.x, 0);
  cr->paint();

  if (layout.ShowsIcon()) {
    const Rect r = layout.IconRect();
    Gdk::Cairo::set_source_pixbuf(cr, Icon(), r.x, r.y);
    cr->paint();
  }

  auto text = CaptionLayout();
  int text_width = 0, text_height = 0;
  text->get_pixel_size(text_width, text_height);
  const Rect clip = layout.CaptionClip();
  // The clip ends a long caption at its area, and restoring lifts it again before the buttons are
  // drawn.
  cr->save();
  cr->rectangle(clip.x, clip.y, clip.width, clip.height);
  cr->clip();
  SetSourceColor(cr, look_.CaptionColor(window_.is_active()));
  cr->move_to(clip.x, layout.CaptionTop(text_height));
  text->show_in_cairo_context(cr);
  cr->restore();

  const bool maximized_or_minimized = IsMaximizedOrMinimized(window_);
  for (TitleBarPart button : layout.Buttons()) {
    // The dereference relies on Buttons() listing only buttons that have a place in this same
    // layout.
    const Rect r = *layout.ButtonRect(button);
    cr->set_source(look_.TitleButtonSurface(
                       verbolo::skin::TitleButtonFace(button, maximized_or_minimized),
                       buttons_state_.StateOf(button)),
                   r.x, r.y);
    cr->paint();
  }
  return true;
}

void SkinTitleBar::OpenWindowMenuAtClientArea(const GdkEvent* trigger) {
  // Both callbacks are needed: one tells where the client area begins, the other opens the menu
  // there. If either is unset, nothing happens.
  if (!OnWindowMenu || !ClientOrigin) return;
  const auto [x, y] = ClientOrigin();
  OnWindowMenu(x, y, trigger);
}

void SkinTitleBar::Click(TitleBarPart button) {
  if (!Layout().ButtonRect(button)) return;  // a button the bar does not show
  // The window's state is read at the moment of the click, because the same button can stand for a
  // different command once the window is maximized or minimized.
  RunWindowCommand(window_, verbolo::skin::ButtonCommand(button, IsMaximizedOrMinimized(window_)));
}

// The event must not be null: the drag and the menu at the pointer read their position from it, in
// root coordinates.
void SkinTitleBar::Act(TitleBarAction action, TitleBarPart part, GdkEventButton* event) {
  auto* trigger = reinterpret_cast<GdkEvent*>(event);
  switch (action) {
    case TitleBarAction::Nothing:
      break;
    case TitleBarAction::PressButton:
      if (buttons_state_.Press(part)) queue_draw();
      break;
    case TitleBarAction::DragWindow:
      // Only remembers where and when the press was. on_motion_notify_event starts the move later,
      // so a plain click does not hand the pointer to the window manager.
      drag_start_ = {event->x_root, event->y_root};
      drag_time_ = event->time;
      break;
    case TitleBarAction::OpenWindowMenuAtClientArea:
      OpenWindowMenuAtClientArea(trigger);
      break;
    case TitleBarAction::OpenWindowMenuAtPointer:
      if (OnWindowMenu) {
        OnWindowMenu(static_cast<int>(event->x_root), static_cast<int>(event->y_root), trigger);
      }
      break;
    case TitleBarAction::Minimize:
    case TitleBarAction::Maximize:
    case TitleBarAction::Restore:
    case TitleBarAction::Close:
      // CommandOf is dereferenced unchecked, so only actions that stand for a window command may
      // share this case.
      RunWindowCommand(window_, *verbolo::skin::CommandOf(action));
      break;
  }
}

bool SkinTitleBar::on_button_press_event(GdkEventButton* event) {
  const std::optional<TitleBarGesture> gesture = GestureOf(*event);
  if (!gesture) return event->button == 1;
  // The second press of a double click may have started a drag; the double click ends it.
  if (*gesture == TitleBarGesture::LeftDoubleClick) drag_start_.reset();
  const TitleBarPart part = PartAt(event->x, event->y);
  const TitleBarAction action =
      verbolo::skin::TitleBarActionFor(part, *gesture, buttons_, IsMaximizedOrMinimized(window_));
  Act(action, part, event);
  // The left button is the bar's; the right one only where it opens the menu.
  return event->button == 1 || action != TitleBarAction::Nothing;
}

bool SkinTitleBar::on_button_release_event(GdkEventButton* event) {
  if (event->button != 1) return false;
  // A release before the threshold was reached means that there was no drag, so the remembered
  // start is dropped.
  drag_start_.reset();
  const auto clicked = buttons_state_.Release(PartAt(event->x, event->y));
  queue_draw();
  // Comes after the state is updated and the redraw queued, because the command may close the
  // window.
  if (clicked) Click(*clicked);
  return true;
}

bool SkinTitleBar::on_motion_notify_event(GdkEventMotion* event) {
  // Both conditions count: a remembered start without the left button held is not a drag, and the
  // motion is then treated as hovering.
  if (drag_start_ && (event->state & GDK_BUTTON1_MASK)) {
    int threshold = 8;
    get_settings()->get_property("gtk-dnd-drag-threshold", threshold);
    // The straight-line distance counts. With a threshold of 8, moving 5 across and 5 down (about
    // 7.1) does nothing yet, while 6 and 6 (about 8.5) starts the move.
    if (std::hypot(event->x_root - drag_start_->first, event->y_root - drag_start_->second) >=
        threshold) {
      // The move is begun with the position and time of the press rather than of this motion, so
      // the window stays under the point that was grabbed. The start is cleared first, since the
      // window manager takes over the pointer and the release may not arrive here.
      const int x = static_cast<int>(drag_start_->first), y = static_cast<int>(drag_start_->second);
      drag_start_.reset();
      window_.begin_move_drag(1, x, y, drag_time_);
    }
    // While a drag is pending the buttons do not follow the pointer.
    return true;
  }
  // Redraws only when the motion changes the state of a button, not for each motion event.
  if (buttons_state_.MoveTo(PartAt(event->x, event->y))) queue_draw();
  return true;
}

bool SkinTitleBar::on_leave_notify_event(GdkEventCrossing*) {
  if (buttons_state_.Leave()) queue_draw();
  return false;
}

}  // namespace verbolo::gtk
