// The GTK side of a form: its top-level window, which closes the form when the user closes it,
// keeps the maximise button off the system frame when the form has none, and turns Ctrl+Tab
// inside a page control into the next page.
#pragma once

#include <gtkmm.h>

#include "platform/form.h"
#include "platform/gtk/control_peer.h"

namespace verbolo::gtk {

class FormWindow : public Gtk::Window {
 public:
  explicit FormWindow(TForm& form) : form_(form) {}
  TForm& Form() const { return form_; }

 protected:
  void on_realize() override;
  bool on_key_press_event(GdkEventKey* event) override;
  bool on_delete_event(GdkEventAny* event) override;

 private:
  TForm& form_;
};

}  // namespace verbolo::gtk

struct TForm::Peer : TControl::Peer {
  explicit Peer(TForm& form) : window(form) {}
  Gtk::Widget& Widget() override { return window; }
  // A control that fills the form becomes the window's content.
  void Adopt(TControl::Peer& child) override;

  verbolo::gtk::FormWindow window;
  Glib::RefPtr<Gtk::CssProvider> style;
};

namespace verbolo::gtk {
Gtk::Window& WidgetOf(const TForm& form);
}  // namespace verbolo::gtk
