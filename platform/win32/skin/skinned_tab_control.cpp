/*
 * Takes over a tab control's painting by subclassing it, and gives it back on request.
 * SkinTabControl installs TabProc with a heap-allocated TabState; TabProc then paints through
 * PaintTabs and answers the request for the page area. Painting, that answer and TabControlLayout
 * get their rectangles from Geometry, fed by TabsBottom, so pages stay aligned with the drawn
 * frame. The state is freed by UnskinTabControl or at WM_NCDESTROY, whichever comes first, and the
 * look it refers to must live until then.
 */
#include "platform/win32/skin/skinned_tab_control.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/common/skin/skin_cells.h"
#include "platform/common/skin/tab_control_layout.h"

namespace verbolo::win32::skin {

namespace {

namespace vs = verbolo::skin;
constexpr UINT_PTR kTabSubclassId = 0x56534b54;  // "VSKT"

struct TabState {
  const SkinLook& look;
  // 0 when there was no tab to measure; UnskinTabControl then leaves the height alone.
  int system_tab_height;  // the tabs' height before the skin, given back without it
};

// The bottom of the row of tabs, in client coordinates.
int TabsBottom(HWND tabs) {
  // The largest bottom of all tabs is taken, so several rows count as one block. Without tabs the
  // result is 0 and the bar starts at the top of the client area.
  int bottom = 0;
  const int count = TabCtrl_GetItemCount(tabs);
  for (int i = 0; i < count; ++i) {
    RECT r{};
    if (TabCtrl_GetItemRect(tabs, i, &r)) bottom = std::max<int>(bottom, r.bottom);
  }
  return bottom;
}

// The frame of the page area for a control of this client size, the row of tabs ending at
// tabs_bottom: the bar right below the tabs, the frame right below the bar.
TabControlGeometry Geometry(const DpiScale& scale, SIZE client, int tabs_bottom) {
  // Example: a client of 300 by 200, tabs ending at 24 and a bar 7 deep give frame_top 31,
  // page_frame {0, 31, 300, 200} and page {1, 32, 299, 199}.
  const int bar_depth = scale.Px(vs::kTabBarDepth);
  const int frame_top = tabs_bottom + bar_depth;
  TabControlGeometry g{};
  // The maximum keeps the rectangle from turning inside out when the control is shorter than its
  // tabs and bar; the frame is then empty, not negative.
  g.page_frame = {0, frame_top, client.cx, std::max<int>(frame_top, client.cy)};
  const vs::Rect frame{0, frame_top, int(client.cx), std::max(0, int(client.cy) - frame_top)};
  const vs::Rect bar = vs::TabBar(frame);
  g.bar = {bar.x, frame_top - bar_depth, bar.right(), frame_top};
  g.page = {1, frame_top + 1, std::max<LONG>(1, client.cx - 1),
            std::max<LONG>(frame_top + 1, client.cy - 1)};
  return g;
}

std::wstring ItemText(HWND tabs, int index) {
  wchar_t text[256] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  // One less than the buffer, whose last element stays zero, so the text is terminated however
  // long the caption is.
  item.cchTextMax = 255;
  SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return text;
}

void PaintTabs(HWND tabs, HDC target, const SkinLook& look) {
  RECT client{};
  GetClientRect(tabs, &client);
  const Rect area{0, 0, client.right, client.bottom};
  const DpiScale scale = DpiScale::OfScreen();
  BufferedPaint buffer(target, area);
  HDC dc = buffer.Dc();
  // The whole ground has to be filled here, because TabProc lets nothing erase it beforehand.
  FillColor(dc, area, ToColorRef(look.Palette().form_background));
  const TabControlGeometry g = Geometry(scale, {client.right, client.bottom}, TabsBottom(tabs));

  const int selected = TabCtrl_GetCurSel(tabs);
  const bool focused = GetFocus() == tabs;
  auto font = reinterpret_cast<HFONT>(SendMessageW(tabs, WM_GETFONT, 0, 0));
  // A control that was never given a font answers WM_GETFONT with null.
  HGDIOBJ old_font = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(look.Palette().menu_font));
  const int count = TabCtrl_GetItemCount(tabs);
  for (int i = 0; i < count; ++i) {
    RECT r{};
    if (!TabCtrl_GetItemRect(tabs, i, &r)) continue;
    const Rect tab{r.left, r.top, r.right - r.left, r.bottom - r.top};
    look.DrawImage(dc, vs::kTabImage.entry, vs::TabCell(i == selected), tab, vs::kTabImage.kept,
                   scale);
    const std::wstring text = ItemText(tabs, i);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The focus mark follows the window's UI state, which can hide focus cues until the keyboard
    // is used.
    if (i == selected && focused && !(SendMessageW(tabs, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
      DrawFocusMark(dc, r, scale.Px(2));
    }
  }
  SelectObject(dc, old_font);

  const Rect bar{g.bar.left, g.bar.top, g.bar.right - g.bar.left, g.bar.bottom - g.bar.top};
  look.DrawImage(dc, vs::kTabBarImage.entry, 0, bar, vs::kTabBarImage.kept, scale);
  const COLORREF line = ToColorRef(look.Palette().control_border);
  OutlineRect(dc, g.page_frame, line);
}

LRESULT CALLBACK TabProc(HWND tabs, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                         DWORD_PTR data) {
  auto& state = *reinterpret_cast<TabState*>(data);
  switch (message) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
      // When PaintClient returns false, the message goes on to the control's own painting.
      if (PaintClient(tabs, message, wparam, "The tab control",
                      [&](HDC dc) { PaintTabs(tabs, dc, state.look); })) {
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      // Nonzero tells the system that the background is done, which avoids a flash before the
      // buffered picture arrives.
      return 1;
    case TCM_ADJUSTRECT: {
      // The control's rectangle (in its parent's coordinates) and its page area, both ways.
      auto& r = *reinterpret_cast<RECT*>(lparam);
      const TabControlGeometry g =
          Geometry(DpiScale::OfScreen(), {r.right - r.left, r.bottom - r.top}, TabsBottom(tabs));
      // Only page.top is used, and it depends on the tabs and the scale, not on the size passed
      // in. That is why one calculation serves both directions: with top 32, {0, 0, 300, 200}
      // becomes {1, 32, 299, 199} and back again.
      const int top = g.page.top, side = 1;
      if (wparam) {  // page area to the control's rectangle
        r.left -= side;
        r.right += side;
        r.top -= top;
        r.bottom += side;
      } else {
        r.left += side;
        r.right -= side;
        r.top += top;
        r.bottom -= side;
      }
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
      // This only queues a repaint; the message still reaches the control, and the focus is looked
      // up when the painting happens.
      InvalidateRect(tabs, nullptr, FALSE);
      break;
    case WM_NCDESTROY:
      // The subclass goes before its state, so TabProc cannot be called again with a freed
      // pointer. The call to DefSubclassProc below does not touch the state.
      RemoveWindowSubclass(tabs, TabProc, kTabSubclassId);
      delete &state;
      break;
  }
  return DefSubclassProc(tabs, message, wparam, lparam);
}

}  // namespace

void SkinTabControl(HWND tabs, const SkinLook& look) {
  wchar_t name[32] = {};
  GetClassNameW(tabs, name, 32);
  if (lstrcmpiW(name, WC_TABCONTROLW) != 0) {
    throw std::runtime_error("Only a tab control can wear the skin's tab look");
  }
  DWORD_PTR existing = 0;
  // A control already skinned keeps the look it has. To change looks, unskin it first, as
  // ReleaseAll does before a new skin is put in force.
  if (GetWindowSubclass(tabs, TabProc, kTabSubclassId, &existing)) return;
  RECT first{};
  // Measured before TCM_SETITEMSIZE below changes it, as the old height could not be read
  // afterwards.
  const int system_height =
      TabCtrl_GetItemRect(tabs, 0, &first) ? int(first.bottom - first.top) : 0;
  auto* state = new TabState{look, system_height};
  if (!SetWindowSubclass(tabs, TabProc, kTabSubclassId, reinterpret_cast<DWORD_PTR>(state))) {
    delete state;
    throw std::runtime_error("The tab control cannot be subclassed for the skin");
  }
  // Tabs as high as the tab image, each as wide as its caption and the skin's padding.
  const DpiScale scale = DpiScale::OfScreen();
  const int height = scale.Px(look.Data().Image(verbolo::skin::kTabImage.entry).height);
  SendMessageW(tabs, TCM_SETPADDING, 0, MAKELPARAM(scale.Px(vs::kTabCaptionPadding), 0));
  // The width of 0 matters only to a control with fixed-width tabs; otherwise the captions and the
  // padding set the widths.
  SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(0, height));
  InvalidateRect(tabs, nullptr, TRUE);
}

void UnskinTabControl(HWND tabs) {
  DWORD_PTR data = 0;
  if (!GetWindowSubclass(tabs, TabProc, kTabSubclassId, &data)) return;
  auto* state = reinterpret_cast<TabState*>(data);
  // Copied out because the state is deleted before the height is sent back.
  const int height = state->system_tab_height;
  RemoveWindowSubclass(tabs, TabProc, kTabSubclassId);
  delete state;
  // The system's own padding of tabs around their captions.
  const DpiScale scale = DpiScale::OfScreen();
  SendMessageW(tabs, TCM_SETPADDING, 0, MAKELPARAM(scale.Px(6), scale.Px(3)));
  if (height > 0) SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(0, height));
  InvalidateRect(tabs, nullptr, TRUE);
}

bool HasSkinnedTabs(HWND tabs) {
  DWORD_PTR data = 0;
  return GetWindowSubclass(tabs, TabProc, kTabSubclassId, &data) != FALSE;
}

TabControlGeometry TabControlLayout(HWND tabs, const SkinLook&) {
  RECT client{};
  GetClientRect(tabs, &client);
  return Geometry(DpiScale::OfScreen(), {client.right, client.bottom}, TabsBottom(tabs));
}

}  // namespace verbolo::win32::skin
