// What every gui and e2e test process gets before its first test: a private X server, a
// loopback web server that is also the HTTP proxy, and a temporary home with its own XDG
// folders, so that no test touches the user's display, network or browser data.
#pragma once

#include <map>
#include <string>

#include "tests/support/loopback_web_server.h"
#include "tests/support/temporary_directory.h"

class TestEnvironment {
 public:
  static TestEnvironment& Get();

  virtual const std::string& Display() const = 0;
  virtual LoopbackWebServer& Web() = 0;
  virtual const TemporaryDirectory& Home() const = 0;

  // The variables that point a process at all of the above, below the given home folder.
  std::map<std::string, std::string> ProcessEnvironment(const TemporaryDirectory& home);

 protected:
  virtual ~TestEnvironment() = default;
};
