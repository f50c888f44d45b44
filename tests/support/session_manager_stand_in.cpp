/*
 * Runs a small D-Bus service on a thread of its own with its own GLib main context. The
 * constructor blocks until that thread has connected, exported the manager object and got the
 * name, or rethrows its failure. Incoming calls pass through OnMethodCall to HandleCall on that
 * thread, which adds to lists under mutex_; the test's thread reads copies of them. Signals go the
 * other way: Emit sends them from the calling thread over the same connection. The destructor
 * makes the loop quit and joins the thread.
 */
#include "tests/support/session_manager_stand_in.h"

#include <gio/gio.h>

#include <future>
#include <stdexcept>

namespace {
constexpr char kName[] = "org.gnome.SessionManager";
constexpr char kPath[] = "/org/gnome/SessionManager";
constexpr char kManagerInterface[] = "org.gnome.SessionManager";
constexpr char kClientInterface[] = "org.gnome.SessionManager.ClientPrivate";

// The part of gnome-session's interfaces that a client uses to register and to end.
constexpr char kInterfaces[] = R"(<node>
  <interface name="org.gnome.SessionManager">
    <method name="RegisterClient">
      <arg type="s" name="app_id" direction="in"/>
      <arg type="s" name="client_startup_id" direction="in"/>
      <arg type="o" name="client_id" direction="out"/>
    </method>
    <method name="UnregisterClient">
      <arg type="o" name="client_id" direction="in"/>
    </method>
  </interface>
  <interface name="org.gnome.SessionManager.ClientPrivate">
    <method name="EndSessionResponse">
      <arg type="b" name="is_ok" direction="in"/>
      <arg type="s" name="reason" direction="in"/>
    </method>
    <signal name="Stop"/>
    <signal name="QueryEndSession"><arg type="u" name="flags"/></signal>
    <signal name="EndSession"><arg type="u" name="flags"/></signal>
    <signal name="CancelEndSession"/>
  </interface>
</node>)";

// Parsed once and kept for the life of the process, as the interface descriptions looked up in it
// are borrowed from it.
GDBusNodeInfo* Interfaces() {
  static GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kInterfaces, nullptr);
  return info;
}

void OnMethodCall(GDBusConnection*, const gchar*, const gchar* path, const gchar*,
                  const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                  gpointer self);

// The two null entries are the property handlers: the interfaces above declare no properties.
const GDBusInterfaceVTable kVTable = {OnMethodCall, nullptr, nullptr, {}};

// Takes over error and frees it. It may be null, as when the bus answers the name request with a
// refusal instead of an error.
std::string Failure(const char* what, GError* error) {
  std::string text = std::string("The session manager stand-in cannot ") + what + ": " +
                     (error ? error->message : "no reason given");
  g_clear_error(&error);
  return text;
}
}  // namespace

