// The engine settings every pane and browser window shares: what pages may do.
#pragma once

#include <webkit2/webkit2.h>

#include "platform/gtk/browser/rendering_policy.h"

namespace verbolo::gtk {

// A new settings object (owned by the caller) with the program's choices applied, the
// rendering policy among them.
WebKitSettings* NewBrowserSettings(const RenderingChoice& rendering);

}  // namespace verbolo::gtk
