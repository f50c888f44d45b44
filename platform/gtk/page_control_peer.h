// The GTK side of a page control and its pages: a notebook with one page widget per sheet.
// Controls that stand at places on a page go onto a surface that the page makes for the
// first of them.
#pragma once

#include <gtkmm.h>

#include "platform/gtk/control_peer.h"
#include "platform/page_control.h"

namespace verbolo::gtk {

class ControlSurface;

// A single row of tabs along the top, captions only, that scrolls when it is too wide.
class PageControlNotebook : public Gtk::Notebook {
 public:
  PageControlNotebook();
  // Brings the next (or previous) page to the front, wrapping between the last and first.
  void SelectNextPage(bool forward);
};

}  // namespace verbolo::gtk

struct TPageControl::Peer : TControl::Peer {
  Peer();
  Gtk::Widget& Widget() override { return notebook; }
  bool FillsParent() const override { return true; }
  // A page joins after the last one; nothing else stands in a page control.
  void Adopt(TControl::Peer& child) override;

  verbolo::gtk::PageControlNotebook notebook;
};

struct TTabSheet::Peer : TControl::Peer {
  Peer();
  Gtk::Widget& Widget() override { return box; }
  void Adopt(TControl::Peer& child) override;
  void Move(TControl::Peer& child, int left, int top) override;

  Gtk::EventBox box;
  // The page's client area for controls that stand at places; made for the first of them and
  // owned by the page's widget.
  verbolo::gtk::ControlSurface* surface = nullptr;
};

namespace verbolo::gtk {
Gtk::Notebook& WidgetOf(const TPageControl& control);
Gtk::EventBox& WidgetOf(const TTabSheet& page);
}  // namespace verbolo::gtk
