#include "tests/support/accessibility_bus.h"

#include <gio/gio.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "tests/support/process_tools.h"

namespace {

// Where Debian's at-spi2-core puts the launcher; it is not on PATH.
constexpr char kLauncher[] = "/usr/libexec/at-spi-bus-launcher";
constexpr char kRegistryName[] = "org.a11y.atspi.Registry";

using Connection = std::unique_ptr<GDBusConnection, decltype(&g_object_unref)>;

Connection Connect(const std::string& address, std::string& why) {
  GError* error = nullptr;
  GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (!connection) {
    why = error->message;
    g_error_free(error);
  }
  return Connection(connection, &g_object_unref);
}

// Calls a method without starting its service; its reply, or nothing with the reason in why.
std::optional<GVariant*> Call(GDBusConnection* connection, const char* name, const char* path,
                              const char* interface, const char* method, GVariant* arguments,
                              const char* reply_type, int timeout_ms, std::string& why) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      connection, name, path, interface, method, arguments, G_VARIANT_TYPE(reply_type),
      G_DBUS_CALL_FLAGS_NO_AUTO_START, timeout_ms, nullptr, &error);
  if (!reply) {
    why = error->message;
    g_error_free(error);
    return std::nullopt;
  }
  return reply;
}

// The end of a process's error output, for a failure message.
std::string Tail(const std::string& path) {
  const std::string text = ReadFile(path);
  return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

void ThrowIfEnded(pid_t pid, const std::string& what, const std::string& stderr_path) {
  if (ProcessAlive(pid)) return;
  throw std::runtime_error(what + " ended at start: " + Tail(stderr_path));
}

}  // namespace

AccessibilityBus::AccessibilityBus() {
  if (!std::filesystem::exists(kLauncher)) {
    throw std::runtime_error(std::string("No AT-SPI bus launcher at ") + kLauncher +
                             " (is the at-spi2-core package installed?)");
  }
  const std::string runtime = home_.Sub("runtime");
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  // No DISPLAY: the launcher would publish its bus on the X server's root window, where every
  // other bus on the same display would find it too. Found through the session bus alone, each
  // bus stays with the programs given its session bus.
  std::map<std::string, std::string> env{{"HOME", home_.Path()},
                                         {"XDG_RUNTIME_DIR", runtime},
                                         {"DISPLAY", ""},
                                         {"AT_SPI_BUS_ADDRESS", ""},
                                         {"DBUS_SESSION_BUS_ADDRESS", session_.Address()}};
  try {
    std::string why;
    const Connection session = Connect(session_.Address(), why);
    if (!session) throw std::runtime_error("The session bus does not answer: " + why);

    const std::string launcher_err = home_.Path() + "/launcher.err";
    launcher_pid_ =
        SpawnProcess({kLauncher, "--launch-immediately"}, env, "/dev/null", launcher_err);
    const bool launched = PollUntil(
        [&] {
          ThrowIfEnded(launcher_pid_, "The AT-SPI bus launcher", launcher_err);
          const auto reply = Call(session.get(), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                  "GetAddress", nullptr, "(s)", 5000, why);
          if (!reply) return false;
          const gchar* address = nullptr;
          g_variant_get(*reply, "(&s)", &address);
          accessibility_address_ = address;
          g_variant_unref(*reply);
          return !accessibility_address_.empty();
        },
        20000);
    if (!launched) throw std::runtime_error("The accessibility bus does not start: " + why);

    // The registry, started by the accessibility bus as a desktop's is, before any program
    // comes to register with it.
    const Connection accessibility = Connect(accessibility_address_, why);
    if (!accessibility) throw std::runtime_error("The accessibility bus does not answer: " + why);
    const auto started = Call(accessibility.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "StartServiceByName",
                              g_variant_new("(su)", kRegistryName, 0u), "(u)", 30000, why);
    if (!started) {
      throw std::runtime_error("The AT-SPI registry does not start (is at-spi2-core installed?): " +
                               why + " " + Tail(launcher_err));
    }
    g_variant_unref(*started);
    const auto owner = Call(accessibility.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                            g_variant_new("(s)", kRegistryName), "(u)", 5000, why);
    if (!owner) throw std::runtime_error("The AT-SPI registry has no process: " + why);
    guint32 pid = 0;
    g_variant_get(*owner, "(u)", &pid);
    g_variant_unref(*owner);
    registry_pid_ = static_cast<pid_t>(pid);
  } catch (...) {
    Stop();
    throw;
  }
}

AccessibilityBus::~AccessibilityBus() { Stop(); }

std::map<std::string, std::string> AccessibilityBus::ProgramEnvironment() const {
  return {{"DBUS_SESSION_BUS_ADDRESS", session_.Address()},
          {"NO_AT_BRIDGE", ""},
          {"GTK_A11Y", ""},
          {"AT_SPI_BUS_ADDRESS", ""}};
}

std::vector<pid_t> AccessibilityBus::Processes() const {
  std::set<pid_t> found;
  for (pid_t root : {session_.Pid(), launcher_pid_, registry_pid_}) {
    if (root <= 0) continue;
    if (ProcessAlive(root)) found.insert(root);
    for (pid_t child : DescendantsOf(root)) found.insert(child);
  }
  return {found.begin(), found.end()};
}

void AccessibilityBus::Stop() {
  // The session bus itself goes with its own object, after this one.
  std::vector<pid_t> started = Processes();
  std::erase(started, session_.Pid());
  if (registry_pid_ > 0 && ProcessAlive(registry_pid_)) kill(registry_pid_, SIGTERM);
  StopProcess(launcher_pid_, 3000);  // with it goes the accessibility bus
  for (pid_t pid : started) {
    if (ProcessAlive(pid)) kill(pid, SIGKILL);
  }
  // Those whose parents went before them are this process's to reap (it is their subreaper).
  PollUntil(
      [&] {
        bool all_gone = true;
        for (pid_t pid : started) {
          waitpid(pid, nullptr, WNOHANG);
          all_gone = all_gone && !ProcessAlive(pid);
        }
        return all_gone;
      },
      5000);
  launcher_pid_ = registry_pid_ = -1;
}
