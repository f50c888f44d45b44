/*
 * Puts a system tab control and one child window per page behind TPageControl and TTabSheet. A
 * page joins through Adopt, which makes its window, inserts a tab and appends the page to pages,
 * so a tab's index is also its page's index there; the page's destructor removes both together. A
 * change of page, whether by a click, Ctrl+Tab or SetActivePage, ends in Select, which moves the
 * tab selection, the visible page window and the keyboard focus together.
 */
#include "platform/page_control.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/win32/browser/wide_text.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/page_control_peer.h"
#include "platform/win32/window_classes.h"

namespace {
constexpr wchar_t kPageClass[] = L"VerboloTabSheet";

TPageControl* Required(TPageControl* page_control) {
  if (!page_control) throw std::invalid_argument("A page needs a page control to stand in");
  return page_control;
}

// GetKeyState returns a signed value whose high bit means down, so a held key reads as negative.
bool ControlKeyDown() { return GetKeyState(VK_CONTROL) < 0; }
bool ShiftKeyDown() { return GetKeyState(VK_SHIFT) < 0; }
}  // namespace

void TPageControl::Peer::CreateIn(TControl::Peer& parent) {
  HWND window = verbolo::win32::CreateSystemWindow(
      WC_TABCONTROLW, 0,
      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP |
          TCS_FOCUSONBUTTONDOWN,
      L"", 0, 0, 0, 0, parent.ClientWindow());
  Attach(window);
}

void TPageControl::Peer::Adopt(TControl::Peer& child) {
  auto* page = dynamic_cast<TTabSheet::Peer*>(&child);
  if (!page) throw std::logic_error("Only pages stand in a page control");
  // Set before the steps that can throw. If one does, the page is not in pages, IndexOf gives -1
  // and the page's destructor removes no tab.
  page->page_control = this;
  child.CreateIn(*this);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(L"");
  // Read before the page is appended, so this is the new tab's index: with two pages it is 2. A
  // failed insertion answers -1, which never equals it.
  const int index = Count();
  if (SendMessageW(Window(), TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item)) != index) {
    throw std::runtime_error("The tab control does not take another tab");
  }
  pages.push_back(page);
  LayOutChildren();
  // The first page is in front until another is chosen.
  if (index == 0) Select(0);
}

RECT TPageControl::Peer::FillArea() {
  RECT area{};
  GetClientRect(Window(), &area);
  SendMessageW(Window(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  return area;
}

int TPageControl::Peer::Selected() const {
  return static_cast<int>(SendMessageW(Window(), TCM_GETCURSEL, 0, 0));
}

int TPageControl::Peer::IndexOf(const TTabSheet::Peer& page) const {
  const auto found = std::find(pages.begin(), pages.end(), &page);
  return found == pages.end() ? -1 : static_cast<int>(found - pages.begin());
}

void TPageControl::Peer::SetTabText(int index, const std::wstring& text) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(Window(), TCM_SETITEMW, index, reinterpret_cast<LPARAM>(&item));
  LayOutChildren();
}

// An index out of range, such as the -1 Selected gives when no tab is selected, changes nothing.
// TCM_SETCURSEL sends no TCN_SELCHANGE, so calling this from Notified does not lead back here.
void TPageControl::Peer::Select(int index) {
  if (index < 0 || index >= Count()) return;
  // The focus and the page being left are noted before any window changes, because the old page
  // can be told by its visibility only until it is hidden.
  HWND focus = GetFocus();
  HWND left_behind = nullptr;
  for (TTabSheet::Peer* page : pages) {
    if (page != pages[index] && IsWindowVisible(page->Window())) left_behind = page->Window();
  }
  SendMessageW(Window(), TCM_SETCURSEL, index, 0);
  HWND shown = pages[index]->Window();
  ShowWindow(shown, SW_SHOW);
  for (TTabSheet::Peer* page : pages) {
    if (page != pages[index]) ShowWindow(page->Window(), SW_HIDE);
  }
  if (left_behind && focus && IsChild(left_behind, focus)) {
    HWND first = verbolo::win32::FirstTabStop(shown);
    SetFocus(first ? first : Window());
  }
  // A page shown for the first time gives its controls their windows now.
  if (IsWindowVisible(shown)) pages[index]->Revealed();
}

// Stepping back adds count - 1 to avoid a negative remainder: with three pages, back from 0 gives
// (0 + 2) % 3 = 2, and forward from 2 gives 0. Without pages the remainder would divide by zero.
void TPageControl::Peer::SelectNext(bool forward) {
  const int count = Count();
  if (count == 0) return;
  Select((Selected() + (forward ? 1 : count - 1)) % count);
}

bool TPageControl::Peer::PreTranslateMessage(MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || !ControlKeyDown()) {
    return false;
  }
  SelectNext(!ShiftKeyDown());
  return true;
}

