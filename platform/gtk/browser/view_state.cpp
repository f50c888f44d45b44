/*
 * Attaches the record to the view as GObject data under one quark, with a destroy callback that
 * deletes it; a returned reference must not outlive the view.
 */
#include "platform/gtk/browser/view_state.h"

namespace verbolo::gtk {

BrowserViewState& StateOf(WebKitWebView* view) {
  static const GQuark key = g_quark_from_static_string("verbolo-browser-view-state");
  auto* state = static_cast<BrowserViewState*>(g_object_get_qdata(G_OBJECT(view), key));
  if (!state) {
    state = new BrowserViewState;
    g_object_set_qdata_full(G_OBJECT(view), key, state,
                            [](gpointer record) { delete static_cast<BrowserViewState*>(record); });
  }
  return *state;
}

}  // namespace verbolo::gtk
