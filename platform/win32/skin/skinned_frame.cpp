/*
 * Replaces a window's system frame with the skin's by subclassing the window. The subclass
 * procedure cuts the client area out of the window, answers hit tests, paints the title bar and
 * border, and turns presses on the bar into button tracking, the skin's menu or system commands. A
 * heap-allocated state, held as the subclass's reference data, carries the scale, the active flag,
 * the button tracker and the last window shape. Painting, hit testing and the public geometry
 * share one device-pixel layout, so what is drawn is what can be clicked. Attaching and detaching
 * keep the client size.
 */
#include "platform/win32/skin/skinned_frame.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/common/skin/skin_cells.h"
#include "platform/common/skin/title_bar_input.h"
#include "platform/common/skin/window_shape.h"
#include "platform/win32/skin/skin_window_menu.h"

namespace verbolo::win32::skin {

namespace {

namespace vs = verbolo::skin;
using vs::FramePart;
using vs::TitleBarAction;
using vs::TitleBarGesture;
using vs::TitleBarLayout;
using vs::TitleBarPart;
using vs::WindowCommand;

constexpr UINT_PTR kFrameSubclassId = 0x56534b46;  // "VSKF"
// The message the taskbar sends for a window's menu (Windows 7 and later).
constexpr UINT kPopupSystemMenu = 0x0313;

// Made by AttachSkinnedFrame and deleted on WM_NCDESTROY or by DetachSkinnedFrame. It refers to
// the look without owning it, so the look must live at least as long.
struct FrameState {
  FrameState(const SkinLook& l, const FrameStyle& st, DpiScale sc, LONG original)
      : look(l), style(st), scale(sc), original_style(original) {}
  const SkinLook& look;
  FrameStyle style;
  DpiScale scale;
  // The style before the skin changed it, put back by DetachSkinnedFrame.
  LONG original_style;
  bool active = false;
  vs::TitleButtonTracker buttons;
  bool tracking_leave = false;  // a WM_NCMOUSELEAVE is asked for
  // Size and maximised state that the window region was last made for; -1 matches no real size and
  // forces a new region.
  int shaped_width = -1, shaped_height = -1;
  bool shaped_maximized = false;
};

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                           DWORD_PTR data);

// Null when the window does not wear the frame. The pointer is good until the window is destroyed
// or detached.
FrameState* StateOf(HWND window) {
  DWORD_PTR data = 0;
  if (!GetWindowSubclass(window, FrameProc, kFrameSubclassId, &data)) return nullptr;
  return reinterpret_cast<FrameState*>(data);
}

SIZE WindowSize(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

bool MaximizedOrMinimized(HWND window) { return IsZoomed(window) || IsIconic(window); }

// Prefers the window's own small icon, then its class's, then the big ones in the same order. The
// icon stays the property of the window or class and is not destroyed here.
HICON WindowIcon(HWND window) {
  auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM));
  if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON));
  return icon;
}

// The frame's measures in device pixels: the title bar's height and the border around the
// client area.
int TitleHeight(const FrameState& s) { return s.scale.Px(s.look.Metrics().title_bar_height); }
int Border(const FrameState& s) { return s.scale.Px(s.look.Metrics().border); }

// Must agree with the WM_NCCALCSIZE handling in FrameProc. With a border of 4 and a title bar of
// 30, a window of 400 by 300 has its client area at 4, 30 with a size of 392 by 266. A window
// smaller than its frame gets a size of 0, not a negative one.
Rect ClientRectOf(const FrameState& s, SIZE size) {
  const int b = Border(s), top = TitleHeight(s);
  return {b, top, std::max(0, int(size.cx) - 2 * b), std::max(0, int(size.cy) - top - b)};
}

TitleBarLayout LayoutOf(HWND window, const FrameState& s, SIZE size) {
  const bool icon = s.style.shows_icon && WindowIcon(window) != nullptr;
  return TitleBarLayout(s.look.Metrics(), s.style.buttons, icon, s.scale.Logical(size.cx));
}