LRESULT TPageControl::Peer::Notified(UINT message, WPARAM wParam, LPARAM lParam) {
  // The tab control has already moved its selection when it sends this, so Selected gives the new
  // tab and Select brings the page windows into line with it.
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE) {
    Select(Selected());
    return 0;
  }
  return TControl::Peer::Notified(message, wParam, lParam);
}

void TPageControl::Peer::Revealed() {
  const int selected = Selected();
  if (selected >= 0 && IsWindowVisible(pages[selected]->Window())) pages[selected]->Revealed();
}

// Removing the tab and the list entry at the same index keeps the two matched: when page 1 of
// three goes, page 2 becomes 1 in both. A page never adopted has no page_control and no tab.
TTabSheet::Peer::~Peer() {
  if (!page_control) return;
  const int index = page_control->IndexOf(*this);
  if (index < 0) return;
  SendMessageW(page_control->Window(), TCM_DELETEITEM, index, 0);
  page_control->pages.erase(page_control->pages.begin() + index);
}

void TTabSheet::Peer::CreateIn(TControl::Peer& parent) {
  // Made without WS_VISIBLE, so a page stays hidden until Select shows it; WS_EX_CONTROLPARENT
  // lets Tab reach the controls inside.
  HWND window = verbolo::win32::CreatePeerWindow(
      *this, kPageClass, WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, L"",
      0, 0, 0, 0, parent.ClientWindow());
  Attach(window);
}

void TTabSheet::Peer::Adopt(TControl::Peer& child) {
  child.CreateIn(*this);
  if (child.FillsParent()) LayOutChildren();
}

void TTabSheet::Peer::Move(TControl::Peer& child, int left, int top) {
  if (!child.Window() || GetParent(child.Window()) != Window()) {
    throw std::logic_error("The control does not stand at a place on this page");
  }
  SetWindowPos(child.Window(), nullptr, left, top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT TTabSheet::Peer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ContainerMessage(message, wParam, lParam, result)) return result;
  return DefWindowProcW(Window(), message, wParam, lParam);
}

TPageControl::TPageControl(TComponent* Owner, TWinControl* Parent)
    : TWinControl(Owner, Parent, std::make_unique<Peer>()) {}

TPageControl::Peer& TPageControl::GetPeer() const {
  return static_cast<Peer&>(TControl::GetPeer());
}

int TPageControl::PageCount() const { return GetPeer().Count(); }

TTabSheet* TPageControl::Pages(int Index) const {
  // Every control in a page control is one of its pages, in the order of their tabs.
  return static_cast<TTabSheet*>(Controls(Index));
}

TTabSheet* TPageControl::ActivePage() const {
  const int selected = GetPeer().Selected();
  return selected < 0 ? nullptr : Pages(selected);
}

void TPageControl::SetActivePage(TTabSheet* Page) {
  if (!Page || Page->PageControl() != this) {
    throw std::invalid_argument("The active page must be a page of the page control");
  }
  GetPeer().Select(Page->PageIndex());
}

TTabSheet::TTabSheet(TComponent* Owner, TPageControl* PageControl)
    : TWinControl(Owner, Required(PageControl), std::make_unique<Peer>()),
      page_control_(PageControl) {}

TTabSheet::Peer& TTabSheet::GetPeer() const { return static_cast<Peer&>(TControl::GetPeer()); }

int TTabSheet::PageIndex() const { return page_control_->GetPeer().IndexOf(GetPeer()); }

void TTabSheet::SetCaption(std::string Caption) {
  caption_ = std::move(Caption);
  // Widened from the member, since the parameter has just been moved from.
  const std::wstring text = verbolo::win32::Widen(caption_);
  // The page's window carries its caption too, so the window tree names every page.
  SetWindowTextW(GetPeer().Window(), text.c_str());
  page_control_->GetPeer().SetTabText(PageIndex(), text);
}
