/*
 * Asks GTK whether parent is window's ancestor, after excluding nulls.
 */
#include "platform/window_tree.h"

#include <gtk/gtk.h>

bool IsChild(GtkWidget* parent, GtkWidget* window) {
  return parent && window && window != parent && gtk_widget_is_ancestor(window, parent);
}
