// What a pane's browser control tells its host, as plain values for the host's callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace verbolo::win32 {

struct NavigationEvent {
  std::u16string url;
  // The pane's own page; false for a frame inside it.
  bool top_level;
};

struct NavigationError {
  std::u16string url;
  // An HTTP status (404) or the engine's result code (0x800C0005, host not found).
  std::int32_t status;
  bool top_level;
};

// Each callback is optional. They run on the GUI thread inside the control's notification;
// an exception they raise goes to the browser error handler (browser_errors.h), not back
// through the control.
struct BrowserEvents {
  std::function<void(const NavigationEvent&)> before_navigate;
  std::function<void(const NavigationError&)> navigate_error;
  std::function<void(const NavigationEvent&)> document_complete;
  std::function<void(const std::u16string& title)> title_change;
  // The page asked to close its window (window.close() in a window it opened).
  std::function<void()> window_closing;
};

}  // namespace verbolo::win32
