// _NET_WM_PING round trips to a program's window.
#include "tests/support/window_ping.h"

#include <poll.h>

#include <chrono>
#include <stdexcept>

WindowPing::WindowPing(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  if (!display_) throw std::runtime_error("Cannot connect to the X server " + display);
  protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
  ping_ = XInternAtom(display_, "_NET_WM_PING", False);
  // The answer is sent to the root window for whoever listens to its structure (the window
  // manager's channel); listening to notifications there is enough to hear it.
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  XSync(display_, False);
}

WindowPing::~WindowPing() { XCloseDisplay(display_); }

std::optional<int> WindowPing::Ping(Window window, int timeout_ms) {
  using Clock = std::chrono::steady_clock;
  // The timestamp field carries our own serial number, so a late answer to an earlier ping
  // is not taken for this one.
  const long serial = ++serial_;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = protocols_;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(ping_);
  event.xclient.data.l[1] = serial;
  event.xclient.data.l[2] = static_cast<long>(window);
  const auto start = Clock::now();
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
  ++sent_;
  const auto deadline = start + std::chrono::milliseconds(timeout_ms);
  while (Clock::now() < deadline) {
    while (XPending(display_) > 0) {
      XEvent answer;
      XNextEvent(display_, &answer);
      if (answer.type == ClientMessage && answer.xclient.message_type == protocols_ &&
          static_cast<Atom>(answer.xclient.data.l[0]) == ping_ &&
          answer.xclient.data.l[1] == serial) {
        const int ms = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        ++answered_;
        total_ += ms;
        if (ms > slowest_) slowest_ = ms;
        return ms;
      }
    }
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    poll(&fd, 1, left > 0 ? std::min(left, 50) : 0);
  }
  return std::nullopt;
}
