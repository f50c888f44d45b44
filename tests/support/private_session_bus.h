// A D-Bus session bus of the test's own (dbus-daemon on a socket in a temporary folder), for
// the lifetime of the object. It activates no services, so nothing starts on it that the test
// did not start.
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/support/temporary_directory.h"

class PrivateSessionBus {
 public:
  // Starts the bus and waits until it accepts connections; throws on failure.
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  // The value for DBUS_SESSION_BUS_ADDRESS.
  const std::string& Address() const { return address_; }
  // The daemon's process.
  pid_t Pid() const { return pid_; }

 private:
  TemporaryDirectory folder_{"verbolo-bus"};
  pid_t pid_ = -1;
  std::string address_;
};
