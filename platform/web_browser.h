// TWebBrowser: a browser pane. It is a container with a window of its own that hosts one web
// view of the shared engine. The view is created with the pane; it gets its browser behaviour
// when the pane is first used or first given its window (set-up), loads without a window, and
// enters the pane when the pane's window is created: when its page is first shown, or when
// someone asks for the pane's window.
#pragma once

#include <gtkmm.h>
#include <webkit2/webkit2.h>

#include <string>

#include "platform/common/exceptions.h"

class TWebBrowser : public Gtk::EventBox {
 public:
  TWebBrowser(BaseObjectType* cobject, const Glib::RefPtr<Gtk::Builder>& builder);
  ~TWebBrowser() override;

  // Starts loading URL and returns at once: a plain GET with no flags, no target frame, no
  // post data and no extra headers. Throws EOleException when the control refuses the request.
  void Navigate(const std::u16string& URL);

  // The control's browser interface, setting the control up first if needed. Throws
  // EOleSysError when set-up fails (it is tried again on the next use) and EIntfCastError when
  // the control offers no browser interface.
  WebKitWebView* DefaultInterface();

  // The pane's window, created now if it has none yet (hidden if its page is not in front).
  // Throws EOleError when the control cannot be activated or gives no window.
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
