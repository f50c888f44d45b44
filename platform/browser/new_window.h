// Windows that pages open (a link with a target, window.open): a plain top-level window with
// one view that shares the opener's process and cookies, titled with its page's title. A page
// gets at most one window for each press of a key or button the user made in its view.
#pragma once

#include <gtkmm.h>
#include <webkit2/webkit2.h>

#include <vector>

class BrowserWindow : public Gtk::Window {
 public:
  // Takes view (a new related view) into the window; the window is shown when the engine says
  // the page is ready, and deletes itself when closed.
  explicit BrowserWindow(WebKitWebView* view);
  ~BrowserWindow() override;

  // The name every such window carries, for the skin and for tests.
  static constexpr char kWidgetName[] = "BrowserWindow";

 protected:
  bool on_delete_event(GdkEventAny* event) override;

 private:
  void Show();
  void UpdateTitle();
  void Close();

  WebKitWebView* view_;
  std::vector<gulong> handlers_;
  bool closing_ = false;
};

void AttachNewWindows(WebKitWebView* view);