SessionManagerStandIn::SessionManagerStandIn(const std::string& bus_address) {
  std::promise<void> ready;
  auto started = ready.get_future();
  thread_ = std::thread([this, &ready, bus_address] {
    GMainContext* context = g_main_context_new();
    // GDBus delivers calls in the context that is the thread's default when an object is
    // registered, so this must come before the registration for HandleCall to run in this thread.
    g_main_context_push_thread_default(context);
    GError* error = nullptr;
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        bus_address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    std::string failure;
    if (!connection) failure = Failure("connect to the bus", error);
    if (failure.empty() &&
        !g_dbus_connection_register_object(
            connection, kPath, g_dbus_node_info_lookup_interface(Interfaces(), kManagerInterface),
            &kVTable, this, nullptr, &error)) {
      failure = Failure("export the manager", error);
    }
    if (failure.empty()) {
      // Owned only once the objects are there, so a client never finds the name without them.
      GVariant* reply = g_dbus_connection_call_sync(
          connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
          "RequestName", g_variant_new("(su)", kName, 4u /* do not queue */), G_VARIANT_TYPE("(u)"),
          G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
      guint32 result = 0;
      if (reply) {
        g_variant_get(reply, "(u)", &result);
        g_variant_unref(reply);
      }
      // 1 means this connection now owns the name. If another connection has it, the call itself
      // succeeds with 3, which fails here with no GError set.
      if (result != 1) failure = Failure("own its name", error);
    }
    if (!failure.empty()) {
      if (connection) g_object_unref(connection);
      g_main_context_pop_thread_default(context);
      g_main_context_unref(context);
      ready.set_exception(std::make_exception_ptr(std::runtime_error(failure)));
      return;
    }
    GMainLoop* loop = g_main_loop_new(context, FALSE);
    // Written before set_value and not changed afterwards, so the constructor's caller and the
    // callbacks can read them without the mutex. Calls that come in before the loop runs wait in
    // the context.
    connection_ = connection;
    context_ = context;
    loop_ = loop;
    ready.set_value();
    g_main_loop_run(loop);
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
    g_main_loop_unref(loop);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  });
  try {
    started.get();
  } catch (...) {
    // The destructor does not run for a constructor that throws, and destroying a thread not yet
    // joined would end the process.
    thread_.join();
    throw;
  }
}

SessionManagerStandIn::~SessionManagerStandIn() {
  // Queued in the thread's context, so the quit runs inside the loop and is not lost if the loop
  // has not started yet.
  g_main_context_invoke(
      context_,
      [](gpointer loop) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      loop_);
  thread_.join();
}

namespace {
void OnMethodCall(GDBusConnection*, const gchar*, const gchar* path, const gchar*,
                  const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                  gpointer self) {
  static_cast<SessionManagerStandIn*>(self)->HandleCall(path, method, parameters, invocation);
}
}  // namespace

void SessionManagerStandIn::HandleCall(const std::string& path, const std::string& method,
                                       GVariant* parameters, GDBusMethodInvocation* invocation) {
  GDBusConnection* connection = connection_;
  if (method == "RegisterClient") {
    const gchar* app_id = nullptr;
    const gchar* startup_id = nullptr;
    g_variant_get(parameters, "(&s&s)", &app_id, &startup_id);
    std::string client_path;
    {
      // The number comes from the list's length, which never shrinks: the first client gets
      // /org/gnome/SessionManager/Client1, the second Client2, and unregistering frees no number.
      std::lock_guard<std::mutex> lock(mutex_);
      client_path = std::string(kPath) + "/Client" + std::to_string(registrations_.size() + 1);
      registrations_.push_back({app_id, startup_id, client_path});
    }
    // Exported before the reply, so that the client can call the object as soon as it learns the
    // path.
    g_dbus_connection_register_object(
        connection, client_path.c_str(),
        g_dbus_node_info_lookup_interface(Interfaces(), kClientInterface), &kVTable, this, nullptr,
        nullptr);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", client_path.c_str()));
  } else if (method == "UnregisterClient") {
    const gchar* client_path = nullptr;
    g_variant_get(parameters, "(&o)", &client_path);
    std::lock_guard<std::mutex> lock(mutex_);
    // Only noted: the client's object stays exported and its registration stays listed.
    unregistered_.push_back(client_path);
    g_dbus_method_invocation_return_value(invocation, nullptr);
  } else if (method == "EndSessionResponse") {
    gboolean is_ok = FALSE;
    const gchar* reason = nullptr;
    g_variant_get(parameters, "(b&s)", &is_ok, &reason);
    std::lock_guard<std::mutex> lock(mutex_);
    // The path of the called object tells the clients apart, since the message's arguments are
    // only the answer and the reason.
    responses_.push_back({path, is_ok != FALSE, reason});
    g_dbus_method_invocation_return_value(invocation, nullptr);
  } else {
    g_dbus_method_invocation_return_dbus_error(
        invocation, "org.freedesktop.DBus.Error.UnknownMethod", method.c_str());
  }
}

// A copy made under the lock, so the caller can go through it while further calls arrive.
std::vector<SessionManagerStandIn::Registration> SessionManagerStandIn::Registrations() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return registrations_;
}

std::vector<SessionManagerStandIn::Response> SessionManagerStandIn::Responses() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return responses_;
}

std::vector<std::string> SessionManagerStandIn::Unregistered() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return unregistered_;
}

void SessionManagerStandIn::QueryEndSession(const std::string& client_path) {
  Emit(client_path, "QueryEndSession", true);
}
void SessionManagerStandIn::EndSession(const std::string& client_path) {
  Emit(client_path, "EndSession", true);
}
void SessionManagerStandIn::CancelEndSession(const std::string& client_path) {
  Emit(client_path, "CancelEndSession", false);
}
void SessionManagerStandIn::Stop(const std::string& client_path) {
  Emit(client_path, "Stop", false);
}

void SessionManagerStandIn::Emit(const std::string& client_path, const char* signal,
                                 bool with_flags) {
  // Broadcast, as gnome-session's client objects emit them; flags 0: an ordinary log-off.
  GError* error = nullptr;
  GDBusConnection* connection = connection_;
  // The flags go along only for QueryEndSession and EndSession, the two signals declared with an
  // argument. The flush blocks until the message is written out, so it is on its way when Emit
  // returns.
  if (!g_dbus_connection_emit_signal(connection, nullptr, client_path.c_str(), kClientInterface,
                                     signal, with_flags ? g_variant_new("(u)", 0u) : nullptr,
                                     &error) ||
      !g_dbus_connection_flush_sync(connection, nullptr, &error)) {
    throw std::runtime_error(Failure("emit a signal", error));
  }
}
