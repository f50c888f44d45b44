// The message record that the application-wide message hook passes around, and the message
// numbers it uses. Numbers follow the Windows numbering for every kind the program names;
// every other toolkit event gets a number in the application range from the backend that turns
// its events into messages.
#pragma once

#include <cstdint>

#include "platform/common/window_handle.h"

// A pair of whole-number coordinates. A default one is (0, 0), which is also a real position, so
// it cannot serve as a mark for "no position".
struct TPoint {
  int x = 0;
  int y = 0;
};

// hwnd is the window or control the event is aimed at (null for a message with no target).
struct tagMSG {
  // Outside the backend this can be compared or tested for null, but not dereferenced, since the
  // type behind it differs between backends.
  WindowHandle hwnd = nullptr;
  // Holds one of the message_numbers values or a backend's number from WM_APP up. The default 0
  // equals WM_NULL.
  std::uint32_t message = 0;
  // Unsigned and as wide as a pointer, so it can carry a pointer converted to an integer; its
  // meaning depends on the message number.
  std::uintptr_t wParam = 0;
  // Signed, unlike wParam, so a negative value keeps its sign when read back.
  std::intptr_t lParam = 0;
  // Being 32 bits and unsigned, it wraps to 0 after 4294967295. Subtracting two times as unsigned
  // values gives the right interval across one wrap; comparing them with "<" does not.
  std::uint32_t time = 0;
  TPoint pt;
};

