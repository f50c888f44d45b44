#include "platform/gtk/skin/skin_title_bar.h"

#include <cmath>

namespace {
constexpr int kIconSize = 16;

bool Inside(const Gdk::Rectangle& r, int x, int y) {
  return x >= r.get_x() && x < r.get_x() + r.get_width() && y >= r.get_y() &&
         y < r.get_y() + r.get_height();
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
  Glib::RefPtr<Gdk::Pixbuf> best;
  for (const auto& icon : icons) {
    if (icon->get_width() == kIconSize) return icon;
    if (!best || icon->get_width() < best->get_width()) best = icon;
  }
  return best ? best->scale_simple(kIconSize, kIconSize, Gdk::INTERP_BILINEAR) : best;
}

Gdk::Rectangle TSkinTitleBar::IconRect() const {
  const SkinMetrics& m = look_.Metrics();
  return Gdk::Rectangle(m.icon_left, m.button_top, kIconSize, kIconSize);
}

std::vector<TSkinTitleBar::ButtonSlot> TSkinTitleBar::Slots() const {
  std::vector<ButtonSlot> slots;
  if (buttons_.close) slots.push_back({TitleButton::Close, WindowCommand::Close});
  if (buttons_.maximize) slots.push_back({TitleButton::Maximize, WindowCommand::Maximize});
  if (buttons_.minimize) slots.push_back({TitleButton::Minimize, WindowCommand::Minimize});
  return slots;
}

std::optional<Gdk::Rectangle> TSkinTitleBar::ButtonRect(TitleButton button) const {
  const SkinMetrics& m = look_.Metrics();
  int right = get_allocated_width() - m.button_right_inset;
  for (const ButtonSlot& slot : Slots()) {
    const bool same = slot.button == button ||
                      (slot.button == TitleButton::Maximize && button == TitleButton::Restore);
    if (same) {
      return Gdk::Rectangle(right - m.button_size, m.button_top, m.button_size, m.button_size);
    }
    right -= m.button_size + m.button_gap;
  }
  return std::nullopt;
}

std::optional<TSkinTitleBar::ButtonSlot> TSkinTitleBar::SlotAt(int x, int y) const {
  for (const ButtonSlot& slot : Slots()) {
    if (Inside(*ButtonRect(slot.button), x, y)) return slot;
  }
  return std::nullopt;
}

TitleButton TSkinTitleBar::Face(const ButtonSlot& slot) const {
  if (slot.button == TitleButton::Maximize && IsMaximizedOrMinimized(window_)) {
    return TitleButton::Restore;
  }
  return slot.button;
}

int TSkinTitleBar::CaptionLeft() const {
  return ShowsIcon() ? look_.Metrics().caption_left_with_icon
                     : look_.Metrics().caption_left_without_icon;
}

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
  const SkinMetrics& m = look_.Metrics();
  int text_width = 0, text_height = 0;
  CaptionLayout()->get_pixel_size(text_width, text_height);
  const int buttons = static_cast<int>(Slots().size());
  // As drawn: the caption stops 2 pixels short of the leftmost button.
  const int button_row =
      buttons == 0 ? 0 : buttons * m.button_size + (buttons - 1) * m.button_gap + 2;
  minimum = 0;
  natural = CaptionLeft() + text_width + button_row + m.button_right_inset;
}

bool TSkinTitleBar::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const int width = get_allocated_width();
  const int height = look_.Metrics().title_bar_height;
  auto left = look_.Surface("TitleBarLeftImage");
  auto right = look_.Surface("TitleBarRightImage");
  auto client = look_.Surface("TitleBarClientImage");
  DrawStretched(cr, client, left->get_width(), 0, width - left->get_width() - right->get_width(),
                height, 0, 0);
  cr->set_source(left, 0, 0);
  cr->paint();
  cr->set_source(right, width - right->get_width(), 0);
  cr->paint();

  if (ShowsIcon()) {
    const Gdk::Rectangle r = IconRect();
    Gdk::Cairo::set_source_pixbuf(cr, Icon(), r.get_x(), r.get_y());
    cr->paint();
  }

  auto layout = CaptionLayout();
  int text_width = 0, text_height = 0;
  layout->get_pixel_size(text_width, text_height);
  const SkinMetrics& m = look_.Metrics();
  const auto buttons = Slots();
  const int caption_right =
      buttons.empty() ? width - m.button_right_inset : ButtonRect(buttons.back().button)->get_x();
  cr->save();
  cr->rectangle(CaptionLeft(), 0, std::max(0, caption_right - 2 - CaptionLeft()), height);
  cr->clip();
  SetSourceColor(cr, window_.is_active() ? look_.Colors().title_font
                                         : look_.Colors().inactive_title_font);
  cr->move_to(CaptionLeft(), m.button_top + (kIconSize - text_height) / 2);
  layout->show_in_cairo_context(cr);
  cr->restore();

  for (const ButtonSlot& slot : buttons) {
    const Gdk::Rectangle r = *ButtonRect(slot.button);
    SkinButtonState state = SkinButtonState::Normal;
    if (pressed_ == slot.button && hot_ == slot.button) {
      state = SkinButtonState::Pressed;
    } else if (hot_ == slot.button) {
      state = SkinButtonState::Hot;
    }
    cr->set_source(look_.TitleButtonSurface(Face(slot), state), r.get_x(), r.get_y());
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
  for (const ButtonSlot& slot : Slots()) {
    if (slot.button != button) continue;
    RunWindowCommand(window_,
                     button == TitleButton::Maximize ? MaximizeOrRestore(window_) : slot.command);
    return;
  }
}

bool TSkinTitleBar::on_button_press_event(GdkEventButton* event) {
  const int x = static_cast<int>(event->x), y = static_cast<int>(event->y);
  const auto slot = SlotAt(x, y);
  const bool on_icon = ShowsIcon() && Inside(IconRect(), x, y);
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
