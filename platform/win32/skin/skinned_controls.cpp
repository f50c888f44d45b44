/*
 * Replaces the look of push buttons and group boxes by subclassing them, with a small heap state
 * per control passed as the subclass's reference data. A button is switched to owner-drawn, so its
 * drawing request arrives at the parent, whose own subclass finds the button's state and draws
 * from it; the button's subclass tracks the pointer and the default flag. A group box paints
 * itself in its own subclass, using the same geometry that callers can ask for. The state is freed
 * when the skin is taken off or the control is destroyed, whichever comes first.
 */
#include "platform/win32/skin/skinned_controls.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "platform/common/skin/group_box_layout.h"
#include "platform/common/skin/skin_cells.h"

namespace verbolo::win32::skin {

namespace {

namespace vs = verbolo::skin;

constexpr UINT_PTR kButtonSubclassId = 0x56534b42;        // "VSKB"
constexpr UINT_PTR kButtonParentSubclassId = 0x56534b50;  // "VSKP"
constexpr UINT_PTR kGroupBoxSubclassId = 0x56534b47;      // "VSKG"

// Owned by the button's subclass: made in SkinPushButton and deleted on WM_NCDESTROY or by
// UnskinPushButtonsOf.
struct ButtonState {
  const SkinLook& look;
  bool is_default = false;  // the dialog's default button, which Enter presses
  bool hot = false;
  // Set while a WM_MOUSELEAVE is on order, so that the request is not repeated on each mouse move.
  bool tracking = false;
};

// WM_GETFONT gives null for a control that was never given a font, hence the stock font. The
// caller must not delete the result, which belongs to the control's owner or the system.
HFONT FontOf(HWND window) {
  auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

// Null means that the button does not wear the skin; the other functions use this as their test
// for it.
ButtonState* ButtonStateOf(HWND button) {
  DWORD_PTR data = 0;
  if (!GetWindowSubclass(button, ButtonProc, kButtonSubclassId, &data)) return nullptr;
  return reinterpret_cast<ButtonState*>(data);
}

void DrawButton(const DRAWITEMSTRUCT& item, const ButtonState& state) {
  const SkinLook& look = state.look;
  const DpiScale scale = DpiScale::OfScreen();
  // RECT holds edges while Rect holds a position and a size: edges 10, 5, 85, 28 become x 10, y 5,
  // width 75, height 23.
  const Rect area{item.rcItem.left, item.rcItem.top, item.rcItem.right - item.rcItem.left,
                  item.rcItem.bottom - item.rcItem.top};
  BufferedPaint buffer(item.hDC, area);
  HDC dc = buffer.Dc();
  // The form colour goes down first because the button image has see-through parts that must show
  // it.
  FillColor(dc, area, ToColorRef(look.Palette().form_background));
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  // Pressed comes from the system's item state, but owner-drawn items are not told of hovering
  // here, so that comes from the state ButtonProc keeps.
  const int cell = vs::PushButtonCell(vs::PushButtonState(pushed, state.hot));
  look.DrawImage(dc, vs::kPushButtonImage.entry, cell, area, vs::kPushButtonImage.kept, scale);

  const std::wstring text = WindowText(item.hwndItem);
  HGDIOBJ old_font = SelectObject(dc, FontOf(item.hwndItem));
  SetBkMode(dc, TRANSPARENT);
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : ToColorRef(look.Palette().menu_font));
  RECT text_rect = item.rcItem;
  // The caption moves one pixel right and down with the press.
  if (pushed) OffsetRect(&text_rect, 1, 1);
  UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (item.itemState & ODS_NOACCEL) format |= DT_HIDEPREFIX;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_rect, format);
  // The earlier font goes back before the buffer ends, so the control's font does not stay
  // selected in a device context that is going away.
  SelectObject(dc, old_font);
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
    DrawFocusMark(dc, item.rcItem, scale.Px(3));
  }
}

