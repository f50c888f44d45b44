// Asks a window's program whether it still handles its events: the _NET_WM_PING a window
// manager sends, answered by the program's own event loop through the X server. Keeps the
// round-trip times for a report.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

class WindowPing {
 public:
  explicit WindowPing(const std::string& display);  // a connection of its own
  ~WindowPing();
  WindowPing(const WindowPing&) = delete;
  WindowPing& operator=(const WindowPing&) = delete;

  // Pings window; the milliseconds until the answer, or nothing if none came within
  // timeout_ms.
  std::optional<int> Ping(Window window, int timeout_ms);

  int Sent() const { return sent_; }
  int Answered() const { return answered_; }
  int Slowest() const { return slowest_; }  // ms, of the answered pings
  double Mean() const { return answered_ ? static_cast<double>(total_) / answered_ : 0.0; }

 private:
  ::Display* display_;
  Atom protocols_, ping_;
  long serial_ = 0;
  int sent_ = 0, answered_ = 0, slowest_ = 0;
  long long total_ = 0;
};
