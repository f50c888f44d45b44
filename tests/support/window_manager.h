// A window manager (openbox) on the test's display, for what only a window manager does:
// Alt+F4, closing from outside, maximising, minimising; and wmctrl, the usual way to ask it
// for those.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/temporary_directory.h"
#include "tests/support/x11_client.h"

class WindowManager {
 public:
  // Starts openbox and waits until it manages the display and shows a new window; throws if it
  // does not.
  explicit WindowManager(X11Client& x11);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

 private:
  TemporaryDirectory home_{"verbolo-wm"};
  pid_t pid_ = -1;
};

// Runs wmctrl with these arguments against the test's display; its exit code, or -1 if it did
// not end within ten seconds.
int RunWmctrl(const std::vector<std::string>& args);

// The same for a window given by id (wmctrl -i -r ID ...).
int RunWmctrlOn(Window window, const std::vector<std::string>& args);
