/*
 * Keeps two parallel trees: the controls, which delete the ones standing in them, and their peers,
 * which hold the windows. A control's constructor joins its peer to the parent's, whose Adopt
 * makes the window or refuses. Attach stores the peer on the window as a property and PeerOfWindow
 * reads it back, which is how a notification finds its control. Sizes run down the peer tree from
 * WM_SIZE through LayOutChildren and FitTo.
 */
#include <algorithm>
#include <stdexcept>

#include "platform/win32/browser/wide_text.h"
#include "platform/win32/control_peer.h"
#include "platform/win32/window_classes.h"

namespace {
constexpr wchar_t kPeerProperty[] = L"Verbolo.Control";
}

TControl::Peer::~Peer() {
  // Both links are cut, so that neither the parent's next layout nor a child that outlives this
  // peer follows a pointer to it.
  if (parent_) std::erase(parent_->children_, this);
  for (Peer* child : children_) child->parent_ = nullptr;
  if (!window_) return;
  // The property goes before the window does, so messages sent during DestroyWindow no longer find
  // a peer that is half destroyed.
  RemovePropW(window_, kPeerProperty);
  verbolo::win32::ForgetPeer(window_);
  DestroyWindow(window_);
}

void TControl::Peer::Attach(HWND window) {
  window_ = window;
  SetPropW(window_, kPeerProperty, this);
  if (look_ && look_->font) {
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(look_->font), FALSE);
  }
}

void TControl::Peer::Detach() {
  if (!window_) return;
  RemovePropW(window_, kPeerProperty);
  window_ = nullptr;
}

void TControl::Peer::Join(Peer& parent) {
  // The look must be set before Adopt, since Attach sends its font to the window as soon as that
  // is made.
  look_ = parent.look_;
  parent_ = &parent;
  // Listed before Adopt, because a form's Adopt lays out its children at once and the new one must
  // be among them to get its size.
  parent.children_.push_back(this);
  try {
    parent.Adopt(*this);
  } catch (...) {
    // A refused control leaves the list again, so the parent does not lay out a child it never
    // took.
    std::erase(parent.children_, this);
    parent_ = nullptr;
    throw;
  }
}

void TControl::Peer::Adopt(Peer&) {
  throw std::logic_error("This control cannot hold other controls");
}

void TControl::Peer::Move(Peer&, int, int) {
  throw std::logic_error("Controls do not stand at places in this control");
}

void TControl::Peer::Resize(int width, int height) {
  if (!window_) return;
  // SWP_NOMOVE makes the two zeros count for nothing: the control keeps its place.
  SetWindowPos(window_, nullptr, 0, 0, width, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT TControl::Peer::FillArea() {
  // Without a client window the area stays empty, all zeros.
  RECT area{};
  if (HWND client = ClientWindow()) GetClientRect(client, &area);
  return area;
}

void TControl::Peer::LayOutChildren() {
  const RECT area = FillArea();
  for (Peer* child : children_) {
    if (child->FillsParent()) child->FitTo(area);
  }
}

void TControl::Peer::FitTo(const RECT& area) {
  if (!window_) return;
  // Edges become a size here: left 10 and right 110 give a width of 100. The controls filling this
  // one then follow, level by level.
  SetWindowPos(window_, nullptr, area.left, area.top, area.right - area.left,
               area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
  LayOutChildren();
}

void TControl::Peer::Revealed() {
  // A copy: a child that gets its window now may make more children.
  const std::vector<Peer*> children = children_;
  for (Peer* child : children) {
    // A child without a window is told too, since this may be its moment to make one. A hidden
    // child is passed over together with everything inside it.
    if (!child->window_ || IsWindowVisible(child->window_)) child->Revealed();
  }
}

bool TControl::Peer::PreTranslateMessage(MSG&) { return false; }

LRESULT TControl::Peer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT TControl::Peer::Notified(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT TControl::Peer::ControlColor(HDC dc) {
  if (!look_) return 0;
  SetBkColor(dc, look_->background_color);
  // Text is drawn without a box of its own colour, so the returned brush shows through behind it.
  SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<LRESULT>(look_->background);
}

bool TControl::Peer::ContainerMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT& result) {
  switch (message) {
    case WM_SIZE:
      // A minimised window has an empty client area, and laying out to it would squeeze the
      // filling controls to nothing.
      if (wParam != SIZE_MINIMIZED) LayOutChildren();
      result = 0;
      return true;
    case WM_ERASEBKGND:
      if (!look_) return false;
      {
        RECT area;
        GetClientRect(window_, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, look_->background);
      }
      // A nonzero answer says that the ground is painted, so the system does not erase it again.
      result = 1;
      return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      result = ControlColor(reinterpret_cast<HDC>(wParam));
      return true;
    case WM_NOTIFY:
      if (TControl::Peer* child =
              verbolo::win32::PeerOfWindow(reinterpret_cast<const NMHDR*>(lParam)->hwndFrom)) {
        result = child->Notified(message, wParam, lParam);
        return true;
      }
      return false;
  }
  return false;
}

namespace verbolo::win32 {

TControl::Peer* PeerOfWindow(HWND window) {
  return window ? static_cast<TControl::Peer*>(GetPropW(window, kPeerProperty)) : nullptr;
}

HWND WindowOf(const TControl& control) { return control.GetPeer().Window(); }

}  // namespace verbolo::win32

TControl::TControl(TComponent* Owner, TWinControl* Parent, std::unique_ptr<Peer> peer)
    : TComponent(Owner), parent_(Parent), peer_(std::move(peer)) {
  if (!parent_) return;
  // If the parent refuses, this throws before the control is listed. The destructor does not run
  // for a constructor that failed, so an entry made earlier would stay behind.
  peer_->Join(parent_->GetPeer());
  parent_->controls_.push_back(this);
}

TControl::~TControl() {
  if (parent_) std::erase(parent_->controls_, this);
}

void TControl::SetName(std::string name) {
  TComponent::SetName(std::move(name));
}

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  if (!parent_) throw std::logic_error("A control without a parent has no place to stand");
  // Move comes first because it throws when the parent has no places, and the size is then left
  // untouched.
  parent_->GetPeer().Move(*peer_, Left, Top);
  peer_->Resize(Width, Height);
}

TWinControl::TWinControl(TComponent* Owner, TWinControl* Parent, std::unique_ptr<Peer> peer)
    : TControl(Owner, Parent, std::move(peer)) {}

// The controls inside go in this body, while peer_ and its window still exist; those are released
// only afterwards, with the TControl part.
TWinControl::~TWinControl() {
  // Each child takes itself off the list as it goes.
  while (!controls_.empty()) delete controls_.back();
}

WindowHandle TWinControl::Handle() { return GetPeer().Window(); }

bool TWinControl::HandleAllocated() const { return GetPeer().Window() != nullptr; }
