// Questions about the tree of windows (widgets).
#pragma once

typedef struct _GtkWidget GtkWidget;

// True when window lies inside parent, through any chain of children; a window is not its
// own child, and a null window is nobody's.
bool IsChild(GtkWidget* parent, GtkWidget* window);
