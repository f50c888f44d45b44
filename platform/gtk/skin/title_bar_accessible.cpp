/*
 * Presents a title bar drawn in one widget as a tree of ATK objects: an accessible for the widget,
 * holding a plain ATK object for each button shown. BarInitialize builds the buttons, and their
 * callbacks then go back through the bar's object to the live widget for name, states, place and
 * action. The bar's array owns the buttons, but a client may hold one longer, so they have to
 * answer sensibly after the widget, and then the bar's object, has gone. TitleBarAccessibility
 * ties the accessible type to the widget's class and keeps the names that the buttons report.
 */
#include "platform/gtk/skin/title_bar_accessible.h"

#include <gtk/gtk-a11y.h>

#include <ranges>

#include "platform/gtk/skin/skin_title_bar.h"

namespace verbolo::gtk {

using verbolo::skin::TitleBarPart;

namespace {

// Gives null for a null widget and for one whose C++ wrapper is not a SkinTitleBar, so callers
// need a single check.
SkinTitleBar* BarOfWidget(GtkWidget* widget) {
  return widget ? dynamic_cast<SkinTitleBar*>(Glib::wrap(widget)) : nullptr;
}

}  // namespace

// The two accessible types, in GObject's terms: the bar's (a widget's accessible object) and
// its buttons' (plain objects that the bar's holds).
G_BEGIN_DECLS

struct VerboloTitleBarAccessible {
  // The parent instance has to come first in each of these structs: GObject casts between pointers
  // to the two.
  GtkWidgetAccessible parent;
  GPtrArray* buttons;  // VerboloTitleButtonAccessible, owned
};
struct VerboloTitleBarAccessibleClass {
  GtkWidgetAccessibleClass parent_class;
};

struct VerboloTitleButtonAccessible {
  AtkObject parent;
  VerboloTitleBarAccessible* bar;  // not owned: cleared when the bar's object goes
  TitleBarPart button;
  int index;
};
struct VerboloTitleButtonAccessibleClass {
  AtkObjectClass parent_class;
};

// Declared here so that the definitions the G_DEFINE_TYPE macros make keep C linkage.
GType verbolo_title_bar_accessible_get_type();
GType verbolo_title_button_accessible_get_type();

G_END_DECLS

namespace {
void ButtonActionInit(AtkActionIface* iface);
void ButtonComponentInit(AtkComponentIface* iface);
}  // namespace

// These macros also make the ..._parent_class pointers, through which the overrides below call the
// base class.
G_DEFINE_TYPE(VerboloTitleBarAccessible, verbolo_title_bar_accessible, GTK_TYPE_WIDGET_ACCESSIBLE)
G_DEFINE_TYPE_WITH_CODE(VerboloTitleButtonAccessible, verbolo_title_button_accessible,
                        ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ButtonActionInit)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, ButtonComponentInit))

