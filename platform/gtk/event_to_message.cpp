/*
 * Turns a GDK event into a message in the Windows manner. EventToMessage fills in the widget, the
 * time and the screen position first, then picks the message number and its two parameters by
 * event type, using the helpers for mouse flags, button numbers and packed positions. Event types
 * without a case of their own become WM_APP plus GDK's type number.
 */
#include "platform/gtk/event_to_message.h"

#include <gtk/gtk.h>

namespace verbolo::gtk {

namespace {
using namespace message_numbers;

// Windows' mouse-key flags, for wParam of mouse messages.
constexpr std::uintptr_t MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004,
                         MK_CONTROL = 0x0008, MK_MBUTTON = 0x0010;

std::uintptr_t MouseKeyFlags(guint state) {
  std::uintptr_t flags = 0;
  if (state & GDK_BUTTON1_MASK) flags |= MK_LBUTTON;
  // GDK numbers the middle button 2 and the right button 3, so mask 3 goes with MK_RBUTTON and
  // mask 2 with MK_MBUTTON.
  if (state & GDK_BUTTON3_MASK) flags |= MK_RBUTTON;
  if (state & GDK_BUTTON2_MASK) flags |= MK_MBUTTON;
  if (state & GDK_SHIFT_MASK) flags |= MK_SHIFT;
  if (state & GDK_CONTROL_MASK) flags |= MK_CONTROL;
  return flags;
}

// First of the down/up/double-click triple of a button; 0 for a button Windows has no number
// for.
std::uint32_t ButtonBase(guint button) {
  switch (button) {
    case 1: return WM_LBUTTONDOWN;
    case 2: return WM_MBUTTONDOWN;
    case 3: return WM_RBUTTONDOWN;
    case 8:
    case 9: return WM_XBUTTONDOWN;
    default: return 0;
  }
}

// Relies on Windows numbering down, up and double-click in a row for each button: with right
// button down at 0x0204, a release gives 0x0205 and a double-click 0x0206.
std::uint32_t ButtonMessage(const GdkEventButton& button) {
  const std::uint32_t base = ButtonBase(button.button);
  if (base == 0) return WM_APP + button.type;
  switch (button.type) {
    case GDK_2BUTTON_PRESS: return base + 2;  // double-click
    case GDK_BUTTON_RELEASE: return base + 1;
    default: return base;  // a press, also the third of a triple click
  }
}

// Puts x in the low 16 bits and y in the high 16, fractions cut off. Going through a signed 16-bit
// value keeps negative positions: x -3.7 and y 20 give 0xFFFD and 0x0014, packed as 0x0014FFFD.
// Readers must take each half as signed.
std::intptr_t PackedPoint(double x, double y) {
  const auto low = static_cast<std::uint16_t>(static_cast<std::int16_t>(x));
  const auto high = static_cast<std::uint16_t>(static_cast<std::int16_t>(y));
  return static_cast<std::intptr_t>(low | (static_cast<std::uint32_t>(high) << 16));
}
}  // namespace

tagMSG EventToMessage(const GdkEvent* event) {
  tagMSG msg;
  auto* mutable_event = const_cast<GdkEvent*>(event);
  msg.hwnd = gtk_get_event_widget(mutable_event);
  msg.time = gdk_event_get_time(event);
  double root_x = 0, root_y = 0;
  // Events that carry no screen position leave msg.pt as tagMSG initialises it.
  if (gdk_event_get_root_coords(event, &root_x, &root_y)) {
    msg.pt = {static_cast<int>(root_x), static_cast<int>(root_y)};
  }
  switch (event->type) {
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
      msg.message = ButtonMessage(event->button);
      msg.wParam = MouseKeyFlags(event->button.state);
      msg.lParam = PackedPoint(event->button.x, event->button.y);
      break;
    case GDK_MOTION_NOTIFY:
      msg.message = WM_MOUSEMOVE;
      msg.wParam = MouseKeyFlags(event->motion.state);
      msg.lParam = PackedPoint(event->motion.x, event->motion.y);
      break;
    case GDK_SCROLL: {
      const bool horizontal = event->scroll.direction == GDK_SCROLL_LEFT ||
                              event->scroll.direction == GDK_SCROLL_RIGHT;
      msg.message = horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
      msg.wParam = MouseKeyFlags(event->scroll.state);
      // Wheel messages carry the position on the screen, as on Windows; button and motion messages
      // carry it relative to the event's window.
      msg.lParam = PackedPoint(event->scroll.x_root, event->scroll.y_root);
      break;
    }
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE: {
      // As on Windows, keys pressed with Alt held (and F10) are system keys.
      const bool system = (event->key.state & GDK_MOD1_MASK) || event->key.keyval == GDK_KEY_F10;
      const bool down = event->type == GDK_KEY_PRESS;
      msg.message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
      // Both values are GDK's own, the key symbol and the hardware key code, not Windows
      // virtual-key codes.
      msg.wParam = event->key.keyval;
      msg.lParam = event->key.hardware_keycode;
      break;
    }
    default:
      msg.message = WM_APP + static_cast<std::uint32_t>(event->type);
      break;
  }
  return msg;
}

}  // namespace verbolo::gtk
