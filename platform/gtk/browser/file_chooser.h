// <input type=file> as the program's own file dialog.
#pragma once

#include <webkit2/webkit2.h>

void AttachFileChooser(WebKitWebView* view);
