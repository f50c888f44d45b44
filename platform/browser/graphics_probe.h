// The probe behind the rendering policy: what the display server and the machine's devices say
// about hardware OpenGL, found without loading any OpenGL driver (a directory listing, two
// file-access checks and one request to the X server), so that it costs start-up nothing.
#pragma once

#include <gdk/gdk.h>

#include "platform/browser/rendering_policy.h"

// display: the program's open display (GTK is up).
DisplayFacts ProbeDisplay(GdkDisplay* display);
