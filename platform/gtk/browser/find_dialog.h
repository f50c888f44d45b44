// Find in page: a small window over the view's window with the text to find, next and
// previous; matches are highlighted by the engine.
#pragma once

#include <webkit2/webkit2.h>

namespace verbolo::gtk {

// Shows the view's find window (one per view), with its text selected for typing.
void ShowFindDialog(WebKitWebView* view);

}  // namespace verbolo::gtk