// The title bar in device pixels. Parts anchored at the bar's left end keep their distance from
// it, scaled; the buttons and the right end keep theirs from the right end. Each part keeps its
// own scaled size, so every button is as large as every other at any resolution.
struct DeviceTitleBar {
  bool shows_icon = false;
  Rect left, middle, right, icon, caption_clip;
  std::vector<std::pair<TitleBarPart, Rect>> buttons;
  std::optional<Rect> Button(TitleBarPart part) const {
    for (const auto& [p, r] : buttons) {
      if (p == part) return r;
    }
    return std::nullopt;
  }
};

// Lays the bar out in logical units and converts each part from the end it is anchored to, so
// rounding of the whole width cannot shift the buttons away from the right edge.
DeviceTitleBar DeviceTitleBarOf(HWND window, const FrameState& s, SIZE size) {
  const DpiScale& scale = s.scale;
  const int logical_width = scale.Logical(size.cx);
  const TitleBarLayout layout(s.look.Metrics(), s.style.buttons,
                              s.style.shows_icon && WindowIcon(window) != nullptr, logical_width);
  auto from_left = [&](const Rect& r) {
    return Rect{scale.Px(r.x), scale.Px(r.y), scale.Px(r.width), scale.Px(r.height)};
  };
  auto from_right = [&](const Rect& r) {
    // At a scale of 2, a window 800 wide is 400 logical. A part ending at 395 lies 5 from the
    // right end, so it ends at 800 - 10 = 790; if it is 20 wide it starts at 750.
    const int right = size.cx - scale.Px(logical_width - r.right());
    return Rect{right - scale.Px(r.width), scale.Px(r.y), scale.Px(r.width), scale.Px(r.height)};
  };
  DeviceTitleBar bar;
  bar.shows_icon = layout.ShowsIcon();
  const vs::TitleBarPieces pieces = layout.Pieces();
  bar.left = from_left(pieces.left);
  bar.right = from_right(pieces.right);
  // Spans the gap between the converted ends instead of being scaled itself, so rounding leaves
  // neither a gap nor an overlap.
  bar.middle = {bar.left.right(), 0, std::max(0, bar.right.x - bar.left.right()),
                scale.Px(pieces.middle.height)};
  bar.icon = from_left(layout.IconRect());
  const Rect clip = layout.CaptionClip();
  const int clip_left = scale.Px(clip.x);
  // The left edge is anchored to the left end and the right edge to the right end, so the clip
  // takes up what rounding leaves over.
  bar.caption_clip = {clip_left, scale.Px(clip.y),
                      std::max(0, from_right(clip).right() - clip_left), scale.Px(clip.height)};
  for (TitleBarPart button : layout.Buttons()) {
    bar.buttons.emplace_back(button, from_right(*layout.ButtonRect(button)));
  }
  return bar;
}

// A maximised or minimised window keeps WS_THICKFRAME in its style, so the state has to be tested
// as well.
bool Resizable(HWND window) {
  return (GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME) && !MaximizedOrMinimized(window);
}

POINT WindowPointOf(HWND window, LPARAM screen_point) {
  RECT r{};
  // The GET_X_LPARAM macros keep the sign, which matters on a monitor left of the primary one: x
  // -100 in a window whose left edge is -300 gives 200.
  GetWindowRect(window, &r);
  return {GET_X_LPARAM(screen_point) - r.left, GET_Y_LPARAM(screen_point) - r.top};
}

// The title-bar part under a point of the window, or nothing below the bar.
std::optional<TitleBarPart> TitlePartAt(HWND window, const FrameState& s, POINT p) {
  if (p.y < 0 || p.y >= TitleHeight(s)) return std::nullopt;
  const DeviceTitleBar bar = DeviceTitleBarOf(window, s, WindowSize(window));
  // Buttons are tested before the icon, and whatever is left of the bar counts as caption.
  for (const auto& [part, r] : bar.buttons) {
    if (r.Contains(p.x, p.y)) return part;
  }
  if (bar.shows_icon && bar.icon.Contains(p.x, p.y)) return TitleBarPart::Icon;
  return TitleBarPart::Caption;
}

