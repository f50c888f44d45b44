/*
 * Backs page controls and their sheets with a GTK notebook. A sheet's box is appended as a
 * notebook page when its peer is adopted, and controls put on the sheet go into that box. The
 * notebook holds the current page and the tab order, so counts, indexes and the active page are
 * read from it, while sheet objects are looked up through the control list, whose order has to
 * match the tabs.
 */
#include "platform/page_control.h"

#include <stdexcept>

#include "platform/gtk/page_control_peer.h"
#include "platform/gtk/static_controls_peer.h"

namespace verbolo::gtk {

PageControlNotebook::PageControlNotebook() {
  set_can_focus(true);
  set_scrollable(true);
  set_tab_pos(Gtk::POS_TOP);
  show();
}

void PageControlNotebook::SelectNextPage(bool forward) {
  const int count = get_n_pages();
  // Stepping back adds count - 1 so that the sum never goes negative: with 3 pages, going back
  // from page 0 gives (0 + 2) % 3 = 2.
  const int step = forward ? 1 : count - 1;
  set_current_page((get_current_page() + step) % count);
}

Gtk::Notebook& WidgetOf(const TPageControl& control) { return control.GetPeer().notebook; }
Gtk::EventBox& WidgetOf(const TTabSheet& page) { return page.GetPeer().box; }

}  // namespace verbolo::gtk

namespace {
TPageControl* Required(TPageControl* page_control) {
  if (!page_control) throw std::invalid_argument("A page needs a page control to stand in");
  return page_control;
}
}  // namespace

TPageControl::Peer::Peer() = default;

// Refusing everything but sheets is what makes the unchecked cast in Pages() valid.
void TPageControl::Peer::Adopt(TControl::Peer& child) {
  auto* page = dynamic_cast<TTabSheet::Peer*>(&child);
  if (!page) throw std::logic_error("Only pages stand in a page control");
  notebook.append_page(page->box);
}

TPageControl::TPageControl(TComponent* Owner, TWinControl* Parent)
    : TWinControl(Owner, Parent, std::make_unique<Peer>()) {}

TPageControl::Peer& TPageControl::GetPeer() const {
  return static_cast<Peer&>(TControl::GetPeer());
}

int TPageControl::PageCount() const { return GetPeer().notebook.get_n_pages(); }

TTabSheet* TPageControl::Pages(int Index) const {
  // Every control in a page control is one of its pages, in the order of their tabs.
  return static_cast<TTabSheet*>(Controls(Index));
}

TTabSheet* TPageControl::ActivePage() const {
  const int current = GetPeer().notebook.get_current_page();
  // The notebook reports -1 when it has no current page, which becomes null here.
  return current < 0 ? nullptr : Pages(current);
}

void TPageControl::SetActivePage(TTabSheet* Page) {
  if (!Page || Page->PageControl() != this) {
    throw std::invalid_argument("The active page must be a page of the page control");
  }
  GetPeer().notebook.set_current_page(Page->PageIndex());
}

// GTK does not switch to a notebook page whose child is hidden, so the box is shown from the
// start.
TTabSheet::Peer::Peer() { box.show(); }

void TTabSheet::Peer::Adopt(TControl::Peer& child) {
  if (child.FillsParent()) {
    box.add(child.Widget());
    return;
  }
  if (!surface) {
    surface = Gtk::make_managed<verbolo::gtk::ControlSurface>();
    box.add(*surface);
    surface->show();
  }
  // The control starts at the corner; Move() gives it its place later and works only for children
  // of this surface.
  surface->put(child.Widget(), 0, 0);
}

void TTabSheet::Peer::Move(TControl::Peer& child, int left, int top) {
  if (!surface || child.Widget().get_parent() != surface) {
    throw std::logic_error("The control does not stand at a place on this page");
  }
  surface->move(child.Widget(), left, top);
}

TTabSheet::TTabSheet(TComponent* Owner, TPageControl* PageControl)
    : TWinControl(Owner, Required(PageControl), std::make_unique<Peer>()),
      page_control_(PageControl) {}

TTabSheet::Peer& TTabSheet::GetPeer() const { return static_cast<Peer&>(TControl::GetPeer()); }

int TTabSheet::PageIndex() const {
  return page_control_->GetPeer().notebook.page_num(GetPeer().box);
}

void TTabSheet::SetCaption(std::string Caption) {
  caption_ = std::move(Caption);
  // The notebook owns the managed label, and each new caption replaces the label before it.
  auto* tab = Gtk::make_managed<Gtk::Label>(caption_);
  tab->show();
  page_control_->GetPeer().notebook.set_tab_label(GetPeer().box, *tab);
}
