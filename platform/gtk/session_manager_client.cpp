#include "platform/gtk/session_manager_client.h"

#include <utility>

namespace verbolo::gtk {

namespace {
constexpr char kManagerName[] = "org.gnome.SessionManager";
constexpr char kManagerPath[] = "/org/gnome/SessionManager";
constexpr char kManagerInterface[] = "org.gnome.SessionManager";
constexpr char kClientInterface[] = "org.gnome.SessionManager.ClientPrivate";

// A session manager runs on the bus its session publishes, in the environment or as the user's
// bus in the runtime folder. Without either, asking GIO for the session bus would start a bus
// of its own through dbus-launch, a daemon that outlives the program and has no session
// manager on it: there is nothing to look for then.
bool SessionBusPublished() {
  const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  gchar* socket = g_build_filename(runtime, "bus", nullptr);
  const bool published = g_file_test(socket, G_FILE_TEST_EXISTS);
  g_free(socket);
  return published;
}

bool Cancelled(const GError* error) {
  return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

// A bus without a session manager is an ordinary desktop without session management.
bool NoSessionManager(const GError* error) {
  return g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
         g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
}

// The program runs on without session management; a line on stderr says why, no dialog.
void ReportNotInSession(const char* what, const GError* error) {
  g_printerr("verbolo: not taking part in the desktop session: %s: %s\n", what, error->message);
}
}  // namespace

SessionManagerClient::SessionManagerClient(std::string application_id,
                                           std::function<void()> end_session)
    : application_id_(std::move(application_id)), end_session_(std::move(end_session)) {
  // The start-up id names this one launch to the session; the web processes the program
  // starts must not inherit it (GTK clears it for the same reason).
  if (const char* startup_id = g_getenv("DESKTOP_AUTOSTART_ID")) startup_id_ = startup_id;
  g_unsetenv("DESKTOP_AUTOSTART_ID");
}

void SessionManagerClient::Join() {
  if (cancellable_ || left_ || !SessionBusPublished()) return;
  cancellable_ = g_cancellable_new();
  g_bus_get(G_BUS_TYPE_SESSION, cancellable_, &SessionManagerClient::OnBus, this);
}

SessionManagerClient::~SessionManagerClient() {
  if (cancellable_) g_cancellable_cancel(cancellable_);
  StopListening();
  g_clear_object(&bus_);
  g_clear_object(&cancellable_);
}

void SessionManagerClient::OnBus(GObject*, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_finish(result, &error);
  if (!bus) {
    if (!Cancelled(error)) ReportNotInSession("no session bus", error);
    g_error_free(error);
    return;
  }
  auto* self = static_cast<SessionManagerClient*>(data);
  self->bus_ = bus;
  // Subscribed before registering: the manager may ask as soon as it has answered, and the
  // answer names the client's path only then.
  self->subscription_ = g_dbus_connection_signal_subscribe(
      bus, kManagerName, kClientInterface, nullptr, nullptr, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
      &SessionManagerClient::OnSignal, self, nullptr);
  g_dbus_connection_call(
      bus, kManagerName, kManagerPath, kManagerInterface, "RegisterClient",
      g_variant_new("(ss)", self->application_id_.c_str(), self->startup_id_.c_str()),
      G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, self->cancellable_,
      &SessionManagerClient::OnRegistered, self);
}

void SessionManagerClient::OnRegistered(GObject* source, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (!reply) {
    if (!Cancelled(error)) {
      auto* self = static_cast<SessionManagerClient*>(data);
      if (!NoSessionManager(error)) ReportNotInSession("the session manager refused", error);
      self->StopListening();
    }
    g_error_free(error);
    return;
  }
  auto* self = static_cast<SessionManagerClient*>(data);
  const gchar* path = nullptr;
  g_variant_get(reply, "(&o)", &path);
  self->client_path_ = path;
  g_variant_unref(reply);
}

void SessionManagerClient::OnSignal(GDBusConnection*, const gchar*, const gchar* path, const gchar*,
                                    const gchar* signal, GVariant*, gpointer data) {
  auto* self = static_cast<SessionManagerClient*>(data);
  if (self->client_path_.empty() || self->client_path_ != path) return;
  self->Signal(signal);
}

void SessionManagerClient::Signal(const std::string& signal) {
  if (ending_ || left_) return;
  if (signal == "QueryEndSession") {
    // The main window has no close-query: the program always agrees.
    EndSessionResponse();
  } else if (signal == "EndSession" || signal == "Stop") {
    // EndSession waits for the answer, which Leave() sends once the shut-down is done, so
    // that the session goes on only when the program has nothing left to finish. Stop asks
    // for no answer.
    ending_ = true;
    answer_pending_ = signal == "EndSession";
    end_session_();
  }
  // CancelEndSession: the program did not change anything when asked, so nothing to undo.
}

void SessionManagerClient::StopListening() {
  if (subscription_) g_dbus_connection_signal_unsubscribe(bus_, subscription_);
  subscription_ = 0;
}

void SessionManagerClient::Leave() {
  if (left_) return;
  left_ = true;
  if (cancellable_) g_cancellable_cancel(cancellable_);
  StopListening();
  if (!bus_ || client_path_.empty()) return;
  if (answer_pending_) EndSessionResponse();
  Call(kManagerPath, kManagerInterface, "UnregisterClient",
       g_variant_new("(o)", client_path_.c_str()));
  client_path_.clear();
  // The process ends right after the shut-down: what was said must be on the bus by then.
  g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
}

void SessionManagerClient::EndSessionResponse() {
  answer_pending_ = false;
  Call(client_path_.c_str(), kClientInterface, "EndSessionResponse",
       g_variant_new("(bs)", TRUE, ""));
}

void SessionManagerClient::Call(const char* path, const char* interface, const char* method,
                                GVariant* parameters) {
  // Sent without waiting for a reply: the manager answers nothing that the program could act
  // on, and a manager that has gone away needs no answer.
  g_dbus_connection_call(bus_, kManagerName, path, interface, method, parameters, nullptr,
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, nullptr, nullptr);
}

}  // namespace verbolo::gtk
