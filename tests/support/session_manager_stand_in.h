// A stand-in for the desktop's session manager on a test's own session bus: it owns the name
// org.gnome.SessionManager, takes RegisterClient and UnregisterClient as gnome-session does,
// gives each client an object of its own, records every EndSessionResponse, and emits the
// client signals that end a session (QueryEndSession, EndSession, CancelEndSession, Stop) the
// way gnome-session does: broadcast from the client's object. The real session manager is a
// system service that cannot run here; this is its side of the protocol and nothing more.
#pragma once

#include <gio/gio.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SessionManagerStandIn {
 public:
  struct Registration {
    std::string app_id;
    std::string startup_id;
    std::string client_path;
  };
  struct Response {
    std::string client_path;
    bool is_ok = false;
    std::string reason;
  };

  // Connects to the bus and owns the session manager's name; throws on failure.
  explicit SessionManagerStandIn(const std::string& bus_address);
  ~SessionManagerStandIn();
  SessionManagerStandIn(const SessionManagerStandIn&) = delete;
  SessionManagerStandIn& operator=(const SessionManagerStandIn&) = delete;

  std::vector<Registration> Registrations() const;
  std::vector<Response> Responses() const;
  std::vector<std::string> Unregistered() const;  // client paths

  // Emit the signal to the client at client_path.
  void QueryEndSession(const std::string& client_path);
  void EndSession(const std::string& client_path);
  void CancelEndSession(const std::string& client_path);
  void Stop(const std::string& client_path);

  // A method call on one of the stand-in's objects, in the stand-in's thread.
  void HandleCall(const std::string& path, const std::string& method, GVariant* parameters,
                  GDBusMethodInvocation* invocation);

 private:
  void Emit(const std::string& client_path, const char* signal, bool with_flags);

  std::thread thread_;
  GDBusConnection* connection_ = nullptr;
  GMainContext* context_ = nullptr;  // of the stand-in's thread
  GMainLoop* loop_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<Registration> registrations_;
  std::vector<Response> responses_;
  std::vector<std::string> unregistered_;
};
