// The main of gui and e2e test programs: sets up the test environment, points this process's
// own environment at it (in-process tests start the toolkit and the engine here) and runs the
// tests.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tests/support/program_environment.h"
#include "tests/support/test_environment.h"
#include "tests/support/x11_resources.h"
#include "tests/support/xvfb_server.h"

namespace {
// The display's pixels per inch for this test program: VERBOLO_TEST_DPI, else 96.
int TestDpi() {
  const char* dpi = std::getenv("VERBOLO_TEST_DPI");
  return dpi && *dpi ? std::atoi(dpi) : 96;
}

class Environment final : public TestEnvironment {
 public:
  Environment() {
    // GTK takes the display's resolution from the Xft.dpi resource, as a desktop sets it.
    if (TestDpi() != 96) SetXftDpi(xvfb_.Display(), TestDpi());
  }

  const std::string& Display() const override { return xvfb_.Display(); }
  LoopbackWebServer& Web() override { return web_; }
  const TemporaryDirectory& Home() const override { return home_; }

 private:
  XvfbServer xvfb_{1280, 1024, TestDpi()};
  LoopbackWebServer web_;
  TemporaryDirectory home_{"verbolo-home"};
};

Environment* current = nullptr;
}  // namespace

TestEnvironment& TestEnvironment::Get() {
  if (!current) throw std::logic_error("The test environment is not set up");
  return *current;
}

std::map<std::string, std::string> TestEnvironment::ProcessEnvironment(
    const TemporaryDirectory& home) {
  return ProgramEnvironment(Display(), Web().ProxyAddress(), home);
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Processes orphaned by a program under test become ours, so none can escape unnoticed.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  auto environment = std::make_unique<Environment>();
  current = environment.get();
  for (const auto& [name, value] : environment->ProcessEnvironment(environment->Home())) {
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  const int result = RUN_ALL_TESTS();
  current = nullptr;
  environment.reset();
  return result;
}
