/*
 * Keeps two structures in step: the controls' parent lists and the widgets that their peers hold.
 * A control made with a parent has its widget adopted by the parent's peer and then joins the
 * parent's list; it leaves the list when destroyed. Placing goes through the parent's peer, sizing
 * through the control's own.
 */
#include <algorithm>
#include <stdexcept>

#include "platform/gtk/control_peer.h"

void TControl::Peer::Adopt(Peer&) {
  throw std::logic_error("This control cannot hold other controls");
}

void TControl::Peer::Move(Peer&, int, int) {
  throw std::logic_error("Controls do not stand at places in this control");
}

TControl::TControl(TComponent* Owner, TWinControl* Parent, std::unique_ptr<Peer> peer)
    : TComponent(Owner), parent_(Parent), peer_(std::move(peer)) {
  if (!parent_) return;
  // Adopt comes first because it may throw; the list then holds no pointer to a control that was
  // never finished.
  parent_->GetPeer().Adopt(*peer_);
  parent_->controls_.push_back(this);
}

TControl::~TControl() {
  if (parent_) std::erase(parent_->controls_, this);
}

void TControl::SetName(std::string name) {
  peer_->Widget().set_name(name);
  TComponent::SetName(std::move(name));
}

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  if (!parent_) throw std::logic_error("A control without a parent has no place to stand");
  parent_->GetPeer().Move(*peer_, Left, Top);
  peer_->Resize(Width, Height);
}

TWinControl::TWinControl(TComponent* Owner, TWinControl* Parent, std::unique_ptr<Peer> peer)
    : TControl(Owner, Parent, std::move(peer)) {}

// Children still on the list are deleted here, so they must have been made with new.
TWinControl::~TWinControl() {
  // Each child takes itself off the list as it goes.
  while (!controls_.empty()) delete controls_.back();
}

WindowHandle TWinControl::Handle() {
  GtkWidget* widget = GetPeer().Widget().gobj();
  gtk_widget_realize(widget);
  return widget;
}

bool TWinControl::HandleAllocated() const { return GetPeer().Widget().get_realized(); }

namespace verbolo::gtk {
Gtk::Widget& WidgetOf(const TControl& control) { return control.GetPeer().Widget(); }
}  // namespace verbolo::gtk
