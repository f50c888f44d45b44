// The skin's window menu as a Win32 pop-up menu, standing in for the system menu of every window
// the skin frames: its items, their captions ("&" marks the access key, as in any Win32 menu),
// their enabling and their commands are the common decisions' (platform/common/skin/window_menu.h).
// One menu serves every window of a SkinLook. Its items are drawn by the window it opens for
// (owner-drawn, HandleWindowMenuMessage) in the skin's menu colours: the ground, the strip
// down the left, the text, and the highlighted item's fill, frame and text.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/common/skin/window_buttons.h"
#include "platform/common/skin/skin_palette.h"
#include "platform/common/skin/window_menu.h"

namespace verbolo::win32::skin {

// Builds the menu; the caller destroys it. Throws std::runtime_error when the system refuses.
// background: the brush it is grounded in, which the caller keeps and frees after the menu.
HMENU CreateWindowMenu(const verbolo::skin::WindowMenuCaptions& captions, HBRUSH background);

// The command id a menu item has.
UINT WindowMenuItemId(verbolo::skin::WindowMenuItem item);

// Opens the menu for a window at a point of the screen, its items enabled as the window's
// buttons say, and waits until it closes. The chosen item's command, if any.
std::optional<verbolo::skin::WindowCommand> TrackWindowMenu(
    HMENU menu, HWND window, const verbolo::skin::WindowMenuCaptions& captions,
    const verbolo::skin::WindowButtons& shown, POINT at);

std::wstring WideFromUtf8(const std::string& text);

// Measures and draws the menu's items and finds an item by its access key, for the window the
// menu is open for: WM_MEASUREITEM, WM_DRAWITEM and WM_MENUCHAR. True when the message was the
// menu's, with its result in `result`.
bool HandleWindowMenuMessage(HMENU menu, const verbolo::skin::SkinPalette& palette, HFONT font,
                             UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

}  // namespace verbolo::win32::skin
