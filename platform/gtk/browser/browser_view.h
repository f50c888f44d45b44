// Makes the engine's web views for the panes and for the windows that pages open: each gets
// the shared context and settings, a content manager of its own, and the whole behaviour of a
// browser (keys, windows, downloads, dialogs, permissions, the stopped-page notice).
#pragma once

#include <webkit2/webkit2.h>

namespace verbolo::gtk {

// A pane's view, with a floating reference for a container to take: the shared context and
// settings and a content manager of its own, but no behaviour yet; AttachBrowserBehaviour
// gives it that.
WebKitWebView* NewBrowserView();
// Connects the whole behaviour of a browser to a view made by NewBrowserView, once.
void AttachBrowserBehaviour(WebKitWebView* view);
// A new view that shares opener's web process, for a window the opener's page asked for.
WebKitWebView* NewRelatedBrowserView(WebKitWebView* opener);

}  // namespace verbolo::gtk
