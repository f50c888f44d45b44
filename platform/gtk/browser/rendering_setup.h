// How this process paints its panes, decided once from the rendering policy: early in main,
// before the toolkit opens its display, where that can be done, so that GDK can be spared its
// OpenGL set-up when the panes will not use OpenGL; otherwise when the engine is made.
#pragma once

#include "platform/gtk/browser/rendering_policy.h"

// First thing in main, while the process has one thread (it may set GDK_GL in the environment).
// Decides only where the toolkit is bound to open an X display; elsewhere it leaves the choice
// to RenderingForThisProcess.
void DecideRenderingEarly();

// The choice, made now from the toolkit's display if it was not made early. Call once the
// toolkit is up and before the first view is made.
const RenderingChoice& RenderingForThisProcess();
