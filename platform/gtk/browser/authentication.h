// HTTP authentication as the program's own dialog: user name, password and, where the
// engine can keep credentials, a box the user ticks to have them remembered. Credentials
// are handed to the engine only; nothing here writes or prints them.
#pragma once

#include <webkit2/webkit2.h>

namespace verbolo::gtk {

void AttachAuthentication(WebKitWebView* view);

}  // namespace verbolo::gtk