LRESULT CALLBACK ButtonParentProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                  DWORD_PTR) {
  if (message == WM_DRAWITEM) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
    if (item.CtlType == ODT_BUTTON) {
      if (const ButtonState* state = ButtonStateOf(item.hwndItem)) {
        // An exception must not leave a window procedure. After a failed drawing it is reported
        // and the message goes on to the next handler.
        try {
          DrawButton(item, *state);
          return TRUE;
        } catch (const std::exception& error) {
          ReportDrawingFailure("A push button", error);
        }
      }
    }
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, ButtonParentProc, kButtonParentSubclassId);
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                            DWORD_PTR data) {
  // The reference stays valid until WM_NCDESTROY deletes the state, and nothing after that case
  // may use it.
  auto& state = *reinterpret_cast<ButtonState*>(data);
  switch (message) {
    case WM_MOUSEMOVE:
      if (!state.tracking) {
        // TME_LEAVE is good for one WM_MOUSELEAVE, so it is ordered again on the first move after
        // the pointer comes back.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, button, 0};
        state.tracking = TrackMouseEvent(&track) != FALSE;
      }
      if (!state.hot) {
        state.hot = true;
        InvalidateRect(button, nullptr, FALSE);
      }
      break;
    case WM_MOUSELEAVE:
      state.tracking = false;
      if (state.hot) {
        state.hot = false;
        InvalidateRect(button, nullptr, FALSE);
      }
      break;
    case WM_ERASEBKGND:
      return 1;  // the drawing covers it all
    case BM_SETSTYLE: {
      // The dialog manager moves the default between buttons by their style; the skin's button
      // stays owner-drawn.
      state.is_default = (wparam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      // The type bits are replaced and the others kept: BS_DEFPUSHBUTTON (1) sets is_default
      // above, yet the control receives BS_OWNERDRAW (0x0B).
      const WPARAM kept = (wparam & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_OWNERDRAW;
      return DefSubclassProc(button, message, kept, lparam);
    }
    case WM_GETDLGCODE: {
      // Still a push button to the dialog manager, which gives Enter to it when it has the focus.
      const LRESULT code = DefSubclassProc(button, message, wparam, lparam);
      return code | DLGC_BUTTON | (state.is_default ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(button, ButtonProc, kButtonSubclassId);
      delete &state;
      break;
  }
  return DefSubclassProc(button, message, wparam, lparam);
}

struct GroupBoxState {
  const SkinLook& look;
};

void PaintGroupBox(HWND box, HDC target, const SkinLook& look) {
  RECT client{};
  GetClientRect(box, &client);
  const Rect area{0, 0, client.right, client.bottom};
  BufferedPaint buffer(target, area);
  HDC dc = buffer.Dc();
  // The whole area is filled, because WM_ERASEBKGND is answered without erasing anything.
  FillColor(dc, area, ToColorRef(look.Palette().form_background));
  const GroupBoxGeometry g = GroupBoxLayout(box, look);
  const COLORREF line = ToColorRef(look.Palette().control_border);
  OutlineRect(dc, g.frame, line);
  const std::wstring text = WindowText(box);
  if (!text.empty()) {
    // The caption stands on the box's own colour, breaking the top line.
    FillColor(dc,
              {g.caption.left, g.caption.top, g.caption.right - g.caption.left,
               g.caption.bottom - g.caption.top},
              ToColorRef(look.Palette().form_background));
    HGDIOBJ old_font = SelectObject(dc, FontOf(box));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(box) ? ToColorRef(look.Palette().menu_font)
                                          : GetSysColor(COLOR_GRAYTEXT));
    // A copy, since DrawTextW takes a rectangle it may write to and the geometry is constant.
    RECT caption = g.caption;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption,
              DT_SINGLELINE | DT_LEFT | DT_TOP);
    SelectObject(dc, old_font);
  }
}

LRESULT CALLBACK GroupBoxProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                              DWORD_PTR data) {
  auto& state = *reinterpret_cast<GroupBoxState*>(data);
  switch (message) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
      // A false result sends the message on to the default handling at the end.
      if (PaintClient(box, message, wparam, "A group box",
                      [&](HDC dc) { PaintGroupBox(box, dc, state.look); })) {
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_UPDATEUISTATE: {
      // The control would paint itself at once in the system's look; it is drawn again instead.
      SendMessageW(box, WM_SETREDRAW, FALSE, 0);
      const LRESULT result = DefSubclassProc(box, message, wparam, lparam);
      SendMessageW(box, WM_SETREDRAW, TRUE, 0);
      InvalidateRect(box, nullptr, FALSE);
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(box, GroupBoxProc, kGroupBoxSubclassId);
      delete &state;
      break;
  }
  return DefSubclassProc(box, message, wparam, lparam);
}

// Push buttons, check boxes and group boxes share this class, so callers also test the type bits
// of the style. A class name cut to fit the buffer has 15 characters and cannot equal "Button".
bool IsButtonClass(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return lstrcmpiW(name, L"Button") == 0;
}

}  // namespace

void SkinPushButton(HWND button, const SkinLook& look) {
  const LONG style = GetWindowLongW(button, GWL_STYLE);
  const LONG type = style & BS_TYPEMASK;
  // A skinned button is already BS_OWNERDRAW, so that type passes when our state is attached and
  // the call then returns early. An owner-drawn button of the program's own is refused.
  if (!IsButtonClass(button) || (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON &&
                                 !(type == BS_OWNERDRAW && ButtonStateOf(button)))) {
    throw std::runtime_error("Only a push button can wear the skin's button look");
  }
  if (ButtonStateOf(button)) return;
  HWND parent = GetParent(button);
  auto* state = new ButtonState{look, type == BS_DEFPUSHBUTTON};
  // Setting the parent's subclass again for a second button with the same procedure and id adds
  // nothing, so one removal later undoes it for all buttons.
  if (!SetWindowSubclass(button, ButtonProc, kButtonSubclassId,
                         reinterpret_cast<DWORD_PTR>(state)) ||
      !SetWindowSubclass(parent, ButtonParentProc, kButtonParentSubclassId, 0)) {
    // If the parent was the one that failed, the button's subclass is already in place and must go
    // before its state is deleted.
    RemoveWindowSubclass(button, ButtonProc, kButtonSubclassId);
    delete state;
    throw std::runtime_error("The push button cannot be subclassed for the skin");
  }
  // Written directly rather than by BM_SETSTYLE, whose handling in ButtonProc would take
  // BS_OWNERDRAW for "not the default" and clear is_default.
  SetWindowLongW(button, GWL_STYLE, (style & ~BS_TYPEMASK) | BS_OWNERDRAW);
  InvalidateRect(button, nullptr, FALSE);
}

void UnskinPushButtonsOf(HWND parent) {
  // Walks the direct children; buttons inside nested child windows keep their skin.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    ButtonState* state = ButtonStateOf(child);
    if (!state) continue;
    // Copied out before the state is deleted, because it decides between the two push-button
    // styles restored below.
    const bool is_default = state->is_default;
    RemoveWindowSubclass(child, ButtonProc, kButtonSubclassId);
    delete state;
    const LONG style = GetWindowLongW(child, GWL_STYLE) & ~BS_TYPEMASK;
    SetWindowLongW(child, GWL_STYLE, style | (is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
    InvalidateRect(child, nullptr, TRUE);
  }
  RemoveWindowSubclass(parent, ButtonParentProc, kButtonParentSubclassId);
}

bool HasSkinnedPushButton(HWND button) { return ButtonStateOf(button) != nullptr; }

void SkinPushButtonsOf(HWND parent, const SkinLook& look) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const LONG type = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
    // Buttons that are already skinned are BS_OWNERDRAW by now and are passed over.
    if (IsButtonClass(child) && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)) {
      SkinPushButton(child, look);
    }
  }
}

