// Windows that pages open (a link with a target, window.open): a plain top-level window with
// one view that shares the opener's process and cookies, titled with its page's title. A page
// gets at most one window for each press of a key or button the user made in its view. The
// window's page area has the size window.open asked for (else the window a default size), all
// of the window inside the work area.
#pragma once

#include <gtkmm.h>
#include <webkit2/webkit2.h>

#include <vector>

namespace verbolo::gtk {

class BrowserWindow : public Gtk::Window {
 public:
  // Takes view (a new related view) into the window; the window is shown when the engine says
  // the page is ready, on the opener's monitor unless the page asked for a place, and deletes
  // itself when closed.
  BrowserWindow(WebKitWebView* view, Glib::RefPtr<Gdk::Monitor> opener_monitor);
  ~BrowserWindow() override;

  // The name every such window carries, for the skin and for tests.
  static constexpr char kWidgetName[] = "BrowserWindow";

 protected:
  bool on_delete_event(GdkEventAny* event) override;

 private:
  void ReadRequest();
  void Show();
  void Place();
  Gtk::Requisition SizeAround(int view_width, int view_height);
  void UpdateTitle();
  void Close();

  WebKitWebView* view_;
  Glib::RefPtr<Gdk::Monitor> opener_monitor_;
  // The page's window.open features: position and size, zero where it gave none.
  GdkRectangle request_{0, 0, 0, 0};
  sigc::connection read_request_;
  std::vector<gulong> handlers_;
  bool closing_ = false;
};

void AttachNewWindows(WebKitWebView* view);

}  // namespace verbolo::gtk