namespace {

VerboloTitleBarAccessible* AsBar(gpointer object) {
  return G_TYPE_CHECK_INSTANCE_CAST(object, verbolo_title_bar_accessible_get_type(),
                                    VerboloTitleBarAccessible);
}

VerboloTitleButtonAccessible* AsButton(gpointer object) {
  return G_TYPE_CHECK_INSTANCE_CAST(object, verbolo_title_button_accessible_get_type(),
                                    VerboloTitleButtonAccessible);
}

// The index is not checked, so callers keep it below buttons->len. The pointer is borrowed from
// the array.
VerboloTitleButtonAccessible* ButtonAt(VerboloTitleBarAccessible* bar, guint index) {
  return static_cast<VerboloTitleButtonAccessible*>(g_ptr_array_index(bar->buttons, index));
}

// The title bar a button's object speaks for, or nothing once the bar has gone.
SkinTitleBar* BarOf(VerboloTitleButtonAccessible* button) {
  if (!button->bar) return nullptr;
  return BarOfWidget(gtk_accessible_get_widget(GTK_ACCESSIBLE(button->bar)));
}

// The bar.

void NotifyButtons(VerboloTitleBarAccessible* self, AtkState state, bool value) {
  for (guint i = 0; i < self->buttons->len; ++i) {
    atk_object_notify_state_change(ATK_OBJECT(ButtonAt(self, i)), state, value);
  }
}

void BarMapped(GtkWidget*, gpointer self) { NotifyButtons(AsBar(self), ATK_STATE_SHOWING, true); }

void BarUnmapped(GtkWidget*, gpointer self) {
  NotifyButtons(AsBar(self), ATK_STATE_SHOWING, false);
}

// This signal comes for any change of state flags, hover and focus included. `before` holds the
// old flags while the widget already has the new ones, so comparing the two lets only a real
// change of sensitivity through.
void BarStateChanged(GtkWidget* widget, GtkStateFlags before, gpointer self) {
  const bool was_sensitive = !(before & GTK_STATE_FLAG_INSENSITIVE);
  const bool sensitive = gtk_widget_is_sensitive(widget);
  if (sensitive == was_sensitive) return;
  // ButtonStates reports these two states together, so both are announced.
  NotifyButtons(AsBar(self), ATK_STATE_ENABLED, sensitive);
  NotifyButtons(AsBar(self), ATK_STATE_SENSITIVE, sensitive);
}

void BarInitialize(AtkObject* object, gpointer widget) {
  ATK_OBJECT_CLASS(verbolo_title_bar_accessible_parent_class)->initialize(object, widget);
  atk_object_set_role(object, ATK_ROLE_PANEL);
  VerboloTitleBarAccessible* self = AsBar(object);
  SkinTitleBar* bar = BarOfWidget(GTK_WIDGET(widget));
  // Without a title bar the object stays a panel with no children and listens to no signals.
  if (!bar) return;
  // A bar shows the same buttons all its life; they are read from the left.
  for (TitleBarPart shown : bar->Layout().Buttons() | std::views::reverse) {
    auto* button = AsButton(g_object_new(verbolo_title_button_accessible_get_type(), nullptr));
    button->bar = self;
    button->button = shown;
    // Taken before the button is added, so it equals the button's place in the array: the first
    // gets 0, the next 1.
    button->index = static_cast<int>(self->buttons->len);
    atk_object_set_role(ATK_OBJECT(button), ATK_ROLE_PUSH_BUTTON);
    // The array takes over the reference from g_object_new and drops it through its free function.
    g_ptr_array_add(self->buttons, button);
  }
  // Assistive technologies keep the states they were told: tell them when the buttons come and
  // go on the screen, and when a disabled window (a modal box above it) disables them.
  g_signal_connect_object(widget, "map", G_CALLBACK(BarMapped), object, GConnectFlags{});
  // The three handlers are tied to the accessible object: GObject disconnects them when it goes,
  // so none runs with a dead `self`.
  g_signal_connect_object(widget, "unmap", G_CALLBACK(BarUnmapped), object, GConnectFlags{});
  g_signal_connect_object(widget, "state-flags-changed", G_CALLBACK(BarStateChanged), object,
                          GConnectFlags{});
}

// Once the widget has gone the count is 0, although the array still holds the buttons.
gint BarChildCount(AtkObject* object) {
  if (!gtk_accessible_get_widget(GTK_ACCESSIBLE(object))) return 0;
  return static_cast<gint>(AsBar(object)->buttons->len);
}

// The range check goes through BarChildCount, so every index is refused after the widget has gone.
// The child comes with a new reference, which the caller has to drop.
AtkObject* BarChild(AtkObject* object, gint index) {
  VerboloTitleBarAccessible* self = AsBar(object);
  if (index < 0 || index >= BarChildCount(object)) return nullptr;
  return ATK_OBJECT(g_object_ref(ButtonAt(self, static_cast<guint>(index))));
}

// The buttons are only declared defunct here. They stay in the array until BarFinalize, so clients
// can still ask them questions.
void BarWidgetUnset(GtkAccessible* accessible) {
  GTK_ACCESSIBLE_CLASS(verbolo_title_bar_accessible_parent_class)->widget_unset(accessible);
  VerboloTitleBarAccessible* self = AsBar(accessible);
  for (guint i = 0; i < self->buttons->len; ++i) {
    atk_object_notify_state_change(ATK_OBJECT(ButtonAt(self, i)), ATK_STATE_DEFUNCT, TRUE);
  }
}

void BarFinalize(GObject* object) {
  VerboloTitleBarAccessible* self = AsBar(object);
  // A client may hold its own reference to a button, which then outlives this object. Its back
  // pointer has to be cleared before the array lets go, or BarOf would follow it into freed
  // memory.
  for (guint i = 0; i < self->buttons->len; ++i) ButtonAt(self, i)->bar = nullptr;
  g_ptr_array_unref(self->buttons);
  G_OBJECT_CLASS(verbolo_title_bar_accessible_parent_class)->finalize(object);
}

// A button.

const gchar* ButtonName(AtkObject* object) {
  // A name given through ATK itself comes first, as for any object.
  if (const gchar* given =
          ATK_OBJECT_CLASS(verbolo_title_button_accessible_parent_class)->get_name(object)) {
    return given;
  }
  VerboloTitleButtonAccessible* self = AsButton(object);
  SkinTitleBar* bar = BarOf(self);
  if (!bar) return nullptr;
  // Held by reference because its characters are handed to the caller: a local copy would be
  // destroyed on return.
  const std::string& name = bar->ButtonName(self->button);
  return name.empty() ? nullptr : name.c_str();
}

// The parent is returned without a new reference, as ATK expects of get_parent.
AtkObject* ButtonParent(AtkObject* object) {
  VerboloTitleButtonAccessible* self = AsButton(object);
  return self->bar ? ATK_OBJECT(self->bar) : nullptr;
}

// -1 is ATK's answer for an object that has no parent.
gint ButtonIndexInParent(AtkObject* object) {
  VerboloTitleButtonAccessible* self = AsButton(object);
  return self->bar ? self->index : -1;
}

// The set comes from the base class with a reference that passes on to the caller. With the bar
// gone, DEFUNCT is the one state added to it.
AtkStateSet* ButtonStates(AtkObject* object) {
  AtkStateSet* states =
      ATK_OBJECT_CLASS(verbolo_title_button_accessible_parent_class)->ref_state_set(object);
  SkinTitleBar* bar = BarOf(AsButton(object));
  if (!bar) {
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
  }
  // While the window is disabled (a modal box above it), its buttons are too.
  if (bar->is_sensitive()) {
    atk_state_set_add_state(states, ATK_STATE_ENABLED);
    atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
  }
  // VISIBLE follows the widget's own flag and SHOWING whether it is mapped: a bar in a window not
  // yet shown can have the first without the second.
  if (bar->get_visible()) atk_state_set_add_state(states, ATK_STATE_VISIBLE);
  if (bar->get_mapped()) atk_state_set_add_state(states, ATK_STATE_SHOWING);
  return states;
}

gboolean ButtonDoAction(AtkAction* action, gint index) {
  VerboloTitleButtonAccessible* self = AsButton(action);
  SkinTitleBar* bar = BarOf(self);
  if (index != 0 || !bar || !bar->is_sensitive() || !bar->get_visible()) return FALSE;
  // Given once the caller has its answer: closing the main window ends the program.
  const TitleBarPart button = self->button;
  // track_obj drops the call if the bar is destroyed before the idle moment. The button's value is
  // copied, so the accessible object need not live that long.
  Glib::signal_idle().connect_once(sigc::track_obj([bar, button] { bar->Click(button); }, *bar));
  // TRUE means that the click is queued, not that it has been carried out.
  return TRUE;
}

gint ButtonActionCount(AtkAction*) { return 1; }

const gchar* ButtonActionName(AtkAction*, gint index) { return index == 0 ? "click" : nullptr; }

const gchar* ButtonActionLocalizedName(AtkAction*, gint index) {
  return index == 0 ? "Click" : nullptr;
}

// Every early return leaves -1 in all four values, which tells the caller that the place is
// unknown. Results are written only at the end, so a failure halfway leaves no mixture.
void ButtonExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                   AtkCoordType coords) {
  *x = *y = *width = *height = -1;
  SkinTitleBar* bar = BarOf(AsButton(component));
  if (!bar || !bar->get_realized()) return;
  const auto rect = bar->Layout().ButtonRect(AsButton(component)->button);
  if (!rect) return;
  int left = rect->x, top = rect->y;
  // The layout's rectangle is already relative to the bar, which is the button's parent, so parent
  // coordinates need no conversion.
  if (coords != ATK_XY_PARENT) {
    Gtk::Widget* window = bar->get_toplevel();
    if (!window->get_window() ||
        !bar->translate_coordinates(*window, rect->x, rect->y, left, top)) {
      return;
    }
    // Screen coordinates add the window's origin: a button at 200, 4 in a window at 100, 50 is
    // reported at 300, 54.
    if (coords == ATK_XY_SCREEN) {
      int origin_x = 0, origin_y = 0;
      window->get_window()->get_origin(origin_x, origin_y);
      left += origin_x;
      top += origin_y;
    }
  }
  *x = left;
  *y = top;
  *width = rect->width;
  *height = rect->height;
}

