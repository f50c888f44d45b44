// The system's queued message as the application-wide hook sees it.
#pragma once

#include <windows.h>

#include "platform/common/tag_msg.h"

namespace verbolo::win32 {
tagMSG ToMessageRecord(const MSG& message);
}  // namespace verbolo::win32
