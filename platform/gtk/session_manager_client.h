// The program's place in the desktop session: it registers with the session manager on the
// session bus (org.gnome.SessionManager, which GNOME, MATE, Cinnamon and Budgie provide and GTK's
// own application class speaks), agrees whenever the session asks whether it may end, and runs
// the given end-of-session step when the session ends or the manager asks it to stop. Where
// there is no session bus, or no session manager on it, nothing is registered and nothing is
// said. All of it runs on the main thread's default main context.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>

namespace verbolo::gtk {

class SessionManagerClient {
 public:
  // end_session is called at most once, from the loop, when the session ends; the answer that
  // lets the session go on is sent by Leave(), so call Leave() when the shut-down is done.
  // Construction takes the session's start-up id out of the environment, so it belongs before
  // anything starts a thread that could read the environment meanwhile.
  SessionManagerClient(std::string application_id, std::function<void()> end_session);
  ~SessionManagerClient();
  SessionManagerClient(const SessionManagerClient&) = delete;
  SessionManagerClient& operator=(const SessionManagerClient&) = delete;

  // Looks for the session manager and registers with it, in the background.
  void Join();
  // From here on the session's requests are ignored: the shut-down is under way already.
  void StopListening();
  // Leaves the session (answering a pending end of the session first) and waits until that
  // has been written to the bus. Runs once; later calls do nothing.
  void Leave();

 private:
  static void OnBus(GObject* source, GAsyncResult* result, gpointer self);
  static void OnRegistered(GObject* source, GAsyncResult* result, gpointer self);
  static void OnSignal(GDBusConnection* connection, const gchar* sender, const gchar* path,
                       const gchar* interface, const gchar* signal, GVariant* parameters,
                       gpointer self);
  void Signal(const std::string& signal);
  void Call(const char* path, const char* interface, const char* method, GVariant* parameters);
  void EndSessionResponse();

  std::string application_id_;
  std::string startup_id_;
  std::function<void()> end_session_;
  GCancellable* cancellable_ = nullptr;
  GDBusConnection* bus_ = nullptr;
  guint subscription_ = 0;
  std::string client_path_;      // empty until registered
  bool ending_ = false;          // the session is ending or the manager said stop
  bool answer_pending_ = false;  // EndSession waits for the answer that Leave() sends
  bool left_ = false;
};

}  // namespace verbolo::gtk
