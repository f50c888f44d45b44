// Keeps an eye on the running program between a test's actions: pings its window through the
// X server (every answer within a second), answers the script dialogs a page brings up (as a
// user would, by closing them) and counts error boxes, which no long test causes.
#pragma once

#include <string>

#include "tests/long/long_session.h"
#include "tests/support/window_ping.h"

class UsabilityWatch {
 public:
  UsabilityWatch(X11Client& x11, LongSession& session);

  // One look: a ping, the dialogs that are up, the error boxes that are up.
  void Look();
  // Looks for up to ms, at least one look.
  void LookFor(int ms);

  WindowPing& Ping() { return ping_; }
  int DialogsAnswered() const { return dialogs_answered_; }
  int ErrorBoxesSeen() const { return error_boxes_seen_; }
  int LatePings() const { return late_pings_; }
  // "pings 40/40 answered, slowest 12 ms, mean 3.1 ms".
  std::string PingFigures() const;

 private:
  X11Client& x11_;
  LongSession& session_;
  WindowPing ping_;
  int dialogs_answered_ = 0, error_boxes_seen_ = 0, late_pings_ = 0;
};
