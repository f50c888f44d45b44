/*
 * Null handles and a window compared with itself give false; a descendant at any depth counts.
 */
#include "platform/window_tree.h"

#include <gtk/gtk.h>

bool IsChild(WindowHandle parent, WindowHandle window) {
  auto* const parent_widget = static_cast<GtkWidget*>(parent);
  auto* const widget = static_cast<GtkWidget*>(window);
  return parent_widget && widget && widget != parent_widget &&
         gtk_widget_is_ancestor(widget, parent_widget);
}
