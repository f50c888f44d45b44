#include "bench/user_environment.h"

#include "tests/support/program_environment.h"

std::map<std::string, std::string> UserEnvironment(const std::string& display,
                                                   const std::string& proxy,
                                                   const TemporaryDirectory& home) {
  // The tests' environment (display, proxy, home and XDG folders, no leftover rendering
  // switches), less the two variables that only tests set: a session names no toolkit backend
  // and leaves the accessibility bridge alone.
  std::map<std::string, std::string> env = ProgramEnvironment(display, proxy, home);
  env["GDK_BACKEND"] = "";
  env["NO_AT_BRIDGE"] = "";
  return env;
}
