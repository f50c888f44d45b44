/*
 * Keeps an int on a widget as GObject data, packed into the pointer itself, so no memory is
 * allocated.
 */
#include "platform/gtk/widget_tag.h"

#include <gtk/gtk.h>

namespace verbolo::gtk {

namespace {
constexpr char kTagKey[] = "verbolo-tag";
}

void SetWidgetTag(GtkWidget* widget, int tag) {
  g_object_set_data(G_OBJECT(widget), kTagKey, GINT_TO_POINTER(tag));
}

int WidgetTag(GtkWidget* widget) {
  return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), kTagKey));
}

}  // namespace verbolo::gtk
