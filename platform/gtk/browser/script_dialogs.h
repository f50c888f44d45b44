// alert, confirm, prompt and the leave-page question as the program's own dialogs instead of
// the engine's drawing inside the view, so the skin reaches them.
#pragma once

#include <webkit2/webkit2.h>

namespace verbolo::gtk {

void AttachScriptDialogs(WebKitWebView* view);

}  // namespace verbolo::gtk
