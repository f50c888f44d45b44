#include "platform/gtk/skin/skin_window_menu.h"

#include <cmath>

namespace verbolo::gtk {

namespace {
// Whether a window covers a point of the screen.
bool Covers(GdkWindow* window, double x_root, double y_root) {
  int x = 0, y = 0;
  gdk_window_get_origin(window, &x, &y);
  return x_root >= x && y_root >= y && x_root < x + gdk_window_get_width(window) &&
         y_root < y + gdk_window_get_height(window);
}
}  // namespace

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

SkinWindowMenu::SkinWindowMenu(const WindowMenuCaptions& captions) : captions_(captions) {
  set_name("SkinWindowMenu");
  get_style_context()->add_class("verbolo-skin-menu");
  for (const verbolo::skin::WindowMenuEntry& entry :
       verbolo::skin::WindowMenuEntries(captions_, WindowButtons{})) {
    if (entry.item == verbolo::skin::WindowMenuItem::Separator) {
      append(separator_);
      continue;
    }
    Gtk::MenuItem& item = ItemFor(entry.item);
    item.set_use_underline(true);
    item.set_label(MnemonicLabel(entry.caption));
    append(item);
    item.signal_activate().connect([this, which = entry.item] { Run(which); });
  }
  show_all();
}

Gtk::MenuItem& SkinWindowMenu::ItemFor(verbolo::skin::WindowMenuItem item) {
  switch (item) {
    case verbolo::skin::WindowMenuItem::Minimize:
      return minimize_;
    case verbolo::skin::WindowMenuItem::MaximizeOrRestore:
      return maximize_;
    default:
      return close_;
  }
}

void SkinWindowMenu::Open(Gtk::Window& window, const WindowButtons& buttons, int root_x, int root_y,
                          const GdkEvent* trigger) {
  target_gone_.disconnect();
  target_ = &window;
  target_gone_ = window.signal_hide().connect([this] { target_ = nullptr; });
  for (const verbolo::skin::WindowMenuEntry& entry :
       verbolo::skin::WindowMenuEntries(captions_, buttons)) {
    if (entry.item != verbolo::skin::WindowMenuItem::Separator) {
      ItemFor(entry.item).set_sensitive(entry.enabled);
    }
  }
  if (get_attach_widget() != &window) {
    if (get_attach_widget()) detach();
    attach_to_widget(window);
  }
  // Position the menu's top-left corner at the point, on the window's screen.
  auto gdk_window = window.get_window();
  int origin_x = 0, origin_y = 0;
  gdk_window->get_origin(origin_x, origin_y);
  const Gdk::Rectangle at(root_x - origin_x, root_y - origin_y, 1, 1);
  GdkEvent* current = trigger ? nullptr : gtk_get_current_event();
  const GdkEvent* asked = trigger ? trigger : current;
  opening_press_.reset(asked && asked->type == GDK_BUTTON_PRESS ? gdk_event_copy(asked) : nullptr);
  popup_at_rect(gdk_window, at, Gdk::GRAVITY_NORTH_WEST, Gdk::GRAVITY_NORTH_WEST, asked);
  if (current) gdk_event_free(current);
}

// While the menu is up it takes every press. The second press of a double click that began
// with the press that opened it belongs where both were made: the system's title bar closes a
// window on a double click of its icon though the first click opened the menu.
bool SkinWindowMenu::on_button_press_event(GdkEventButton* event) {
  if (opening_press_ && DoublesOpeningPress(*event)) {
    if (event->window == opening_press_->button.window) {
      // Made before the menu held the pointer: the toolkit pairs it with the opening press
      // itself and reports the double click next, which is the one handed on.
      if (event->type == GDK_2BUTTON_PRESS) {
        HandOnDoubleClick(reinterpret_cast<GdkEvent*>(event));
        return true;
      }
      if (event->type == GDK_BUTTON_PRESS) return true;
    } else if (event->type == GDK_BUTTON_PRESS) {
      // Reported on the menu's window, which the toolkit does not pair with a press on
      // another: the double click is made up here, at the second press, where it was pressed.
      std::unique_ptr<GdkEvent, decltype(&gdk_event_free)> double_click(
          gdk_event_copy(opening_press_.get()), &gdk_event_free);
      GdkEventButton& click = double_click->button;
      int origin_x = 0, origin_y = 0;
      gdk_window_get_origin(click.window, &origin_x, &origin_y);
      click.type = GDK_2BUTTON_PRESS;
      click.time = event->time;
      click.state = event->state;
      click.x_root = event->x_root;
      click.y_root = event->y_root;
      click.x = event->x_root - origin_x;
      click.y = event->y_root - origin_y;
      HandOnDoubleClick(double_click.get());
      return true;
    }
  }
  return Gtk::Menu::on_button_press_event(event);
}

// By the toolkit's own rule, the same button again within the double-click time and distance,
// and made where the opening press was, not on the menu.
bool SkinWindowMenu::DoublesOpeningPress(const GdkEventButton& press) {
  const GdkEventButton& first = opening_press_->button;
  int time = 400, distance = 5;
  get_settings()->get_property("gtk-double-click-time", time);
  get_settings()->get_property("gtk-double-click-distance", distance);
  Gtk::Widget* popup = get_toplevel();
  return press.button == first.button && press.time - first.time < static_cast<guint32>(time) &&
         std::abs(press.x_root - first.x_root) <= distance &&
         std::abs(press.y_root - first.y_root) <= distance &&
         Covers(first.window, press.x_root, press.y_root) &&
         !(popup && popup->get_window() &&
           Covers(popup->get_window()->gobj(), press.x_root, press.y_root));
}

void SkinWindowMenu::HandOnDoubleClick(GdkEvent* double_click) {
  gpointer pressed = nullptr;
  gdk_window_get_user_data(opening_press_->button.window, &pressed);
  popdown();  // forgets the opening press
  if (pressed) gtk_widget_event(GTK_WIDGET(pressed), double_click);
}

void SkinWindowMenu::on_hide() {
  opening_press_.reset();
  Gtk::Menu::on_hide();
}

void SkinWindowMenu::Run(verbolo::skin::WindowMenuItem item) {
  if (!target_) return;
  RunWindowCommand(*target_, verbolo::skin::CommandOf(item, IsMaximizedOrMinimized(*target_)));
}

}  // namespace verbolo::gtk
