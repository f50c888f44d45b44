// Watches, from inside the program's own thread, for the message boxes that the default error
// report shows: a thread timer fires in the box's modal loop, reads the box (caption, text,
// icon, owner) and what the program's windows look like meanwhile, and closes it with OK.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace verbolo::win32_test {

struct SeenErrorBox {
  std::string caption;
  std::string text;
  HWND owner = nullptr;
  bool shows_stop_icon = false;
  // Whether the window named when the watch began was enabled while the box was up.
  bool watched_window_enabled = true;
};

class ErrorBoxWatch {
 public:
  // inspect, when given, is called with each box before it is closed.
  explicit ErrorBoxWatch(HWND watched_window = nullptr,
                         std::function<void(HWND box)> inspect = nullptr);
  ~ErrorBoxWatch();
  ErrorBoxWatch(const ErrorBoxWatch&) = delete;
  ErrorBoxWatch& operator=(const ErrorBoxWatch&) = delete;

  const std::vector<SeenErrorBox>& Seen() const { return seen_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Look();

  HWND watched_window_;
  std::function<void(HWND)> inspect_;
  UINT_PTR timer_ = 0;
  std::vector<SeenErrorBox> seen_;
};

}  // namespace verbolo::win32_test
