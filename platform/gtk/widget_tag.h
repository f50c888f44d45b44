// The Tag of a widget or window that is not a component of ours (a dialog box, say).
#pragma once

typedef struct _GtkWidget GtkWidget;

namespace verbolo::gtk {

void SetWidgetTag(GtkWidget* widget, int tag);
int WidgetTag(GtkWidget* widget);  // 0 when none was set

}  // namespace verbolo::gtk
