// The built program, started for one test with its own home and XDG folders under the test
// environment's X server and proxy; it and every process it started are ended with the object.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temporary_directory.h"

class ProgramUnderTest {
 public:
  // extra_env is applied last; an empty value removes a variable (e.g. {"DISPLAY", ""}).
  explicit ProgramUnderTest(const std::map<std::string, std::string>& extra_env = {},
                            const std::string& binary = DefaultBinary());
  ~ProgramUnderTest();
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

  static std::string DefaultBinary();

  pid_t Pid() const { return pid_; }
  void Signal(int signal_number) const;
  std::optional<int> WaitForExit(int timeout_ms);
  bool Exited() const { return exit_code_.has_value(); }
  std::string Stderr() const;
  const TemporaryDirectory& Home() const { return home_; }
  // The program and its descendants that are alive now (web and network processes).
  std::vector<pid_t> ProcessTree() const;
  // The tree as it was when WaitForExit began: what must all be gone once the program is.
  const std::vector<pid_t>& TreeBeforeExit() const { return last_tree_; }

 private:
  TemporaryDirectory home_{"verbolo-run"};
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
  std::vector<pid_t> last_tree_;
};
