// New browser windows and the one-window-per-gesture rule.
#include "platform/browser/new_window.h"

#include "platform/browser/browser_view.h"
#include "platform/browser/dialog_support.h"

namespace {
constexpr char kGesturesKey[] = "verbolo-gestures";
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

// Presses the user made in a view, and the press that last opened a window.
struct Gestures {
  unsigned presses = 0;
  unsigned used = 0;
};

Gestures& GesturesOf(WebKitWebView* view) {
  return *static_cast<Gestures*>(g_object_get_data(G_OBJECT(view), kGesturesKey));
}

gboolean CountPress(GtkWidget* view, GdkEvent* event, gpointer) {
  if (event->type == GDK_BUTTON_PRESS || event->type == GDK_KEY_PRESS) {
    ++GesturesOf(WEBKIT_WEB_VIEW(view)).presses;
  }
  return FALSE;
}

GtkWidget* OnCreate(WebKitWebView* opener, WebKitNavigationAction* action, gpointer) {
  Gestures& gestures = GesturesOf(opener);
  // The engine already refuses scripts that open windows without a click; the count also
  // stops one click from opening a flood of them.
  if (!webkit_navigation_action_is_user_gesture(action) || gestures.used == gestures.presses) {
    return nullptr;
  }
  gestures.used = gestures.presses;
  GtkWidget* created = nullptr;
  RunGuarded([&] {
    WebKitWebView* view = NewRelatedBrowserView(opener);
    new BrowserWindow(view);
    created = GTK_WIDGET(view);
  });
  // The window holds the view; the engine takes a reference of its own.
  return created;
}
}  // namespace

BrowserWindow::BrowserWindow(WebKitWebView* view) : view_(view) {
  set_name(kWidgetName);
  set_role("browser-window");
  g_object_ref_sink(view);  // held until the handlers below are gone
  gtk_container_add(GTK_CONTAINER(gobj()), GTK_WIDGET(view));
  gtk_widget_show(GTK_WIDGET(view));
  handlers_ = {
      g_signal_connect_swapped(
          view, "ready-to-show",
          G_CALLBACK(+[](BrowserWindow* self) { RunGuarded([&] { self->Show(); }); }), this),
      g_signal_connect_swapped(
          view, "close",
          G_CALLBACK(+[](BrowserWindow* self) { RunGuarded([&] { self->Close(); }); }), this),
      g_signal_connect_swapped(view, "notify::title",
                               G_CALLBACK(+[](BrowserWindow* self) { self->UpdateTitle(); }), this),
      g_signal_connect_swapped(view, "notify::uri",
                               G_CALLBACK(+[](BrowserWindow* self) { self->UpdateTitle(); }), this),
  };
}

BrowserWindow::~BrowserWindow() {
  // The engine may keep the view a little longer than the window.
  for (gulong handler : handlers_) g_signal_handler_disconnect(view_, handler);
  g_object_unref(view_);
}

void BrowserWindow::Show() {
  GdkRectangle geometry{0, 0, 0, 0};
  webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(view_), &geometry);
  set_default_size(geometry.width > 0 ? geometry.width : kDefaultWidth,
                   geometry.height > 0 ? geometry.height : kDefaultHeight);
  UpdateTitle();
  show();
  present();
}

void BrowserWindow::UpdateTitle() {
  const char* title = webkit_web_view_get_title(view_);
  const char* uri = webkit_web_view_get_uri(view_);
  set_title(title && *title ? title : uri ? uri : "");
}

bool BrowserWindow::on_delete_event(GdkEventAny*) {
  // The page may ask to stay (beforeunload); the engine answers with "close" when it may go.
  // A page whose process does not answer cannot ask, so its window just goes.
  if (closing_ || !webkit_web_view_get_is_web_process_responsive(view_)) {
    Close();
  } else {
    webkit_web_view_try_close(view_);
  }
  return true;
}

void BrowserWindow::Close() {
  if (closing_) return;
  closing_ = true;
  hide();
  // Deleted after the engine's signal that asked for it has returned.
  Glib::signal_idle().connect_once([this] { delete this; });
}

void AttachNewWindows(WebKitWebView* view) {
  g_object_set_data_full(G_OBJECT(view), kGesturesKey, new Gestures,
                         [](gpointer g) { delete static_cast<Gestures*>(g); });
  g_signal_connect(view, "button-press-event", G_CALLBACK(CountPress), nullptr);
  g_signal_connect(view, "key-press-event", G_CALLBACK(CountPress), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(OnCreate), nullptr);
}