AtkLayer ButtonLayer(AtkComponent*) { return ATK_LAYER_WIDGET; }

void ButtonActionInit(AtkActionIface* iface) {
  iface->do_action = ButtonDoAction;
  iface->get_n_actions = ButtonActionCount;
  iface->get_name = ButtonActionName;
  iface->get_localized_name = ButtonActionLocalizedName;
}

void ButtonComponentInit(AtkComponentIface* iface) {
  iface->get_extents = ButtonExtents;
  iface->get_layer = ButtonLayer;
}

}  // namespace

// BarFinalize, BarInitialize and BarWidgetUnset replace base class functions that do work of their
// own, so each of them calls the base version too.
static void verbolo_title_bar_accessible_class_init(VerboloTitleBarAccessibleClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = BarFinalize;
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->initialize = BarInitialize;
  atk->get_n_children = BarChildCount;
  atk->ref_child = BarChild;
  GTK_ACCESSIBLE_CLASS(klass)->widget_unset = BarWidgetUnset;
}

static void verbolo_title_bar_accessible_init(VerboloTitleBarAccessible* self) {
  // Made with the instance, before BarInitialize runs, so the other functions can count on an
  // array, if an empty one.
  self->buttons = g_ptr_array_new_with_free_func(g_object_unref);
}

