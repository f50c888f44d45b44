// The test's side of the right-button spy: makes the shared record, hooks the spy DLL into a
// thread of the program under test, and reads what the spy saw. Real clicks come from the X
// server through xdotool, as a mouse makes them, so they pass through Wine's own input path.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/win32/support/right_button_log.h"

namespace verbolo::win32_test {

struct RightButtonEvent {
  RightButtonStep step;
  UINT message;
  HWND target;
};

class RightButtonWatch {
 public:
  // Hooks the spy into thread (of another process); throws std::runtime_error when it cannot.
  explicit RightButtonWatch(DWORD thread);
  ~RightButtonWatch();
  RightButtonWatch(const RightButtonWatch&) = delete;
  RightButtonWatch& operator=(const RightButtonWatch&) = delete;

  // What the spy recorded since the last Clear, in order.
  std::vector<RightButtonEvent> Events() const;
  void Clear();

 private:
  HANDLE mapping_ = nullptr;
  RightButtonLog* log_ = nullptr;
  HMODULE spy_ = nullptr;
  HHOOK hook_ = nullptr;
};

// Runs xdotool (a program of the build machine; Wine starts it as it starts its own) with the
// arguments. Wine gives no handle to wait on for such a process: a caller waits for the effect.
void RunXdotool(const std::string& arguments);

// Right-clicks (twice, for a double click) through the X server at the middle of window.
void XRightClickInside(HWND window, bool double_click = false);

}  // namespace verbolo::win32_test
