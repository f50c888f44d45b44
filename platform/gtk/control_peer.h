// The GTK side of every control: the widget that shows it, and how the widgets of the controls
// standing in it join it. Each control class's peer derives from this one.
#pragma once

#include <gtkmm.h>

#include "platform/controls.h"

struct TControl::Peer {
  Peer() = default;
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  virtual ~Peer() = default;

  // The control's widget, which its parent holds; it lives as long as the control.
  virtual Gtk::Widget& Widget() = 0;
  // Whether the control fills its parent's area (a page control, a browser pane) rather than
  // standing at a place in it.
  virtual bool FillsParent() const { return false; }
  // Gives the control its size; a control that sizes itself to its caption ignores it.
  virtual void Resize(int width, int height) { Widget().set_size_request(width, height); }

  // The parent's side: takes in the widget of a control that is made in this one, and places
  // the widget of one that stands at a place. Throw std::logic_error for what the control
  // cannot hold.
  virtual void Adopt(Peer& child);
  virtual void Move(Peer& child, int left, int top);
};

namespace verbolo::gtk {
// The widget of any control.
Gtk::Widget& WidgetOf(const TControl& control);
}  // namespace verbolo::gtk
