// The keys and wheel gestures a browser view answers itself while it has the focus: reload,
// back and forward, find, print, zoom. A key the view answers never reaches the page.
#pragma once

#include <gdk/gdk.h>
#include <webkit2/webkit2.h>

namespace verbolo::gtk {

enum class PageCommand {
  kNone,
  kReload,
  kBack,
  kForward,
  kFind,
  kPrint,
  kZoomIn,
  kZoomOut,
  kZoomReset
};

// The command a key press asks for. Backspace goes back (Shift+Backspace forward) only when
// the focus is not in a field the user types into.
PageCommand CommandForKey(guint keyval, GdkModifierType state, bool typing_in_field);

void AttachAccelerators(WebKitWebView* view);

}  // namespace verbolo::gtk