// The title bar is answered first and in full, so the frame test below sees just points under the
// bar and no resizing edge runs along the top.
LRESULT HitTestCode(HWND window, const FrameState& s, POINT p) {
  const SIZE size = WindowSize(window);
  if (p.x < 0 || p.y < 0 || p.x >= size.cx || p.y >= size.cy) return HTNOWHERE;
  if (const auto part = TitlePartAt(window, s, p)) {
    switch (*part) {
      case TitleBarPart::Caption:
        return HTCAPTION;
      case TitleBarPart::Icon:
        return HTSYSMENU;
      case TitleBarPart::MinimizeButton:
        return HTMINBUTTON;
      case TitleBarPart::MaximizeButton:
        return HTMAXBUTTON;
      case TitleBarPart::CloseButton:
        return HTCLOSE;
    }
  }
  // Tested in device pixels against the rectangle the client area really has; the logical test
  // after it could round a point at the edge to the wrong side.
  if (ClientRectOf(s, size).Contains(p.x, p.y)) return HTCLIENT;
  const vs::WindowFrame frame(s.look.Metrics(), s.scale.Logical(size.cx),
                              s.scale.Logical(size.cy));
  switch (frame.HitTest(s.scale.LogicalPoint(p.x), s.scale.LogicalPoint(p.y),
                        Resizable(window))) {
    case FramePart::Left:
      return HTLEFT;
    case FramePart::Right:
      return HTRIGHT;
    case FramePart::Bottom:
      return HTBOTTOM;
    case FramePart::BottomLeft:
      return HTBOTTOMLEFT;
    case FramePart::BottomRight:
      return HTBOTTOMRIGHT;
    case FramePart::Client:
      return HTCLIENT;
    default:
      return HTBORDER;
  }
}

void DrawTitleBar(HDC dc, HWND window, const FrameState& s, SIZE size) {
  const SkinLook& look = s.look;
  const DpiScale& scale = s.scale;
  const DeviceTitleBar bar = DeviceTitleBarOf(window, s, size);
  // The middle is drawn before the two ends, then the icon, caption and buttons go on top.
  look.DrawImage(dc, vs::kTitleBarMiddle.entry, 0, bar.middle, vs::kTitleBarMiddle.kept, scale);
  look.DrawImage(dc, "TitleBarLeftImage", 0, bar.left, {}, scale);
  look.DrawImage(dc, "TitleBarRightImage", 0, bar.right, {}, scale);
  if (bar.shows_icon) {
    const Rect& r = bar.icon;
    DrawIconEx(dc, r.x, r.y, WindowIcon(window), r.width, r.height, 0, nullptr, DI_NORMAL);
  }

  const std::wstring text = WindowText(window);
  HGDIOBJ old_font = SelectObject(dc, look.CaptionFont());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const Rect& clip = bar.caption_clip;
  const TitleBarLayout layout = LayoutOf(window, s, size);
  // The layout works in logical units, so the font's height is converted for it and the answer
  // converted back.
  const int top = scale.Px(layout.CaptionTop(scale.Logical(metrics.tmHeight)));
  SetTextColor(dc, look.CaptionColor(s.active));
  SetBkMode(dc, TRANSPARENT);
  const RECT clip_rect = ToRECT(clip);
  // A caption wider than its clip is cut off at the edge, without an ellipsis.
  ExtTextOutW(dc, clip.x, top, ETO_CLIPPED, &clip_rect, text.c_str(),
              static_cast<UINT>(text.size()), nullptr);
  SelectObject(dc, old_font);

  const bool maximized_or_minimized = MaximizedOrMinimized(window);
  for (const auto& [button, r] : bar.buttons) {
    // The cell depends both on which face the button shows for the window's state and on whether
    // it is hot or pressed.
    const int cell = vs::TitleButtonCell(vs::TitleButtonFace(button, maximized_or_minimized),
                                         s.buttons.StateOf(button));
    look.DrawImage(dc, "TitleBarButtonImage", cell, r, {}, scale);
  }
}

void PaintFrameNow(HWND window, const FrameState& s);

// Painting is called from the window procedure, which an exception must not leave, so failures are
// reported here.
void PaintFrame(HWND window, const FrameState& s) {
  try {
    PaintFrameNow(window, s);
  } catch (const std::exception& error) {
    ReportDrawingFailure("A window's frame", error);
  }
}

