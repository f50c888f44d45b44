// <input type=file> as the program's own file dialog.
#pragma once

#include <webkit2/webkit2.h>

namespace verbolo::gtk {

void AttachFileChooser(WebKitWebView* view);

}  // namespace verbolo::gtk