// The system's headers define these names as macros; the constants keep their names here.
#pragma push_macro("WM_NULL")
#undef WM_NULL
#pragma push_macro("WM_QUIT")
#undef WM_QUIT
#pragma push_macro("WM_CONTEXTMENU")
#undef WM_CONTEXTMENU
#pragma push_macro("WM_NCMOUSEMOVE")
#undef WM_NCMOUSEMOVE
#pragma push_macro("WM_NCLBUTTONDOWN")
#undef WM_NCLBUTTONDOWN
#pragma push_macro("WM_NCLBUTTONUP")
#undef WM_NCLBUTTONUP
#pragma push_macro("WM_NCLBUTTONDBLCLK")
#undef WM_NCLBUTTONDBLCLK
#pragma push_macro("WM_NCRBUTTONDOWN")
#undef WM_NCRBUTTONDOWN
#pragma push_macro("WM_NCRBUTTONUP")
#undef WM_NCRBUTTONUP
#pragma push_macro("WM_NCRBUTTONDBLCLK")
#undef WM_NCRBUTTONDBLCLK
#pragma push_macro("WM_KEYDOWN")
#undef WM_KEYDOWN
#pragma push_macro("WM_KEYUP")
#undef WM_KEYUP
#pragma push_macro("WM_SYSKEYDOWN")
#undef WM_SYSKEYDOWN
#pragma push_macro("WM_SYSKEYUP")
#undef WM_SYSKEYUP
#pragma push_macro("WM_MOUSEMOVE")
#undef WM_MOUSEMOVE
#pragma push_macro("WM_LBUTTONDOWN")
#undef WM_LBUTTONDOWN
#pragma push_macro("WM_LBUTTONUP")
#undef WM_LBUTTONUP
#pragma push_macro("WM_LBUTTONDBLCLK")
#undef WM_LBUTTONDBLCLK
#pragma push_macro("WM_RBUTTONDOWN")
#undef WM_RBUTTONDOWN
#pragma push_macro("WM_RBUTTONUP")
#undef WM_RBUTTONUP
#pragma push_macro("WM_RBUTTONDBLCLK")
#undef WM_RBUTTONDBLCLK
#pragma push_macro("WM_MBUTTONDOWN")
#undef WM_MBUTTONDOWN
#pragma push_macro("WM_MBUTTONUP")
#undef WM_MBUTTONUP
#pragma push_macro("WM_MBUTTONDBLCLK")
#undef WM_MBUTTONDBLCLK
#pragma push_macro("WM_MOUSEWHEEL")
#undef WM_MOUSEWHEEL
#pragma push_macro("WM_XBUTTONDOWN")
#undef WM_XBUTTONDOWN
#pragma push_macro("WM_XBUTTONUP")
#undef WM_XBUTTONUP
#pragma push_macro("WM_XBUTTONDBLCLK")
#undef WM_XBUTTONDBLCLK
#pragma push_macro("WM_MOUSEHWHEEL")
#undef WM_MOUSEHWHEEL
#pragma push_macro("WM_APP")
#undef WM_APP
namespace message_numbers {
// The number a default-constructed tagMSG carries.
inline constexpr std::uint32_t WM_NULL = 0x0000;
// On Windows this ends the message loop. The GTK application object's PostQuit queues an idle
// callback that calls Terminate instead of sending this number.
inline constexpr std::uint32_t WM_QUIT = 0x0012;
// On Windows the keyboard can ask for a context menu as well as the right button, so it is
// separate from WM_RBUTTONUP.
inline constexpr std::uint32_t WM_CONTEXTMENU = 0x007B;
// Mouse messages for the non-client area, such as the title bar and borders. The seven here lie
// 0x160 below their client-area counterparts: 0x00A0 matches WM_MOUSEMOVE at 0x0200, and 0x00A6
// matches WM_RBUTTONDBLCLK at 0x0206.
inline constexpr std::uint32_t WM_NCMOUSEMOVE = 0x00A0;
inline constexpr std::uint32_t WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr std::uint32_t WM_NCLBUTTONUP = 0x00A2;
inline constexpr std::uint32_t WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr std::uint32_t WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr std::uint32_t WM_NCRBUTTONUP = 0x00A5;
inline constexpr std::uint32_t WM_NCRBUTTONDBLCLK = 0x00A6;
// Key-up is key-down plus 1, and the SYS pair is the plain pair plus 4, so 0x0100 becomes 0x0104.
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
// Windows sends this pair in place of the plain one for keys pressed with Alt held, so code that
// watches for a key whatever the modifiers has to test both pairs.
inline constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
// The client-area mouse numbers run without a gap from here to WM_MOUSEHWHEEL, so one range test
// covers them; the non-client ones need a test of their own.
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
// On Windows a double-click arrives as down, up, double-click, up: this number replaces the second
// down, so code counting presses must count it too.
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x0209;
// Sits between the middle-button and X-button numbers, so a range test meant for buttons alone
// must leave it out.
inline constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;
// Both extra buttons share these three numbers; on Windows the high word of wParam tells which one
// it was.
inline constexpr std::uint32_t WM_XBUTTONDOWN = 0x020B;
inline constexpr std::uint32_t WM_XBUTTONUP = 0x020C;
inline constexpr std::uint32_t WM_XBUTTONDBLCLK = 0x020D;
// Horizontal scrolling has its own number, so handling WM_MOUSEWHEEL alone misses it.
inline constexpr std::uint32_t WM_MOUSEHWHEEL = 0x020E;
// Toolkit events that have no Windows counterpart are numbered from here on.
inline constexpr std::uint32_t WM_APP = 0x8000;
}  // namespace message_numbers
#pragma pop_macro("WM_NULL")
#pragma pop_macro("WM_QUIT")
#pragma pop_macro("WM_CONTEXTMENU")
#pragma pop_macro("WM_NCMOUSEMOVE")
#pragma pop_macro("WM_NCLBUTTONDOWN")
#pragma pop_macro("WM_NCLBUTTONUP")
#pragma pop_macro("WM_NCLBUTTONDBLCLK")
#pragma pop_macro("WM_NCRBUTTONDOWN")
#pragma pop_macro("WM_NCRBUTTONUP")
#pragma pop_macro("WM_NCRBUTTONDBLCLK")
#pragma pop_macro("WM_KEYDOWN")
#pragma pop_macro("WM_KEYUP")
#pragma pop_macro("WM_SYSKEYDOWN")
#pragma pop_macro("WM_SYSKEYUP")
#pragma pop_macro("WM_MOUSEMOVE")
#pragma pop_macro("WM_LBUTTONDOWN")
#pragma pop_macro("WM_LBUTTONUP")
#pragma pop_macro("WM_LBUTTONDBLCLK")
#pragma pop_macro("WM_RBUTTONDOWN")
#pragma pop_macro("WM_RBUTTONUP")
#pragma pop_macro("WM_RBUTTONDBLCLK")
#pragma pop_macro("WM_MBUTTONDOWN")
#pragma pop_macro("WM_MBUTTONUP")
#pragma pop_macro("WM_MBUTTONDBLCLK")
#pragma pop_macro("WM_MOUSEWHEEL")
#pragma pop_macro("WM_XBUTTONDOWN")
#pragma pop_macro("WM_XBUTTONUP")
#pragma pop_macro("WM_XBUTTONDBLCLK")
#pragma pop_macro("WM_MOUSEHWHEEL")
#pragma pop_macro("WM_APP")