void PaintFrameNow(HWND window, const FrameState& s) {
  if (IsIconic(window)) return;
  const SIZE size = WindowSize(window);
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  // Releases the device context on every way out, including an exception from the drawing.
  struct ReleaseAfter {
    HWND window;
    HDC dc;
    ~ReleaseAfter() { ReleaseDC(window, dc); }
  } release{window, dc};
  // Window coordinates suit this context, since GetWindowDC puts the origin at the window's corner
  // and not the client area's.
  const Rect client = ClientRectOf(s, size);
  // Nothing of the frame is drawn over the client area, which the window paints itself.
  ExcludeClipRect(dc, client.x, client.y, client.right(), client.bottom());
  {
    BufferedPaint buffer(dc, {0, 0, size.cx, size.cy});
    HDC memory = buffer.Dc();
    // Two widths are in play: the whole border is filled with the form colour, and a thinner line
    // of the border colour runs along its outer edge.
    const int top = TitleHeight(s), line = s.scale.Px(s.look.Metrics().border_line);
    FillColor(memory, {0, top, size.cx, size.cy - top}, ToColorRef(s.look.Palette().form_background));
    const COLORREF border = ToColorRef(s.look.Palette().form_border);
    FillColor(memory, {0, top, line, size.cy - top}, border);
    FillColor(memory, {size.cx - line, top, line, size.cy - top}, border);
    FillColor(memory, {0, size.cy - line, size.cx, line}, border);
    DrawTitleBar(memory, window, s, size);
  }
}

// The rounded top corners; a maximised window fills its screen and keeps its corners square.
void UpdateShape(HWND window, FrameState& s) {
  const SIZE size = WindowSize(window);
  const bool maximized = IsZoomed(window);
  // Nothing is done when the region would come out the same. A minimised window keeps the record
  // of its last shape for when it returns.
  if (IsIconic(window) ||
      (size.cx == s.shaped_width && size.cy == s.shaped_height && maximized == s.shaped_maximized)) {
    return;
  }
  // Recorded before SetWindowRgn, which sends WM_WINDOWPOSCHANGED and so calls this function
  // again; the nested call then finds nothing changed and returns.
  s.shaped_width = size.cx;
  s.shaped_height = size.cy;
  s.shaped_maximized = maximized;
  if (maximized) {
    SetWindowRgn(window, nullptr, TRUE);
    return;
  }
  const vs::SkinMetrics& m = s.look.Metrics();
  // Starts as an empty region to which the pieces are added one by one.
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  // Rounded at the device with the scaled diameter, so the curve is as smooth at any resolution.
  for (const Rect& piece : vs::WindowShape(size.cx, size.cy, s.scale.Px(m.top_corner_diameter),
                                           s.scale.Px(m.bottom_corner_diameter))) {
    HRGN part = CreateRectRgn(piece.x, piece.y, piece.right(), piece.bottom());
    CombineRgn(shape, shape, part, RGN_OR);
    DeleteObject(part);
  }
  // The system owns the region from here on.
  if (!SetWindowRgn(window, shape, TRUE)) DeleteObject(shape);
}

