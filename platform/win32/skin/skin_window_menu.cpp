#include "platform/win32/skin/skin_window_menu.h"

#include <stdexcept>

namespace verbolo::win32::skin {

using verbolo::skin::WindowMenuEntry;
using verbolo::skin::WindowMenuItem;

std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

UINT WindowMenuItemId(WindowMenuItem item) { return 0x100 + static_cast<UINT>(item); }

HMENU CreateWindowMenu(const verbolo::skin::WindowMenuCaptions& captions, HBRUSH background) {
  HMENU menu = CreatePopupMenu();
  if (!menu) throw std::runtime_error("The skin's window menu cannot be made");
  for (const WindowMenuEntry& entry : verbolo::skin::WindowMenuEntries(captions, {})) {
    if (entry.item == WindowMenuItem::Separator) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu, MF_STRING, WindowMenuItemId(entry.item),
                  WideFromUtf8(entry.caption).c_str());
    }
  }
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND;
  info.hbrBack = background;
  SetMenuInfo(menu, &info);
  return menu;
}

std::optional<verbolo::skin::WindowCommand> TrackWindowMenu(
    HMENU menu, HWND window, const verbolo::skin::WindowMenuCaptions& captions,
    const verbolo::skin::WindowButtons& shown, POINT at) {
  for (const WindowMenuEntry& entry : verbolo::skin::WindowMenuEntries(captions, shown)) {
    if (entry.item == WindowMenuItem::Separator) continue;
    EnableMenuItem(menu, WindowMenuItemId(entry.item),
                   MF_BYCOMMAND | (entry.enabled ? MF_ENABLED : MF_GRAYED));
  }
  // A menu opened for a window that is not in front would not close when the user clicks
  // elsewhere.
  SetForegroundWindow(window);
  const UINT chosen =
      static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN |
                                                 TPM_LEFTBUTTON | TPM_RIGHTBUTTON,
                                       at.x, at.y, 0, window, nullptr));
  for (WindowMenuItem item : {WindowMenuItem::Minimize, WindowMenuItem::MaximizeOrRestore,
                              WindowMenuItem::Close}) {
    if (chosen == WindowMenuItemId(item)) {
      return verbolo::skin::CommandOf(item, IsZoomed(window) || IsIconic(window));
    }
  }
  return std::nullopt;
}

}  // namespace verbolo::win32::skin
