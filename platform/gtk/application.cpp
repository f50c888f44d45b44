#include "platform/application.h"

#include <glib-unix.h>
#include <gtkmm.h>
#include <pango/pangocairo.h>

#include <csignal>

#include "build_config.h"
#include "platform/common/exceptions.h"
#include "platform/form.h"
#include "platform/gtk/event_to_message.h"
#include "platform/gtk/form_peer.h"
#include "platform/gtk/lost_display.h"
#include "platform/gtk/session_manager_client.h"

// The toolkit's side of the application object: the application-wide event hook, the
// application's name, and its place in the desktop session.
struct TApplication::Peer {
  explicit Peer(TApplication& application) : application(application) {}

  static void EventHook(GdkEvent* event, gpointer self);
  void ProcessEvent(GdkEvent* event);
  void InstallSessionEndHandlers();
  void NameMainFormIcon();

  TApplication& application;
  bool application_named = false;
  std::unique_ptr<verbolo::gtk::SessionManagerClient> session;
};

namespace {
// The application object exists before the program's own code runs, as the toolkit's
// start-up would have it.
TApplication application_object;

Exception WrapUnknown(const char* what) { return Exception(what); }
}  // namespace

TApplication* Application = &application_object;

TApplication::TApplication() : TComponent(nullptr), peer_(std::make_unique<Peer>(*this)) {
  multi_caster_ = std::make_unique<TMultiCaster>(
      slots_, [this](const std::exception& E) { ShowException(E); });
  MultiCaster = multi_caster_.get();
}

TApplication::~TApplication() {
  MultiCaster = nullptr;
}

void TApplication::Initialize() {
  if (initialized_) return;
  // The desktop session's start-up id leaves the environment before the toolkit and the font
  // machinery start threads of their own.
  peer_->session = std::make_unique<verbolo::gtk::SessionManagerClient>(
      verbolo::build_config::kApplicationId, [this] { EndSession(); });
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = g_getenv("DISPLAY");
    throw EDisplayError(display && *display ? std::string("Cannot open display ") + display
                                            : std::string("There is no display to open"));
  }
  // Pango reads the font configuration in a thread of its own from the moment its font map
  // exists; creating the map now lets that run while the window is built instead of holding up
  // the first text the window measures.
  pango_cairo_font_map_get_default();
  // gtkmm's wrappers need their own initialisation once GTK is up.
  Gtk::Main::init_gtkmm_internals();
  Glib::add_exception_handler([this] { HandleException(this); });
  gdk_event_handler_set(&Peer::EventHook, peer_.get(), nullptr);
  peer_->InstallSessionEndHandlers();
  initialized_ = true;
  if (!title_.empty()) SetTitle(title_);
}

void TApplication::SetTitle(std::string Title) {
  title_ = std::move(Title);
  // GLib keeps the first name it is given and warns at every later one.
  if (!peer_->application_named) {
    g_set_application_name(title_.c_str());
    peer_->application_named = true;
  }
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return;
  // The hidden group leader of all the program's windows plays the application window.
  if (GdkWindow* leader = gdk_display_get_default_group(display)) {
    gdk_window_set_title(leader, title_.c_str());
  }
  peer_->NameMainFormIcon();
}

void TApplication::Peer::NameMainFormIcon() {
  // What a taskbar or icon box shows for the window (_NET_WM_ICON_NAME, WM_ICON_NAME) names
  // the application, as the application window's taskbar button does; the caption stays the
  // window's own. Once set, GDK no longer copies later captions into it.
  TForm* main_form = application.main_form_;
  if (!main_form || application.title_.empty()) return;
  if (const Glib::RefPtr<Gdk::Window> window = verbolo::gtk::WidgetOf(*main_form).get_window()) {
    gdk_window_set_icon_name(window->gobj(), application.title_.c_str());
  }
}

void TApplication::MainFormChosen() { peer_->NameMainFormIcon(); }

void TApplication::Run() {
  if (!main_form_) return;
  main_form_->Show();
  running_ = true;
  while (!terminated_) HandleMessage();
  running_ = false;
}

void TApplication::HandleMessage() {
  if (!g_main_context_iteration(nullptr, FALSE) && !terminated_) {
    Idle();
    if (!terminated_) g_main_context_iteration(nullptr, TRUE);
  }
}

void TApplication::PostQuit() {
  // The quit request is queued like any message and ends the loop when it is taken.
  g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer self) -> gboolean {
        static_cast<TApplication*>(self)->Terminate();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
}

void TApplication::Terminate() {
  terminated_ = true;
  g_main_context_wakeup(nullptr);
}

void TApplication::Peer::EventHook(GdkEvent* event, gpointer self) {
  static_cast<Peer*>(self)->ProcessEvent(event);
}

void TApplication::Peer::ProcessEvent(GdkEvent* event) {
  // Only the application's own loop offers events to the hook; a modal loop nested inside a
  // pass (a message box, a dialog) and the time before the loop starts dispatch directly.
  if (!application.running_ || g_main_depth() > 1) {
    gtk_main_do_event(event);
    return;
  }
  tagMSG msg = verbolo::gtk::EventToMessage(event);
  bool handled = false;
  try {
    handled = application.ProcessMessage(msg);
  } catch (...) {
    application.HandleException(&application);
    return;  // the message whose handler failed is dropped
  }
  if (!handled) gtk_main_do_event(event);
}

void TApplication::HandleException(TObject* Sender) {
  try {
    throw;
  } catch (const std::exception& e) {
    HandleException(Sender, e);
  } catch (const Glib::Exception& e) {
    HandleException(Sender, WrapUnknown(e.what().c_str()));
  } catch (...) {
    HandleException(Sender, WrapUnknown("Unknown exception"));
  }
}

void TApplication::CancelMouseCapture() {
  // The pointer grab goes.
  if (GdkDisplay* display = gdk_display_get_default()) {
    gdk_seat_ungrab(gdk_display_get_default_seat(display));
  }
}

void TApplication::Peer::InstallSessionEndHandlers() {
  // The ways a session's end reaches the program: a signal (from the terminal, the session's
  // service manager or the session bus going away), the desktop's session manager, or the
  // display itself ending.
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    g_unix_signal_add(
        signal_number,
        [](gpointer self) -> gboolean { static_cast<TApplication*>(self)->EndSession(); },
        &application);
  }
  session->Join();
  verbolo::gtk::EndWhenTheDisplayIsLost();
}

void TApplication::ShutDown() {
  if (shut_down_) return;
  shut_down_ = true;
  terminated_ = true;
  // A session manager's request that came now would end the program half-way through.
  if (peer_->session) peer_->session->StopListening();
  // Everything the application owns goes, the main form with all that is on it.
  while (!Components().empty()) delete Components().back();
  if (initialized_) {
    // Let the toolkit finish destroying the windows before the process ends; bounded, since
    // the engine may keep sources ready.
    for (int i = 0; i < 50 && g_main_context_pending(nullptr); ++i) {
      g_main_context_iteration(nullptr, FALSE);
    }
  }
  if (peer_->session) peer_->session->Leave();
}
