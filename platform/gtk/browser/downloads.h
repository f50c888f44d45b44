// Downloads: a response the engine cannot show is saved instead. The user picks where in a
// save dialog that proposes the server's suggested name (made plain) in the download folder;
// an existing file is replaced only after the user agrees; a failure is reported.
#pragma once

#include <webkit2/webkit2.h>

namespace verbolo::gtk {

// Makes the view download what it cannot show.
void AttachDownloadPolicy(WebKitWebView* view);
// Takes charge of every download the context starts.
void WatchDownloads(WebKitWebContext* context);

}  // namespace verbolo::gtk
