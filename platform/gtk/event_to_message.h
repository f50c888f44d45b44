// Turns a toolkit event into the message record that the application-wide hook sees.
#pragma once

#include <gdk/gdk.h>

#include "platform/common/tag_msg.h"

namespace verbolo::gtk {

tagMSG EventToMessage(const GdkEvent* event);

}  // namespace verbolo::gtk