void SkinGroupBox(HWND box, const SkinLook& look) {
  if (!IsButtonClass(box) || (GetWindowLongW(box, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX) {
    throw std::runtime_error("Only a group box can wear the skin's group-box look");
  }
  DWORD_PTR existing = 0;
  // A box that is already skinned keeps the look it was first given.
  if (GetWindowSubclass(box, GroupBoxProc, kGroupBoxSubclassId, &existing)) return;
  auto* state = new GroupBoxState{look};
  if (!SetWindowSubclass(box, GroupBoxProc, kGroupBoxSubclassId,
                         reinterpret_cast<DWORD_PTR>(state))) {
    delete state;
    throw std::runtime_error("The group box cannot be subclassed for the skin");
  }
  InvalidateRect(box, nullptr, TRUE);
}

void UnskinGroupBox(HWND box) {
  DWORD_PTR data = 0;
  if (!GetWindowSubclass(box, GroupBoxProc, kGroupBoxSubclassId, &data)) return;
  RemoveWindowSubclass(box, GroupBoxProc, kGroupBoxSubclassId);
  delete reinterpret_cast<GroupBoxState*>(data);
  InvalidateRect(box, nullptr, TRUE);
}

bool HasSkinnedGroupBox(HWND box) {
  DWORD_PTR data = 0;
  return GetWindowSubclass(box, GroupBoxProc, kGroupBoxSubclassId, &data) != FALSE;
}

// Measures with the font the painting uses, so that the gap in the top line fits the caption.
GroupBoxGeometry GroupBoxLayout(HWND box, const SkinLook&) {
  RECT client{};
  GetClientRect(box, &client);
  const std::wstring text = WindowText(box);
  HDC dc = GetDC(box);
  HGDIOBJ old = SelectObject(dc, FontOf(box));
  SIZE extent{0, 0};
  TEXTMETRICW metrics{};
  // Asked for even without a caption, since the frame's top depends on the font's height and not
  // on the text.
  GetTextMetricsW(dc, &metrics);
  if (!text.empty())
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  const DpiScale scale = DpiScale::OfScreen();
  const int text_height = metrics.tmHeight;
  GroupBoxGeometry g{};
  // The top line runs through the middle of the caption's glyphs.
  g.frame = {0, vs::GroupBoxFrameTop(metrics.tmHeight - metrics.tmInternalLeading), client.right,
             client.bottom};
  const int left = scale.Px(vs::kGroupCaptionLeft);
  // With a left inset of 8, a text 50 wide and a font 16 high, the caption is 8, 0, 58, 16.
  // Without text its left and right edges meet and it has no width.
  g.caption = {left, 0, text.empty() ? left : left + extent.cx, text_height};
  return g;
}

}  // namespace verbolo::win32::skin