// Sends the commands as WM_SYSCOMMAND, so that the window's own handling of minimising or closing
// still runs. SendMessageW returns after that handling, when the window may already be destroyed.
void RunCommand(HWND window, const FrameState& s, WindowCommand command) {
  switch (command) {
    case WindowCommand::Minimize:
      SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    case WindowCommand::Maximize:
      SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
      break;
    case WindowCommand::Restore:
      SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
      break;
    case WindowCommand::Close:
      if (s.style.kind == vs::SkinnedKind::Dialog) {
        // A dialog box's close is its Cancel, as the system's close button of a dialog is.
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
      } else {
        SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      break;
  }
}

// Opens the menu and runs what was chosen. The state may be gone afterwards (a closed window).
void OpenMenu(HWND window, FrameState& s, POINT at) {
  const auto command = TrackWindowMenu(s.look.WindowMenu(), window, s.look.MenuCaptions(),
                                       s.style.buttons, at);
  if (command && IsWindow(window)) RunCommand(window, s, *command);
}

POINT ClientOrigin(HWND window) {
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return origin;
}

// The icon opens the menu at once. A second press on the icon within the double-click time of
// the first closes the menu and stays in the queue: that is a double click on the icon, which
// closes the window.
void OpenMenuFromIcon(HWND window, FrameState& s, DWORD press_time) {
  const auto command = TrackWindowMenu(s.look.WindowMenu(), window, s.look.MenuCaptions(),
                                       s.style.buttons, ClientOrigin(window));
  // The menu runs a message loop of its own in which the window can be destroyed, and FrameProc
  // deletes the state with it. The state must not be touched before this test.
  if (!IsWindow(window)) return;
  if (command) {
    RunCommand(window, s, *command);
    return;
  }
  MSG press;
  // The second press may wait in the queue as either message, so both are looked for, at first
  // without removing them.
  for (UINT kind : {WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}) {
    if (!PeekMessageW(&press, window, kind, kind, PM_NOREMOVE)) continue;
    // Unsigned subtraction survives the wrap of the tick count: a first press at 0xFFFFFF00 and a
    // second at 0x00000064 are 356 ms apart. A press that is too late or off the icon stays queued
    // and is handled as an ordinary one.
    if (press.time - press_time > GetDoubleClickTime() ||
        TitlePartAt(window, s, WindowPointOf(window, press.lParam)) != TitleBarPart::Icon) {
      return;
    }
    // Taken out of the queue so that it does not open the menu again.
    PeekMessageW(&press, window, kind, kind, PM_REMOVE);
    const TitleBarAction action = vs::TitleBarActionFor(
        TitleBarPart::Icon, TitleBarGesture::LeftDoubleClick, s.style.buttons,
        MaximizedOrMinimized(window));
    if (const auto close = vs::CommandOf(action)) RunCommand(window, s, *close);
    return;
  }
}

// A left press or double click on the title bar; false when the system is to handle it.
bool OnTitleBarPress(HWND window, FrameState& s, TitleBarGesture gesture, LPARAM screen_point) {
  const auto part = TitlePartAt(window, s, WindowPointOf(window, screen_point));
  if (!part) return false;
  const TitleBarAction action =
      vs::TitleBarActionFor(*part, gesture, s.style.buttons, MaximizedOrMinimized(window));
  switch (action) {
    case TitleBarAction::PressButton:
      // The capture brings the moves and the release here as client messages even when the pointer
      // leaves the button, which WM_MOUSEMOVE and WM_LBUTTONUP in FrameProc rely on.
      s.buttons.Press(*part);
      SetCapture(window);
      PaintFrame(window, s);
      return true;
    case TitleBarAction::DragWindow:
      return false;  // the system's own move, with snapping
    case TitleBarAction::OpenWindowMenuAtClientArea:
      // The time of the press is read before the menu opens, because the menu's loop fetches later
      // messages and changes what GetMessageTime returns.
      OpenMenuFromIcon(window, s, static_cast<DWORD>(GetMessageTime()));
      return true;
    case TitleBarAction::OpenWindowMenuAtPointer:
      OpenMenu(window, s, {GET_X_LPARAM(screen_point), GET_Y_LPARAM(screen_point)});
      return true;
    case TitleBarAction::Nothing:
      return true;  // the system would maximise on a double click: the skin says not
    default:
      if (const auto command = vs::CommandOf(action)) RunCommand(window, s, *command);
      return true;
  }
}

// Asks for the pointer's position because captured mouse messages give client coordinates. Caption
// stands for "on no button", including points off the bar.
TitleBarPart PartUnderPointer(HWND window, const FrameState& s) {
  POINT pointer{};
  GetCursorPos(&pointer);
  // Packing into an LPARAM keeps 16 bits per coordinate, and WindowPointOf reads them as signed:
  // -5 is stored as 0xFFFB and comes back as -5.
  return TitlePartAt(window, s, WindowPointOf(window, MAKELPARAM(pointer.x, pointer.y)))
      .value_or(TitleBarPart::Caption);
}

// Calls the system's handler with the window hidden from painting, for messages whose default
// handling paints the system's caption straight on the screen (a new text or icon).
LRESULT DefaultWithoutPainting(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  if (!(style & WS_VISIBLE)) return DefSubclassProc(window, message, wparam, lparam);
  SetWindowLongW(window, GWL_STYLE, style & ~WS_VISIBLE);
  const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
  // The style is read again instead of restoring the old value, so that other bits changed by the
  // handler are kept.
  SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | WS_VISIBLE);
  return result;
}

