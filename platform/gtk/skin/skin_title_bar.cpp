#include "platform/gtk/skin/skin_title_bar.h"

#include <cmath>

namespace {
using verbolo::skin::Rect;
using verbolo::skin::TitleBarLayout;
using verbolo::skin::TitleBarPart;

Gdk::Rectangle ToGdk(const Rect& r) { return Gdk::Rectangle(r.x, r.y, r.width, r.height); }

// The buttons are told apart by the place they stand in: minimise, maximise (showing
// maximise or restore) and close.
TitleBarPart SlotOf(TitleButton button) { return verbolo::skin::TitleButtonPlace(button); }

TitleButton ButtonOf(TitleBarPart slot) { return verbolo::skin::TitleButtonFace(slot, false); }

WindowCommand CommandOf(TitleBarPart slot) {
  switch (slot) {
    case TitleBarPart::MinimizeButton:
      return WindowCommand::Minimize;
    case TitleBarPart::MaximizeButton:
      return WindowCommand::Maximize;
    default:
      return WindowCommand::Close;
  }
}
}  // namespace

TSkinTitleBar::TSkinTitleBar(Gtk::Window& window, const SkinLook& look, WindowButtons buttons,
                             bool show_icon)
    : Glib::ObjectBase("VerboloSkinTitleBar"),
      window_(window),
      look_(look),
      buttons_(buttons),
      show_icon_(show_icon) {
  set_name("SkinTitleBar");
  set_size_request(-1, look_.Metrics().title_bar_height);
  set_hexpand(true);
  add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
             Gdk::LEAVE_NOTIFY_MASK);
  // The message hook numbers this bar's mouse messages as non-client ones.
  g_object_set_data(G_OBJECT(gobj()), "verbolo-non-client", GINT_TO_POINTER(1));
  // A new caption may want another width.
  window_.property_title().signal_changed().connect([this] { queue_resize(); });
  window_.property_is_active().signal_changed().connect([this] { queue_draw(); });
  window_.signal_window_state_event().connect(
      [this](GdkEventWindowState*) {
        queue_draw();
        return false;
      },
      false);
}

Glib::RefPtr<Gdk::Pixbuf> TSkinTitleBar::Icon() const {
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

TitleBarLayout TSkinTitleBar::Layout() const {
  return TitleBarLayout(look_.Metrics(), buttons_, ShowsIcon(), get_allocated_width());
}

Gdk::Rectangle TSkinTitleBar::IconRect() const { return ToGdk(Layout().IconRect()); }

std::optional<Gdk::Rectangle> TSkinTitleBar::ButtonRect(TitleButton button) const {
  const auto rect = Layout().ButtonRect(SlotOf(button));
  return rect ? std::optional(ToGdk(*rect)) : std::nullopt;
}

std::optional<TSkinTitleBar::ButtonSlot> TSkinTitleBar::SlotAt(int x, int y) const {
  const TitleBarPart part = Layout().HitTest(x, y);
  if (!verbolo::skin::IsButton(part)) return std::nullopt;
  return ButtonSlot{ButtonOf(part), CommandOf(part)};
}

TitleButton TSkinTitleBar::Face(const ButtonSlot& slot) const {
  return verbolo::skin::TitleButtonFace(SlotOf(slot.button), IsMaximizedOrMinimized(window_));
}

int TSkinTitleBar::CaptionLeft() const { return Layout().CaptionLeft(); }

Glib::RefPtr<Pango::Layout> TSkinTitleBar::CaptionLayout() const {
  // The caption font: the interface font, bold. Laying text out changes nothing of the bar,
  // though the toolkit's calls for it are not const.
  auto& self = const_cast<TSkinTitleBar&>(*this);
  auto layout = self.create_pango_layout(window_.get_title());
  Pango::FontDescription font = self.get_pango_context()->get_font_description();
  font.set_weight(Pango::WEIGHT_BOLD);
  layout->set_font_description(font);
  return layout;
}

void TSkinTitleBar::get_preferred_width_vfunc(int& minimum, int& natural) const {
  int text_width = 0, text_height = 0;
  CaptionLayout()->get_pixel_size(text_width, text_height);
  minimum = 0;
  natural = Layout().NaturalWidth(text_width);
}

bool TSkinTitleBar::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const TitleBarLayout layout = Layout();
  const verbolo::skin::TitleBarPieces pieces = layout.Pieces();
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
  cr->save();
  cr->rectangle(clip.x, clip.y, clip.width, clip.height);
  cr->clip();
  SetSourceColor(cr, window_.is_active() ? look_.Colors().title_font
                                         : look_.Colors().inactive_title_font);
  cr->move_to(clip.x, layout.CaptionTop(text_height));
  text->show_in_cairo_context(cr);
  cr->restore();

  for (TitleBarPart part : layout.Buttons()) {
    const ButtonSlot slot{ButtonOf(part), CommandOf(part)};
    const Rect r = *layout.ButtonRect(part);
    const auto state =
        verbolo::skin::TitleButtonState(hot_ == slot.button, pressed_ == slot.button);
    cr->set_source(look_.TitleButtonSurface(Face(slot), state), r.x, r.y);
    cr->paint();
  }
  return true;
}

