// A private X server (Xvfb) on a free display number, for the lifetime of the object.
#pragma once

#include <sys/types.h>

#include <string>

class XvfbServer {
 public:
  // Starts Xvfb and waits until it accepts connections; throws on failure.
  explicit XvfbServer(int width = 1280, int height = 1024, int dpi = 96);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};
