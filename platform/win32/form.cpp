/*
 * Builds a form's top-level window and answers its messages. The constructor makes the peer, then
 * the brush and font, then the window, and last the layout scale, which needs that font for
 * measuring. A control that fills the form gets its window and size in Adopt, as it joins.
 * WindowProc offers each message to ContainerMessage first, then deals with closing, activation,
 * minimising and showing. Between activations the peer remembers which inner window had the focus.
 */
#include "platform/form.h"

#include <stdexcept>

#include "platform/application.h"
#include "platform/win32/application_window.h"
#include "platform/win32/browser/wide_text.h"
#include "platform/win32/display_resolution.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/window_classes.h"

using verbolo::win32::Widen;

namespace {
constexpr wchar_t kFormClass[] = L"VerboloForm";

DWORD FrameStyle(const verbolo::FormProperties& properties) {
  // WS_CLIPCHILDREN keeps the form's background painting off the windows inside it.
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
  if (properties.HasSystemMenu) style |= WS_SYSMENU;
  if (properties.HasMinimizeButton) style |= WS_MINIMIZEBOX;
  if (properties.HasMaximizeButton) style |= WS_MAXIMIZEBOX;
  if (properties.Sizeable) style |= WS_THICKFRAME;
  return style;
}

HICON LoadProgramIcon(int size_metric) {
  const int size = GetSystemMetrics(size_metric);
  // LR_SHARED leaves the icon to the system, so nobody here destroys it.
  return static_cast<HICON>(LoadImageW(verbolo::win32::ModuleInstance(), L"MAINICON", IMAGE_ICON,
                                       size, size, LR_DEFAULTCOLOR | LR_SHARED));
}
}  // namespace

namespace verbolo::win32 {
// Searches depth first: a child that is a tab stop wins over anything inside it, and a hidden or
// disabled child is skipped with all it holds. Null when nothing qualifies.
HWND FirstTabStop(HWND parent) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child) || !IsWindowEnabled(child)) continue;
    if (GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) return child;
    if (HWND inner = FirstTabStop(child)) return inner;
  }
  return nullptr;
}
}  // namespace verbolo::win32

TForm::Peer::~Peer() {
  if (look.font) DeleteObject(look.font);
  if (look.background) DeleteObject(look.background);
}

void TForm::Peer::Create(const verbolo::FormProperties& properties, int font_pixel_height) {
  look.background_color = RGB(properties.Color.red, properties.Color.green, properties.Color.blue);
  look.background = CreateSolidBrush(look.background_color);
  // A negative height asks for the height of the characters rather than of the whole line cell, so
  // 13 is passed as -13.
  look.font = CreateFontW(-font_pixel_height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                          Widen(properties.FontName).c_str());
  if (!look.font) throw std::runtime_error("Cannot create the window's font");
  // The look must be in place before Attach, which sends the font to the window.
  SetLook(&look);
  // The application window owns every form: it carries the taskbar button.
  HWND window = verbolo::win32::CreatePeerWindow(
      *this, kFormClass, 0, FrameStyle(properties), Widen(properties.Caption).c_str(),
      properties.Left, properties.Top, properties.Width, properties.Height,
      verbolo::win32::ApplicationWindow());
  Attach(window);
}

int TForm::Peer::MeasureDigitZeroHeight() const {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, look.font);
  SIZE size{};
  GetTextExtentPoint32W(dc, L"0", 1, &size);
  // The former font goes back in before the context is released, so the form's font is not left
  // selected in it.
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return size.cy;
}

void TForm::Peer::ShowWith(int show_command) { ShowWindow(Window(), show_command); }

void TForm::Peer::CreateIn(TControl::Peer&) {
  throw std::logic_error("A form does not stand in another control");
}

void TForm::Peer::Adopt(TControl::Peer& child) {
  if (!child.FillsParent()) {
    throw std::logic_error("Controls do not stand at places on a form's own area");
  }
  // The window must exist before the layout, since FitTo passes over a control that has none.
  child.CreateIn(*this);
  LayOutChildren();
}

void TForm::Peer::FocusAgain() {
  HWND window = Window();
  // The remembered window may have been destroyed, moved elsewhere, hidden or disabled since, so
  // each is checked before it gets the focus; otherwise the first tab stop takes it.
  if (last_focus_ && IsWindow(last_focus_) && IsChild(window, last_focus_) &&
      IsWindowVisible(last_focus_) && IsWindowEnabled(last_focus_)) {
    SetFocus(last_focus_);
  } else if (HWND first = verbolo::win32::FirstTabStop(window)) {
    SetFocus(first);
  }
}

LRESULT TForm::Peer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = Window();
  LRESULT result = 0;
  if (ContainerMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_CLOSE:
      // Returning 0 keeps the default handling from destroying the window; Close only hides it and
      // notifies.
      form.Close();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // A focus outside the form, or none, leaves the earlier memory as it was.
        if (focus && IsChild(window, focus)) last_focus_ = focus;
      } else if (!HIWORD(wParam)) {
        FocusAgain();
      }
      return 0;
    case WM_SETFOCUS:
      FocusAgain();
      return 0;
    case WM_SYSCOMMAND:
      // The main form minimised minimises the application as a whole.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && Application && Application->MainForm() == &form) {
        verbolo::win32::MinimizeApplication(true);
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGED: {
      // The default handling sends WM_SIZE from here, so it runs first and the controls have their
      // size before Revealed reaches them.
      const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
      if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) Revealed();
      return result;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TForm::TForm(TComponent* Owner, std::string_view Name, const verbolo::FormProperties& Properties)
    : TWinControl(Owner, nullptr, std::make_unique<Peer>(*this)), properties_(Properties) {
  SetName(std::string(Name));
  const int display_ppi = verbolo::win32::SystemPixelsPerInch();
  // The sign is turned here and once more in Create, so CreateFontW receives the value just as
  // ScaledFontHeight returned it.
  font_pixel_height_ =
      -verbolo::ScaledFontHeight(properties_.FontHeight, display_ppi, properties_.PixelsPerInch);
  Peer& peer = GetPeer();
  peer.Create(properties_, font_pixel_height_);
  scale_ = verbolo::LayoutScaleFor(
      display_ppi, properties_.PixelsPerInch, [&peer] { return peer.MeasureDigitZeroHeight(); },
      properties_.TextHeight);
}

TForm::~TForm() {
  // Out of sight first, so that taking the controls out one by one shows nothing; then the
  // components go, newest first, while the window they stand in still exists.
  ShowWindow(GetPeer().Window(), SW_HIDE);
  DestroyComponents();
}

// The constructor hands TControl a peer of this type, which is what makes the cast valid.
TForm::Peer& TForm::GetPeer() const { return static_cast<Peer&>(TControl::GetPeer()); }

void TForm::Loaded() {
  HWND window = GetPeer().Window();
  SetWindowTextW(window, Widen(properties_.Caption).c_str());
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadProgramIcon(SM_CXICON)));
  SendMessageW(window, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(LoadProgramIcon(SM_CXSMICON)));
  // The window stands exactly at its stored place, at its stored outer size.
  SetWindowPos(window, nullptr, properties_.Left, properties_.Top, properties_.Width,
               properties_.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Show() { GetPeer().ShowWith(SW_SHOWNORMAL); }

void TForm::Close() {
  // The window is hidden, not destroyed, so Show can bring it back. The handler is optional and
  // runs last.
  ShowWindow(GetPeer().Window(), SW_HIDE);
  if (closed_) closed_();
}
