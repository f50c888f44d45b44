// A private accessibility bus, as a desktop session provides one: a D-Bus session bus of its
// own, the AT-SPI bus launcher on it (which starts the accessibility bus) and the AT-SPI
// registry on that bus. A program given ProgramEnvironment() finds it the way it finds a
// user's, through the session bus alone. Every process it started ends with the object.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/private_session_bus.h"
#include "tests/support/temporary_directory.h"

class AccessibilityBus {
 public:
  // Starts the session bus, the launcher and the registry and waits until each answers;
  // throws, saying which part failed, if one does not.
  AccessibilityBus();
  ~AccessibilityBus();
  AccessibilityBus(const AccessibilityBus&) = delete;
  AccessibilityBus& operator=(const AccessibilityBus&) = delete;

  const std::string& SessionAddress() const { return session_.Address(); }
  const std::string& AccessibilityAddress() const { return accessibility_address_; }

  // The variables that point a program at this session bus, with those that would switch its
  // toolkit's accessibility off, or point it at a bus directly, removed: a program needs
  // nothing a user's session does not have.
  std::map<std::string, std::string> ProgramEnvironment() const;

  // The processes behind the buses that are alive now: the session bus, the launcher, the
  // accessibility bus and the registry.
  std::vector<pid_t> Processes() const;

 private:
  void Stop();

  TemporaryDirectory home_{"verbolo-a11y"};
  PrivateSessionBus session_;
  pid_t launcher_pid_ = -1;
  // Started by the accessibility bus, but no descendant of it once started: it is found by the
  // name it holds on the bus.
  pid_t registry_pid_ = -1;
  std::string accessibility_address_;
};
