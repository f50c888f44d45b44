// Requests a page makes for more than a page may do (location, notifications, camera,
// microphone, ...): the user is asked in the program's own dialog; anything but "allow" is a
// refusal, and so is closing the dialog.
#pragma once

#include <webkit2/webkit2.h>

namespace verbolo::gtk {

// What the request asks for, in the user's words.
const char* PermissionDescription(WebKitPermissionRequest* request);

void AttachPermissionRequests(WebKitWebView* view);

}  // namespace verbolo::gtk