void TSkinTitleBar::OpenWindowMenuAtClientArea(const GdkEvent* trigger) {
  if (!OnWindowMenu || !ClientOrigin) return;
  const auto [x, y] = ClientOrigin();
  OnWindowMenu(x, y, trigger);
}

void TSkinTitleBar::Click(TitleButton button) {
  const TitleBarPart slot = SlotOf(button);
  if (!Layout().ButtonRect(slot)) return;  // a button the bar does not show
  RunWindowCommand(window_,
                   slot == TitleBarPart::MaximizeButton ? MaximizeOrRestore(window_) : CommandOf(slot));
}

bool TSkinTitleBar::on_button_press_event(GdkEventButton* event) {
  const int x = static_cast<int>(event->x), y = static_cast<int>(event->y);
  const auto slot = SlotAt(x, y);
  const bool on_icon = Layout().HitTest(x, y) == TitleBarPart::Icon;
  if (event->button == 1) {
    if (slot) {
      pressed_ = hot_ = slot->button;
      queue_draw();
      return true;
    }
    if (on_icon) {
      if (event->type == GDK_2BUTTON_PRESS) {
        // The menu opened on the first press hands the double click back to the bar.
        RunWindowCommand(window_, WindowCommand::Close);
      } else if (event->type == GDK_BUTTON_PRESS) {
        // At once, as the system's icon does; a double click still closes (above).
        OpenWindowMenuAtClientArea(reinterpret_cast<GdkEvent*>(event));
      }
      return true;
    }
    if (event->type == GDK_2BUTTON_PRESS) {
      drag_start_.reset();
      if (buttons_.maximize || IsMaximizedOrMinimized(window_)) {
        RunWindowCommand(window_, MaximizeOrRestore(window_));
      }
      return true;
    }
    if (event->type == GDK_BUTTON_PRESS) {
      drag_start_ = {event->x_root, event->y_root};
      drag_time_ = event->time;
    }
    return true;
  }
  if (event->button == 3 && event->type == GDK_BUTTON_PRESS && !slot && !on_icon) {
    if (OnWindowMenu) {
      OnWindowMenu(static_cast<int>(event->x_root), static_cast<int>(event->y_root),
                   reinterpret_cast<GdkEvent*>(event));
    }
    return true;
  }
  return false;
}

bool TSkinTitleBar::on_button_release_event(GdkEventButton* event) {
  if (event->button != 1) return false;
  drag_start_.reset();
  const auto slot = SlotAt(static_cast<int>(event->x), static_cast<int>(event->y));
  const auto pressed = pressed_;
  pressed_.reset();
  queue_draw();
  if (pressed && slot && slot->button == *pressed) Click(slot->button);
  return true;
}

bool TSkinTitleBar::on_motion_notify_event(GdkEventMotion* event) {
  if (drag_start_ && (event->state & GDK_BUTTON1_MASK)) {
    int threshold = 8;
    get_settings()->get_property("gtk-dnd-drag-threshold", threshold);
    if (std::hypot(event->x_root - drag_start_->first, event->y_root - drag_start_->second) >=
        threshold) {
      const int x = static_cast<int>(drag_start_->first), y = static_cast<int>(drag_start_->second);
      drag_start_.reset();
      window_.begin_move_drag(1, x, y, drag_time_);
    }
    return true;
  }
  const auto slot = SlotAt(static_cast<int>(event->x), static_cast<int>(event->y));
  const std::optional<TitleButton> hot = slot ? std::optional(slot->button) : std::nullopt;
  if (hot != hot_) {
    hot_ = hot;
    queue_draw();
  }
  return true;
}

bool TSkinTitleBar::on_leave_notify_event(GdkEventCrossing*) {
  if (hot_) {
    hot_.reset();
    queue_draw();
  }
  return false;
}
