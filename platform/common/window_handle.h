// The handle by which the program's own code names a window or control. It is opaque: each
// backend keeps its own pointer in it (a widget, a native window) and only the backend looks
// inside, so a message record or a question about the window tree needs no toolkit type.
#pragma once

using WindowHandle = void*;
