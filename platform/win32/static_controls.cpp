/*
 * Backs labels, static texts and group boxes with the system's STATIC and BUTTON windows. A
 * caption set on a control is kept there and handed to its peer, which shows it as wide window
 * text; for labels and static texts the peer then measures it and resizes the window. CreateIn has
 * to have made the window before that. Static texts and group boxes also subclass their windows,
 * and both ask the parent for a background brush through WM_CTLCOLORSTATIC, so a group box passes
 * its children's requests further up.
 */
#include "platform/static_controls.h"

#include <commctrl.h>

#include <stdexcept>

#include "platform/win32/browser/wide_text.h"
#include "platform/win32/static_controls_peer.h"
#include "platform/win32/window_classes.h"

using verbolo::win32::Widen;

namespace {
// SS_NOPREFIX shows an ampersand as itself instead of underlining the next letter.
constexpr DWORD kStaticStyle = WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX;

// The size of the caption on one line in the font, trailing spaces included.
SIZE CaptionExtent(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // The font's height replaces the measured one, so an empty caption still gets one line's height,
  // at zero width.
  size.cy = metrics.tmHeight;
  if (previous) SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return size;
}

// Draws a static text's caption inside its padding, on its parent's background.
LRESULT CALLBACK PaddedTextProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR padding) {
  if (message != WM_PAINT) return DefSubclassProc(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT area;
  GetClientRect(window, &area);
  // The parent gives the background, as it does for any static window.
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
      GetParent(window), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
      reinterpret_cast<LPARAM>(window)));
  FillRect(dc, &area, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
  const int length = GetWindowTextLengthW(window);
  // Room for the terminating null that GetWindowTextW writes: a caption of 5 characters takes a
  // buffer of 6, cut back to 5 below.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  // Undoes the padding that SetCaption added: with padding 2, the 54 by 17 window of a 50 by 13
  // text gives those 50 by 13 back.
  InflateRect(&area, -static_cast<int>(padding), -static_cast<int>(padding));
  DrawTextW(dc, text.c_str(), length, &area, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previous);
  EndPaint(window, &paint);
  return 0;
}

// The system's group box draws only its frame and caption, as it is meant to stand over its
// parent's background; holding controls of its own, it fills its inside with the background it
// inherits, and hands its children's colour requests to its parent, so that they show on it.
LRESULT CALLBACK GroupBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR) {
  switch (message) {
    // wParam and lParam go on unchanged, so the parent sets up the child's own DC and its brush
    // goes back to the child.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return SendMessageW(GetParent(window), message, wParam, lParam);
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<HDC>(wParam);
      auto brush = reinterpret_cast<HBRUSH>(
          SendMessageW(GetParent(window), WM_CTLCOLORSTATIC, wParam, reinterpret_cast<LPARAM>(window)));
      RECT area;
      GetClientRect(window, &area);
      FillRect(dc, &area, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
      return 1;
    }
  }
  return DefSubclassProc(window, message, wParam, lParam);
}
}  // namespace

namespace verbolo::win32 {

void CaptionSizedPeer::CreateIn(TControl::Peer& parent) {
  Attach(CreateSystemWindow(L"STATIC", 0, kStaticStyle, L"", 0, 0, 0, 0, parent.ClientWindow()));
}

void CaptionSizedPeer::SetCaption(const std::string& caption) {
  const std::wstring text = Widen(caption);
  SetWindowTextW(Window(), text.c_str());
  const SIZE extent = CaptionExtent(Look() ? Look()->font : nullptr, text);
  SetWindowPos(Window(), nullptr, 0, 0, extent.cx + 2 * padding, extent.cy + 2 * padding,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace verbolo::win32

// Two border widths on each side: four in all, across and down.
TStaticText::Peer::Peer() : CaptionSizedPeer(2 * GetSystemMetrics(SM_CXBORDER)) {}

void TStaticText::Peer::CreateIn(TControl::Peer& parent) {
  CaptionSizedPeer::CreateIn(parent);
  // The padding travels as the subclass's reference data, so painting insets the text by the same
  // amount SetCaption sized the window with.
  SetWindowSubclass(Window(), &PaddedTextProcedure, 0, static_cast<DWORD_PTR>(padding));
}

void TGroupBox::Peer::CreateIn(TControl::Peer& parent) {
  // WS_CLIPCHILDREN keeps the box's background fill off the controls standing inside it.
  Attach(verbolo::win32::CreateSystemWindow(
      L"BUTTON", 0, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | BS_GROUPBOX, L"",
      0, 0, 0, 0, parent.ClientWindow()));
  SetWindowSubclass(Window(), &GroupBoxProcedure, 0, 0);
}

// The child is given this peer as its parent, so the box needs its own window first.
void TGroupBox::Peer::Adopt(TControl::Peer& child) { child.CreateIn(*this); }

void TGroupBox::Peer::Move(TControl::Peer& child, int left, int top) {
  SetWindowPos(child.Window(), nullptr, left, top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TGroupBox::Peer::SetCaption(const std::string& caption) {
  SetWindowTextW(Window(), Widen(caption).c_str());
}

TLabel::TLabel(TComponent* Owner, TWinControl* Parent)
    : TControl(Owner, Parent, std::make_unique<Peer>()) {}

// The cast holds because the constructor hands the base a peer of this very type.
TLabel::Peer& TLabel::GetPeer() const { return static_cast<Peer&>(TControl::GetPeer()); }

void TLabel::SetCaption(std::string Caption) {
  caption_ = std::move(Caption);
  GetPeer().SetCaption(caption_);
}

TStaticText::TStaticText(TComponent* Owner, TWinControl* Parent)
    : TWinControl(Owner, Parent, std::make_unique<Peer>()) {}

TStaticText::Peer& TStaticText::GetPeer() const { return static_cast<Peer&>(TControl::GetPeer()); }

void TStaticText::SetCaption(std::string Caption) {
  caption_ = std::move(Caption);
  // The peer gets the stored copy, as Caption has been moved from.
  GetPeer().SetCaption(caption_);
}

TGroupBox::TGroupBox(TComponent* Owner, TWinControl* Parent)
    : TWinControl(Owner, Parent, std::make_unique<Peer>()) {}

TGroupBox::Peer& TGroupBox::GetPeer() const { return static_cast<Peer&>(TControl::GetPeer()); }

// Unlike the other two controls, only the text changes here: the box is not resized.
void TGroupBox::SetCaption(std::string Caption) {
  caption_ = std::move(Caption);
  GetPeer().SetCaption(caption_);
}
