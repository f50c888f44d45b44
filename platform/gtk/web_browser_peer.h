// The GTK side of a browser pane: an event box with a window of its own that hosts one web view
// of the shared engine, and the control's set-up, window and release.
#pragma once

#include <gtkmm.h>
#include <webkit2/webkit2.h>

#include <string>

#include "platform/gtk/control_peer.h"
#include "platform/web_browser.h"

struct TWebBrowser::Peer : TControl::Peer, Gtk::EventBox {
  Peer();
  ~Peer() override;
  Gtk::Widget& Widget() override { return *this; }
  bool FillsParent() const override { return true; }

  void Navigate(const std::u16string& URL);

  // The control's browser interface, setting the control up first if needed. Throws
  // EOleSysError when set-up fails (it is tried again on the next use) and EIntfCastError when
  // the control offers no browser interface.
  WebKitWebView* DefaultInterface();

  GtkWidget* Handle();
  bool HandleAllocated() const;

  bool SetUp() const { return set_up_; }
  std::string ComponentName() const { return get_name(); }

 protected:
  void on_realize() override;

 private:
  void SetUpControl();
  void AttachView();
  void ReleaseControl();

  // The control, from construction on; this pane holds a reference.
  WebKitWebView* view_ = nullptr;
  bool set_up_ = false;
  bool offers_interface_ = false;
};

namespace verbolo::gtk {
Gtk::EventBox& WidgetOf(const TWebBrowser& pane);
// The pane's web view: its browser interface, with the control set up first (see
// TWebBrowser::Peer::DefaultInterface).
WebKitWebView* ViewOf(TWebBrowser& pane);
}  // namespace verbolo::gtk