static void verbolo_title_button_accessible_class_init(VerboloTitleButtonAccessibleClass* klass) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = ButtonName;
  atk->get_parent = ButtonParent;
  atk->get_index_in_parent = ButtonIndexInParent;
  atk->ref_state_set = ButtonStates;
}

// Until BarInitialize fills these in, the button has no bar and reports itself defunct.
static void verbolo_title_button_accessible_init(VerboloTitleButtonAccessible* self) {
  self->bar = nullptr;
  self->button = TitleBarPart::CloseButton;
  self->index = -1;
}

// The function runs while GObject initialises the widget's class, so the accessible type is set
// before an instance can be asked for its accessible object.
TitleBarAccessibility::TitleBarAccessibility()
    : Glib::ExtraClassInit(+[](gpointer widget_class, gpointer) {
        gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(widget_class),
                                             verbolo_title_bar_accessible_get_type());
      }) {}

void TitleBarAccessibility::NameButtons(const WindowMenuCaptions& captions) {
  minimize_ = verbolo::skin::ButtonName(TitleBarPart::MinimizeButton, captions);
  maximize_ = verbolo::skin::ButtonName(TitleBarPart::MaximizeButton, captions);
  close_ = verbolo::skin::ButtonName(TitleBarPart::CloseButton, captions);
}

const std::string& TitleBarAccessibility::ButtonName(TitleBarPart button) const {
  switch (button) {
    case TitleBarPart::MinimizeButton:
      return minimize_;
    case TitleBarPart::MaximizeButton:
      return maximize_;
    // The close button arrives here, as does any part other than the two above.
    default:
      return close_;
  }
}

}  // namespace verbolo::gtk
