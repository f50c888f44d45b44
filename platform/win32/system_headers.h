// The system's headers, read before anything else in every file of the Win32 backend and of
// its tests (the build puts this header in front of each), with two names kept for the
// program's own use:
// - tagMSG: the system names its message record's struct so, and the program names the
//   hook's message record so (platform/common/tag_msg.h). The system's record keeps its usual
//   name MSG; only its struct tag is changed here.
// - MulDiv: the system has a function of that name, and the layout's scaling rule is the
//   program's own (platform/common/layout_scaling.h); the system's is not used.
// Their first reading decides, since the system's headers read themselves only once. The
// sockets header must come before windows.h, so it comes here, for the files that use it.
#pragma once

#define tagMSG verbolo_system_tagMSG
#define MulDiv verbolo_system_MulDiv
#include <winsock2.h>
#include <windows.h>
#undef MulDiv
#undef tagMSG
