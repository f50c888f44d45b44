// What the browser behaviour keeps for each view, in one record that lives exactly as long as
// the view: the keys, the window-opening gestures and the find window.
#pragma once

#include <gtkmm.h>
#include <webkit2/webkit2.h>

#include <memory>

namespace verbolo::gtk {

struct BrowserViewState {
  // Whether the focused element of the view's page takes typed text, as the page's focus
  // script last told (accelerators.cpp).
  bool typing_in_field = false;
  // The key whose press the view answered itself, as its hardware key code + 1 (0: none): its
  // release is kept from the page too.
  guint answered_key = 0;
  // Presses of a key or button the user made in the view, and the press that last opened a
  // window: a page gets at most one window per press (new_window.cpp).
  unsigned presses = 0;
  unsigned presses_used = 0;
  // The view's find window, made the first time it is asked for and kept, hidden, between
  // uses (find_dialog.cpp).
  std::unique_ptr<Gtk::Dialog> find_dialog;
};

// The view's record, made on first use and freed with the view.
BrowserViewState& StateOf(WebKitWebView* view);

}  // namespace verbolo::gtk
