// When a view's web process stops (a crash, the memory limit), the view shows a page saying
// so, with a link that loads the page again. Nothing reloads by itself.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace verbolo::gtk {

// The notice for a page at uri that stopped for reason.
std::string StoppedPageHtml(const std::string& uri, WebKitWebProcessTerminationReason reason);

void AttachCrashPage(WebKitWebView* view);

}  // namespace verbolo::gtk
