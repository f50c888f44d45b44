// The skin's frame on any top-level window: its window procedure is subclassed so that the
// system's non-client messages are answered from the skin. The client area lies where the
// skin's frame puts it (WM_NCCALCSIZE); hit tests give the system's own codes (HTCAPTION,
// HTLEFT, HTCLOSE, ...), so the system still moves, sizes, snaps and minimises the window; the
// title bar, border line and band are painted from the skin, double-buffered and never over the
// client area; the caption buttons show their normal, hot and pressed cells; the icon and a
// right click on the title bar open the skin's window menu; the top corners are rounded by a
// window region; the skin's size limits hold. The system-menu style is taken out, so the system
// draws no caption buttons and offers no menu of its own.
#pragma once

#include <windows.h>

#include "platform/common/skin/skin_choice.h"
#include "platform/common/skin/title_bar_layout.h"
#include "platform/common/skin/window_frame.h"
#include "platform/win32/skin/skin_look.h"

namespace verbolo::win32::skin {

using verbolo::skin::FrameStyle;

// Gives a top-level window the skin's frame. Its client area keeps its size; the window grows
// around it. A dialog box's close gives IDCANCEL. The look must outlive the window. Throws
// std::runtime_error when the window is not a window of this thread or cannot be subclassed.
void AttachSkinnedFrame(HWND window, const FrameStyle& style, const SkinLook& look);
bool HasSkinnedFrame(HWND window);
// Gives the window its own frame back, its client area again keeping its size.
void DetachSkinnedFrame(HWND window);

// Where the parts of a framed window lie, in device pixels of the window's own coordinates
// (0,0 at its top-left corner), as the skin lays them out for its present size.
struct FrameGeometry {
  RECT title_bar, client;
  bool shows_icon;
  RECT icon;
  RECT minimize_button, maximize_button, close_button;  // empty where the bar shows none
};
// Throws std::invalid_argument for a window without the skin's frame.
FrameGeometry SkinnedFrameGeometry(HWND window);

// Opens the window menu of a framed window at a point of the screen and gives the chosen
// command, as a click on the icon does at the client area's corner.
void OpenSkinnedWindowMenu(HWND window, POINT at);

}  // namespace verbolo::win32::skin
