#include "tests/support/private_session_bus.h"

#include <fstream>
#include <stdexcept>

#include "tests/support/process_tools.h"

PrivateSessionBus::PrivateSessionBus() {
  const std::string config = folder_.Path() + "/session.conf";
  // A session bus with no service folders (so no activation) that lets every peer talk to
  // every other, as the user's own session bus does.
  std::ofstream(config) << R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=)" << folder_.Path()
                        << R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
  const std::string address_file = folder_.Path() + "/address";
  pid_ = SpawnProcess(
      {"dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile", "--print-address"}, {},
      address_file, folder_.Path() + "/stderr");
  // The daemon prints its address once it listens.
  const bool listening = PollUntil(
      [&] {
        const std::string text = ReadFile(address_file);
        if (text.empty() || text.back() != '\n') return false;
        address_ = text.substr(0, text.size() - 1);
        return true;
      },
      20000);
  if (!listening) {
    StopProcess(pid_, 2000);
    throw std::runtime_error("dbus-daemon did not start (is the dbus-daemon package installed?): " +
                             ReadFile(folder_.Path() + "/stderr"));
  }
}

PrivateSessionBus::~PrivateSessionBus() { StopProcess(pid_, 3000); }
