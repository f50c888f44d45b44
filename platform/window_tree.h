// Questions about the tree of windows (widgets).
#pragma once

#include "platform/common/window_handle.h"

// True when window lies inside parent, through any chain of children; a window is not its
// own child, and a null window is nobody's. Both handles hold widgets.
bool IsChild(WindowHandle parent, WindowHandle window);
