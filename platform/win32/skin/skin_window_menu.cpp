/*
 * Builds one owner-drawn pop-up menu, opens it for a window and answers the messages that measure,
 * draw and search it. Command ids tie the steps together: the builder stamps them on the items,
 * the tracking call enables items by them and turns the chosen one into a command, and the message
 * handler uses them to recognise its items. Captions are stored in the menu itself and read back
 * when an item is measured, drawn or matched to a key. While the menu is open, its owner window
 * must pass those messages to the handler.
 */
#include "platform/win32/skin/skin_window_menu.h"

#include <algorithm>
#include <stdexcept>

#include "platform/win32/skin/skin_look.h"

namespace verbolo::win32::skin {

using verbolo::skin::WindowMenuEntry;
using verbolo::skin::WindowMenuItem;

std::wstring WideFromUtf8(const std::string& text) {
  // A zero length makes MultiByteToWideChar fail, so empty text is answered here. Other text takes
  // two calls, the first asking for the size: the two UTF-8 bytes of "é" give a size of 1.
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// Ids start at 0x100 because TrackPopupMenu returns 0 when nothing is chosen, and 0 must match no
// item.
UINT WindowMenuItemId(WindowMenuItem item) { return 0x100 + static_cast<UINT>(item); }

HMENU CreateWindowMenu(const verbolo::skin::WindowMenuCaptions& captions, HBRUSH background) {
  HMENU menu = CreatePopupMenu();
  if (!menu) throw std::runtime_error("The skin's window menu cannot be made");
  for (const WindowMenuEntry& entry : verbolo::skin::WindowMenuEntries(captions, {})) {
    if (entry.item == WindowMenuItem::Separator) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      // Owner-drawn in the skin's colours, the caption kept as the item's text for anyone who
      // reads the menu (and for the access keys).
      const std::wstring caption = WideFromUtf8(entry.caption);
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_DATA;
      info.fType = MFT_OWNERDRAW;
      info.wID = WindowMenuItemId(entry.item);
      info.dwTypeData = const_cast<wchar_t*>(caption.c_str());
      info.dwItemData = info.wID;
      InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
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
    // The menu is shared between windows, so the states left by the last one are overwritten
    // before it opens.
    EnableMenuItem(menu, WindowMenuItemId(entry.item),
                   MF_BYCOMMAND | (entry.enabled ? MF_ENABLED : MF_GRAYED));
  }
  // A menu opened for a window that is not in front would not close when the user clicks
  // elsewhere.
  SetForegroundWindow(window);
  // TPM_RETURNCMD hands the chosen id back as the result instead of sending WM_COMMAND. A menu
  // closed without a choice gives 0, which passes through the loop below to nullopt.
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

namespace {
constexpr int kTextLeft = 24;  // past the strip down the left, as wide as a check mark's place
constexpr int kTextRight = 16;
constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 7;

// Reads an item's caption back from the menu. The zeroed buffer gives an empty string if the call
// fails, and a caption too long for it is cut.
std::wstring ItemText(HMENU menu, UINT id) {
  wchar_t text[128] = {};
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = text;
  info.cch = 127;
  GetMenuItemInfoW(menu, id, FALSE, &info);
  return text;
}

bool IsOurs(HMENU menu, UINT id) {
  for (WindowMenuItem item : {WindowMenuItem::Minimize, WindowMenuItem::MaximizeOrRestore,
                              WindowMenuItem::Close}) {
    if (id == WindowMenuItemId(item)) return GetMenuState(menu, id, MF_BYCOMMAND) != UINT(-1);
  }
  return false;
}

void Fill(HDC dc, RECT r, SkinRgb color) {
  // An opaque ExtTextOutW without text fills the rectangle with the background colour, so no brush
  // has to be made and freed.
  SetBkColor(dc, RGB(color.red, color.green, color.blue));
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}
}  // namespace

bool HandleWindowMenuMessage(HMENU menu, const verbolo::skin::SkinPalette& palette, HFONT font,
                             UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  const DpiScale scale = DpiScale::OfScreen();
  switch (message) {
    case WM_MEASUREITEM: {
      // MEASUREITEMSTRUCT carries no menu handle, unlike the drawing message, so the item is
      // recognised by its id alone.
      auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (item.CtlType != ODT_MENU || !IsOurs(menu, item.itemID)) return false;
      const std::wstring text = ItemText(menu, item.itemID);
      HDC dc = GetDC(nullptr);
      HGDIOBJ old = SelectObject(dc, font);
      RECT extent{0, 0, 0, 0};
      DrawTextW(dc, text.c_str(), -1, &extent, DT_SINGLELINE | DT_CALCRECT);
      SelectObject(dc, old);
      ReleaseDC(nullptr, dc);
      // At scale 1 a text of 60 by 15 pixels gives 60 + 24 + 16 = 100 wide and max(15 + 6, 20) =
      // 21 high.
      item.itemWidth = static_cast<UINT>(extent.right + scale.Px(kTextLeft + kTextRight));
      item.itemHeight = static_cast<UINT>(std::max<LONG>(extent.bottom + scale.Px(6), scale.Px(kItemHeight)));
      result = TRUE;
      return true;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item.CtlType != ODT_MENU || reinterpret_cast<HMENU>(item.hwndItem) != menu) return false;
      HDC dc = item.hDC;
      const RECT r = item.rcItem;
      // A greyed item under the pointer is drawn as unselected, so it never looks as if it could
      // be chosen.
      const bool selected = (item.itemState & ODS_SELECTED) && !(item.itemState & ODS_GRAYED);
      if (selected) {
        Fill(dc, r, palette.menu_selected_border);
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        Fill(dc, inner, palette.menu_selected_background);
      } else {
        Fill(dc, r, palette.menu_background);
        Fill(dc, {r.left, r.top, r.left + scale.Px(kTextLeft - 4), r.bottom}, palette.menu_bar);
      }
      const std::wstring text = ItemText(menu, item.itemID);
      HGDIOBJ old = SelectObject(dc, font);
      SetBkMode(dc, TRANSPARENT);
      const SkinRgb color = selected ? palette.menu_selected_font : palette.menu_font;
      SetTextColor(dc, (item.itemState & ODS_GRAYED) ? GetSysColor(COLOR_GRAYTEXT)
                                                     : RGB(color.red, color.green, color.blue));
      RECT text_rect{r.left + scale.Px(kTextLeft), r.top, r.right - scale.Px(kTextRight), r.bottom};
      UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
      if (item.itemState & ODS_NOACCEL) format |= DT_HIDEPREFIX;
      DrawTextW(dc, text.c_str(), -1, &text_rect, format);
      SelectObject(dc, old);
      result = TRUE;
      return true;
    }
    case WM_MENUCHAR: {
      if (reinterpret_cast<HMENU>(lparam) != menu) return false;
      const wchar_t typed = static_cast<wchar_t>(LOWORD(wparam));
      for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const UINT id = GetMenuItemID(menu, i);
        if (!IsOurs(menu, id)) continue;
        const std::wstring text = ItemText(menu, id);
        for (size_t k = 0; k + 1 < text.size(); ++k) {
          if (text[k] != L'&') continue;
          // "&&" is a literal ampersand, so both characters are skipped. In "A && &B" the pair is
          // passed over and the key found is B.
          if (text[k + 1] == L'&') {
            ++k;
            continue;
          }
          // CharUpperW takes a single character in place of a pointer when the high part is zero,
          // which makes the comparison ignore case.
          if (CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(text[k + 1]))) ==
              CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(typed)))) {
            result = MAKELRESULT(i, MNC_EXECUTE);
            return true;
          }
          break;
        }
      }
      result = MAKELRESULT(0, MNC_IGNORE);
      return true;
    }
  }
  return false;
}

}  // namespace verbolo::win32::skin
