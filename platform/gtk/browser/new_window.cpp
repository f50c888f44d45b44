// New browser windows and the one-window-per-gesture rule.
#include "platform/gtk/browser/new_window.h"

#include <optional>
#include <utility>

#include "platform/gtk/browser/browser_view.h"
#include "platform/gtk/browser/dialog_support.h"
#include "platform/gtk/browser/new_window_place.h"
#include "platform/gtk/browser/view_state.h"

namespace verbolo::gtk {

namespace {
// The outer size of a window whose page gave none, as a browser's new window has.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

gboolean CountPress(GtkWidget* view, GdkEvent* event, gpointer) {
  if (event->type == GDK_BUTTON_PRESS || event->type == GDK_KEY_PRESS) {
    ++StateOf(WEBKIT_WEB_VIEW(view)).presses;
  }
  return FALSE;
}

Glib::RefPtr<Gdk::Monitor> MonitorOf(WebKitWebView* view) {
  auto display = Gdk::Display::get_default();
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(view));
  Glib::RefPtr<Gdk::Monitor> monitor;
  if (window) monitor = display->get_monitor_at_window(Glib::wrap(window, true));
  if (!monitor) monitor = display->get_primary_monitor();
  if (!monitor) monitor = display->get_monitor(0);
  return monitor;
}

GtkWidget* OnCreate(WebKitWebView* opener, WebKitNavigationAction* action, gpointer) {
  BrowserViewState& state = StateOf(opener);
  // The engine already refuses scripts that open windows without a click; the count also
  // stops one click from opening a flood of them.
  if (!webkit_navigation_action_is_user_gesture(action) ||
      state.presses_used == state.presses) {
    return nullptr;
  }
  state.presses_used = state.presses;
  GtkWidget* created = nullptr;
  RunGuarded([&] {
    WebKitWebView* view = NewRelatedBrowserView(opener);
    new BrowserWindow(view, MonitorOf(opener));
    created = GTK_WIDGET(view);
  });
  // The window holds the view; the engine takes a reference of its own.
  return created;
}
}  // namespace

BrowserWindow::BrowserWindow(WebKitWebView* view, Glib::RefPtr<Gdk::Monitor> opener_monitor)
    : view_(view), opener_monitor_(std::move(opener_monitor)) {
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
  // Workaround: the engine does not say which window.open features the page gave. It copies
  // the page's position and size into the view's window properties as soon as this view is
  // handed back from "create" (zero where the page gave none), and later puts its own guess
  // there for what the page left out (the opener's size, or 100 x 100 for a link), which no
  // value tells apart from a request. That guess comes in a message from the web process,
  // which is sent only after the answer to "create" and dispatched at a lower priority than
  // this high-priority idle, so the properties read here are the page's own. This can go when
  // WebKitGTK tells which features the page gave (checked with WebKitGTK 2.50).
  read_request_ = Glib::signal_idle().connect(
      [this] {
        ReadRequest();
        return false;
      },
      Glib::PRIORITY_HIGH);
}

BrowserWindow::~BrowserWindow() {
  read_request_.disconnect();
  // The engine may keep the view a little longer than the window.
  for (gulong handler : handlers_) g_signal_handler_disconnect(view_, handler);
  g_object_unref(view_);
}

void BrowserWindow::ReadRequest() {
  webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(view_), &request_);
}

void BrowserWindow::Show() {
  UpdateTitle();
  Place();
  show();
  present();
}

void BrowserWindow::Place() {
  // The skin, when it is on, wraps the window as it is realised: what it puts around the view
  // is known from then on.
  realize();
  // A page's width and height are its page area's, as in any browser; the window fits around.
  const Gtk::Requisition fitted = SizeAround(request_.width, request_.height);
  set_default_size(request_.width > 0 ? fitted.width : kDefaultWidth,
                   request_.height > 0 ? fitted.height : kDefaultHeight);
  int width = 0, height = 0;
  get_size(width, height);  // the window's own limits applied, such as the skin's least size
  // A page that gives left=0,top=0 cannot be told from one that gives no place: it is centred.
  std::optional<ScreenPoint> asked;
  if (request_.x != 0 || request_.y != 0) asked = ScreenPoint{request_.x, request_.y};
  const Glib::RefPtr<Gdk::Monitor> monitor =
      asked ? get_display()->get_monitor_at_point(asked->x, asked->y) : opener_monitor_;
  if (!monitor) return;  // no screen to keep the window on: its size is all there is to set
  Gdk::Rectangle area;
  monitor->get_workarea(area);
  const ScreenBox box =
      PlaceNewWindow(width, height, asked,
                     ScreenBox{area.get_x(), area.get_y(), area.get_width(), area.get_height()});
  set_default_size(box.width, box.height);
  move(box.x, box.y);
}

Gtk::Requisition BrowserWindow::SizeAround(int view_width, int view_height) {
  // For a moment the view asks for that size (a zero is no request); the window's child (the
  // view, or the skin's frame that holds it) then needs what the window must have.
  gtk_widget_set_size_request(GTK_WIDGET(view_), view_width > 0 ? view_width : -1,
                              view_height > 0 ? view_height : -1);
  Gtk::Requisition minimum, natural;
  if (Gtk::Widget* child = get_child()) child->get_preferred_size(minimum, natural);
  gtk_widget_set_size_request(GTK_WIDGET(view_), -1, -1);
  const int border = 2 * static_cast<int>(get_border_width());
  return {minimum.width + border, minimum.height + border};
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
  g_signal_connect(view, "button-press-event", G_CALLBACK(CountPress), nullptr);
  g_signal_connect(view, "key-press-event", G_CALLBACK(CountPress), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(OnCreate), nullptr);
}

}  // namespace verbolo::gtk