// Resizes the window so that its client area gets the given size, with the skin's frame if a state
// is passed and the system's frame if it is null. With a border of 4 and a title bar of 30, a
// client area of 392 by 266 needs a window of 400 by 300.
void SetClientSizeKept(HWND window, SIZE client_size, const FrameState* s) {
  RECT r{};
  GetWindowRect(window, &r);
  int width = client_size.cx, height = client_size.cy;
  if (s) {
    width += 2 * Border(*s);
    height += TitleHeight(*s) + Border(*s);
  } else {
    RECT outer{0, 0, client_size.cx, client_size.cy};
    AdjustWindowRectEx(&outer, GetWindowLongW(window, GWL_STYLE), FALSE,
                       GetWindowLongW(window, GWL_EXSTYLE));
    width = outer.right - outer.left;
    height = outer.bottom - outer.top;
  }
  // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE even when the size stays the same, so the
  // new frame takes effect.
  SetWindowPos(window, nullptr, 0, 0, width, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                           DWORD_PTR data) {
  FrameState& s = *reinterpret_cast<FrameState*>(data);
  LRESULT menu_result = 0;
  // Asked before the switch, because the shared menu sends its owner-drawing and key messages to
  // the window it is open for. Messages about other items fall through.
  if ((message == WM_MEASUREITEM || message == WM_DRAWITEM || message == WM_MENUCHAR) &&
      HandleWindowMenuMessage(s.look.WindowMenu(), s.look.Palette(), s.look.MenuFont(), message,
                              wparam, lparam, menu_result)) {
    return menu_result;
  }
  switch (message) {
    case WM_NCCALCSIZE: {
      // The proposed window rectangle becomes the client area by taking off the skin's frame.
      RECT& r = *reinterpret_cast<RECT*>(lparam);  // rgrc[0] when wparam is TRUE
      if (IsIconic(window)) return DefSubclassProc(window, message, wparam, lparam);
      r.left += Border(s);
      r.right -= Border(s);
      r.top += TitleHeight(s);
      r.bottom -= Border(s);
      // A rectangle smaller than the frame would turn inside out; it is collapsed to zero size
      // instead.
      r.right = std::max(r.right, r.left);
      r.bottom = std::max(r.bottom, r.top);
      return 0;
    }
    case WM_NCHITTEST:
      return HitTestCode(window, s, WindowPointOf(window, lparam));
    case WM_NCPAINT:
      PaintFrame(window, s);
      // The default handler is left out on purpose: it would paint the system's frame over the
      // skin's.
      return 0;
    case WM_NCACTIVATE: {
      s.active = wparam != FALSE;
      // -1 keeps the system from painting its own caption, and it still notes the state.
      DefSubclassProc(window, message, wparam, -1);
      PaintFrame(window, s);
      // TRUE lets the change of activation go ahead when the window is being deactivated.
      return TRUE;
    }
    case WM_SETTEXT:
    case WM_SETICON: {
      const LRESULT result = DefaultWithoutPainting(window, message, wparam, lparam);
      PaintFrame(window, s);
      return result;
    }
    case WM_NCLBUTTONDOWN:
      if (OnTitleBarPress(window, s, TitleBarGesture::LeftPress, lparam)) return 0;
      break;
    case WM_NCLBUTTONDBLCLK:
      if (OnTitleBarPress(window, s, TitleBarGesture::LeftDoubleClick, lparam)) return 0;
      break;
    case WM_NCLBUTTONUP:
      // The press was handled by the skin, so the release over the bar must not reach the system
      // either.
      if (TitlePartAt(window, s, WindowPointOf(window, lparam))) return 0;
      break;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK: {
      const auto part = TitlePartAt(window, s, WindowPointOf(window, lparam));
      if (!part) break;
      OnTitleBarPress(window, s, TitleBarGesture::RightPress, lparam);
      return 0;
    }
    case WM_NCRBUTTONUP:
      // The system would open its own menu from the release.
      if (TitlePartAt(window, s, WindowPointOf(window, lparam))) return 0;
      break;
    case WM_CONTEXTMENU:
      // A context menu asked for from the keyboard has -1 as its position and passes on, as do
      // requests from child windows.
      if (reinterpret_cast<HWND>(wparam) == window && lparam != -1 &&
          TitlePartAt(window, s, WindowPointOf(window, lparam))) {
        return 0;
      }
      break;
    case WM_NCMOUSEMOVE: {
      if (!s.tracking_leave) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_NONCLIENT, window, 0};
        // One request yields one WM_NCMOUSELEAVE, which clears the flag so that the next move
        // orders it again.
        s.tracking_leave = TrackMouseEvent(&track) != FALSE;
      }
      const auto part = TitlePartAt(window, s, WindowPointOf(window, lparam));
      // Repaints when the tracker reports a change, not on each move. Caption is passed for a
      // point below the bar, where no button is hot.
      if (s.buttons.MoveTo(part.value_or(TitleBarPart::Caption))) PaintFrame(window, s);
      if (part && vs::IsButton(*part)) return 0;
      break;
    }
    case WM_NCMOUSELEAVE:
      s.tracking_leave = false;
      // Leaving for the client area while a button is held keeps it tracked by the capture.
      if (!s.buttons.Pressed() && s.buttons.Leave()) PaintFrame(window, s);
      break;
    case WM_MOUSEMOVE:
      if (s.buttons.Pressed()) {
        if (s.buttons.MoveTo(PartUnderPointer(window, s))) PaintFrame(window, s);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (s.buttons.Pressed()) {
        // Release comes before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that case
        // would otherwise cancel the press as if the capture had been lost.
        const auto clicked = s.buttons.Release(PartUnderPointer(window, s));
        ReleaseCapture();
        PaintFrame(window, s);
        if (clicked) {
          // Runs last because closing can destroy the window and its state with it.
          RunCommand(window, s, vs::ButtonCommand(*clicked, MaximizedOrMinimized(window)));
        }
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      if (s.buttons.Pressed()) {
        // The capture was taken away in mid-press. Releasing over the caption, which is no button,
        // ends the press, and the result is dropped so that no command runs.
        s.buttons.Release(TitleBarPart::Caption);
        s.buttons.MoveTo(PartUnderPointer(window, s));
        PaintFrame(window, s);
      }
      break;
    case WM_SYSCOMMAND:
      // Alt+Space asks for the window menu; the system has none to show.
      if ((wparam & 0xFFF0) == SC_KEYMENU && lparam == VK_SPACE) {
        OpenMenu(window, s, ClientOrigin(window));
        return 0;
      }
      if ((wparam & 0xFFF0) == SC_MOUSEMENU) return 0;
      break;
    case kPopupSystemMenu:
      OpenMenu(window, s, {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_GETMINMAXINFO: {
      // The default handling goes first and the minimum size is written over its result; the other
      // limits stay as it left them.
      DefSubclassProc(window, message, wparam, lparam);
      auto& info = *reinterpret_cast<MINMAXINFO*>(lparam);
      const vs::FrameSize minimum = vs::MinimumWindowSize(s.look.Metrics());
      info.ptMinTrackSize = {s.scale.Px(minimum.width), s.scale.Px(minimum.height)};
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
      // The shape follows the size after the move is complete, so every resize, maximise and
      // restore passes through here.
      UpdateShape(window, s);
      return result;
    }
    case WM_DPICHANGED: {
      s.scale = DpiScale(HIWORD(wparam));
      // The corner diameters scale too, so the region must be made anew even if the size happens
      // to stay the same. The SetWindowPos below then leads to UpdateShape.
      s.shaped_width = -1;
      const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested.left, suggested.top,
                   suggested.right - suggested.left, suggested.bottom - suggested.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      return 0;
    }
    case WM_CTLCOLORDLG:
      // The brush belongs to the look; the system uses it to erase the background and does not
      // free it.
      if (s.style.kind == vs::SkinnedKind::Dialog) return reinterpret_cast<LRESULT>(s.look.FormBrush());
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (s.style.kind == vs::SkinnedKind::Dialog) {
        // The dialog's texts and buttons stand on the form colour.
        const HDC dc = reinterpret_cast<HDC>(wparam);
        SetBkColor(dc, ToColorRef(s.look.Palette().form_background));
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(s.look.FormBrush());
      }
      break;
    case WM_NCDESTROY: {
      // The state is gone after these two lines, so the message is passed on here with the plain
      // arguments.
      RemoveWindowSubclass(window, FrameProc, kFrameSubclassId);
      delete &s;
      return DefSubclassProc(window, message, wparam, lparam);
    }
    default:
      break;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

RECT RectOfOptional(const std::optional<Rect>& r) { return r ? ToRECT(*r) : RECT{0, 0, 0, 0}; }

}  // namespace

void AttachSkinnedFrame(HWND window, const FrameStyle& style, const SkinLook& look) {
  // SetWindowSubclass does not work across threads, so a window of another thread is refused
  // before anything is changed.
  if (!IsWindow(window) || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
    throw std::runtime_error("Only a window of this thread can wear the skin's frame");
  }
  // A second call changes nothing: the frame keeps the style and look it was first given.
  if (HasSkinnedFrame(window)) return;
  // Measured while the old frame is still on, because the window is resized below to keep this
  // client size.
  RECT client{};
  GetClientRect(window, &client);
  const LONG original = GetWindowLongW(window, GWL_STYLE);
  auto* state = new FrameState(look, style, DpiScale::OfScreen(), original);
  state->active = GetActiveWindow() == window;
  if (!SetWindowSubclass(window, FrameProc, kFrameSubclassId, reinterpret_cast<DWORD_PTR>(state))) {
    delete state;
    throw std::runtime_error("The window's procedure cannot be subclassed for the skin");
  }
  // No system menu: the system then draws no caption buttons and offers no menu of its own;
  // the skin's bar and menu stand in for them. The maximise box follows the skin's buttons.
  LONG skinned = original & ~WS_SYSMENU;
  if (!style.buttons.maximize) skinned &= ~WS_MAXIMIZEBOX;
  if (style.buttons.minimize) skinned |= WS_MINIMIZEBOX;
  SetWindowLongW(window, GWL_STYLE, skinned);
  // Needs the subclass in place, since the resulting WM_NCCALCSIZE must be answered by FrameProc
  // with the skin's measures.
  SetClientSizeKept(window, {client.right, client.bottom}, state);
  UpdateShape(window, *state);
  RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

bool HasSkinnedFrame(HWND window) { return StateOf(window) != nullptr; }

void DetachSkinnedFrame(HWND window) {
  FrameState* state = StateOf(window);
  if (!state) return;
  // Done while FrameProc is still attached, so that its WM_CAPTURECHANGED case can end a press in
  // progress.
  if (GetCapture() == window) ReleaseCapture();
  RECT client{};
  GetClientRect(window, &client);
  // Copied out before the state is deleted.
  const LONG original = state->original_style;
  RemoveWindowSubclass(window, FrameProc, kFrameSubclassId);
  delete state;
  SetWindowRgn(window, nullptr, FALSE);
  // Visibility is taken from the window as it is now and the other bits from the time of
  // attaching, so a window shown since then stays shown.
  SetWindowLongW(window, GWL_STYLE,
                 (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) | (original & ~WS_VISIBLE));
  // Null selects the system's frame. The style has to be restored first, because
  // AdjustWindowRectEx works from it.
  SetClientSizeKept(window, {client.right, client.bottom}, nullptr);
  RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

FrameGeometry SkinnedFrameGeometry(HWND window) {
  const FrameState* s = StateOf(window);
  if (!s) throw std::invalid_argument("The window does not wear the skin's frame");
  const SIZE size = WindowSize(window);
  const DeviceTitleBar bar = DeviceTitleBarOf(window, *s, size);
  FrameGeometry g{};
  g.title_bar = {0, 0, size.cx, TitleHeight(*s)};
  g.client = ToRECT(ClientRectOf(*s, size));
  g.shows_icon = bar.shows_icon;
  g.icon = ToRECT(bar.icon);
  // A button the style does not have gives an empty rectangle at 0, 0.
  g.minimize_button = RectOfOptional(bar.Button(TitleBarPart::MinimizeButton));
  g.maximize_button = RectOfOptional(bar.Button(TitleBarPart::MaximizeButton));
  g.close_button = RectOfOptional(bar.Button(TitleBarPart::CloseButton));
  return g;
}

// Opens the menu at a screen point and returns once it is closed and the chosen command has run,
// after which the window may no longer exist.
void OpenSkinnedWindowMenu(HWND window, POINT at) {
  FrameState* s = StateOf(window);
  if (!s) throw std::invalid_argument("The window does not wear the skin's frame");
  OpenMenu(window, *s, at);
}

}  // namespace verbolo::win32::skin
