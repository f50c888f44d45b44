// The built program, started as a user would start it, under the test's X server and proxy:
// its window and titles, the start-up requests, page switching without reloads, every way of
// closing it, the end of the desktop session and of the display, and a start without a display.
#include <gtest/gtest.h>
#include <signal.h>

#include <map>
#include <memory>
#include <regex>
#include <set>

#include "build_config.h"
#include "tests/support/private_session_bus.h"
#include "tests/support/process_tools.h"
#include "tests/support/program_under_test.h"
#include "tests/support/session_manager_stand_in.h"
#include "tests/support/test_environment.h"
#include "tests/support/window_manager.h"
#include "tests/support/x11_client.h"
#include "tests/support/xvfb_server.h"
#include "ui/main_window/page_table.h"
#include "ui/panes/pane_table.h"

namespace {

constexpr char kCaption[] = "Verbolo 3.0.2 Beta 2 20101111.2222";
constexpr char kTitle[] = "Verbolo英语聊天室 3.0 Beta 2";

LoopbackWebServer& Web() { return TestEnvironment::Get().Web(); }

std::map<std::string, int> RequestCounts() {
  std::map<std::string, int> counts;
  for (const std::string& uri : Web().RequestedUris()) ++counts[uri];
  return counts;
}

class ProgramTest : public testing::Test {
 protected:
  void SetUp() override { Web().Clear(); }

  // Starts the program and waits for its window and its start-up requests, one per pane.
  Window StartAndWait(ProgramUnderTest& program) {
    const auto window = x11.FindWindow(kCaption, 30000);
    if (!window) {
      ADD_FAILURE() << "no window; stderr: " << program.Stderr();
      return 0;
    }
    EXPECT_TRUE(Web().WaitUntil([] { return RequestCounts().size() >= verbolo::kPaneTable.size(); },
                                std::chrono::seconds(30)));
    return *window;
  }

  void ExpectCleanExit(ProgramUnderTest& program) {
    const auto code = program.WaitForExit(15000);
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_EQ(*code, 0) << program.Stderr();
    // The engine's helpers leave as their connections to the program close, the network
    // process once it has written its stores: on a slow machine that may take a moment.
    for (pid_t pid : program.TreeBeforeExit()) {
      EXPECT_TRUE(PollUntil([pid] { return !ProcessAlive(pid); }, 10000))
          << "process " << pid << " outlived the program";
    }
    EXPECT_EQ(program.Stderr().find("Exception"), std::string::npos) << program.Stderr();
  }

  X11Client x11{TestEnvironment::Get().Display()};
};

TEST_F(ProgramTest, OpensItsWindowLoadsEveryPaneOnceAndSwitchesPagesWithoutReloading) {
  ProgramUnderTest program;
  const Window window = StartAndWait(program);
  ASSERT_NE(window, 0u);
  const ScreenRect rect = x11.Geometry(window);
  EXPECT_EQ(rect.x, 492);
  EXPECT_EQ(rect.y, 193);
  EXPECT_EQ(rect.width, 751);
  EXPECT_EQ(rect.height, 576);
  const auto leader = x11.WindowProperty(window, "WM_CLIENT_LEADER");
  ASSERT_TRUE(leader);
  EXPECT_EQ(x11.Title(*leader), kTitle);
  // A taskbar or icon box names the window after the application; the caption stays.
  EXPECT_EQ(x11.TextProperty(window, "_NET_WM_ICON_NAME"), kTitle);
  EXPECT_EQ(x11.TextProperty(window, "_NET_WM_NAME"), kCaption);
  EXPECT_EQ(x11.TextProperty(window, "WM_NAME"), kCaption);

  std::map<std::string, int> once;
  for (const verbolo::PaneRow& row : verbolo::kPaneTable) once[verbolo::PaneAddressText(row)] = 1;
  EXPECT_EQ(RequestCounts(), once);

  // Round the whole page row with the keyboard and back: nothing loads again.
  x11.Click(1, rect.x + 300, rect.y + 300);
  for (std::size_t i = 0; i < verbolo::kPageTable.size(); ++i) x11.Key("ctrl+Tab");
  for (std::size_t i = 0; i < verbolo::kPageTable.size(); ++i) x11.Key("ctrl+shift+Tab");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(RequestCounts(), once);

  x11.RequestClose(window);
  ExpectCleanExit(program);
}

enum class CloseRoute { CloseRequest, AltF4, WindowManagerClose, Term, Hangup, Interrupt };

class ClosingTest : public ProgramTest, public testing::WithParamInterface<CloseRoute> {};

TEST_P(ClosingTest, EndsThroughTheOneShutDownWithExitCodeZero) {
  const CloseRoute route = GetParam();
  std::unique_ptr<WindowManager> wm;
  if (route == CloseRoute::AltF4 || route == CloseRoute::WindowManagerClose) {
    wm = std::make_unique<WindowManager>(x11);
  }
  ProgramUnderTest program;
  const Window window = StartAndWait(program);
  ASSERT_NE(window, 0u);
  switch (route) {
    case CloseRoute::CloseRequest:
      x11.RequestClose(window);
      break;
    case CloseRoute::AltF4: {
      const ScreenRect rect = x11.Geometry(window);
      x11.Click(1, rect.x + 300, rect.y + 300);  // the window manager gives it the focus
      x11.Key("alt+F4");
      break;
    }
    case CloseRoute::WindowManagerClose:
      EXPECT_EQ(RunWmctrl({"-c", kCaption}), 0);
      break;
    case CloseRoute::Term: program.Signal(SIGTERM); break;
    case CloseRoute::Hangup: program.Signal(SIGHUP); break;
    case CloseRoute::Interrupt: program.Signal(SIGINT); break;
  }
  ExpectCleanExit(program);
}

std::string RouteName(const testing::TestParamInfo<CloseRoute>& info) {
  static const char* const names[] = {"CloseRequest", "AltF4", "WindowManagerClose",
                                      "Term",         "Hangup", "Interrupt"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Routes, ClosingTest,
                         testing::Values(CloseRoute::CloseRequest, CloseRoute::AltF4,
                                         CloseRoute::WindowManagerClose, CloseRoute::Term,
                                         CloseRoute::Hangup, CloseRoute::Interrupt),
                         RouteName);

// The desktop's session manager, played by the test on a session bus of its own.
constexpr char kStartupId[] = "verbolo-test-startup-id";

enum class SessionEnd { LogOff, LogOffAfterACancelledOne, Stop };

class SessionEndTest : public ProgramTest, public testing::WithParamInterface<SessionEnd> {
 protected:
  size_t ResponseCount() const { return manager.Responses().size(); }
  bool WaitForResponses(size_t count) {
    return PollUntil([&] { return ResponseCount() >= count; }, 20000);
  }

  PrivateSessionBus bus;
  SessionManagerStandIn manager{bus.Address()};
};

TEST_P(SessionEndTest, RegistersAgreesAndEndsThroughTheOneShutDownWithExitCodeZero) {
  ProgramUnderTest program(
      {{"DBUS_SESSION_BUS_ADDRESS", bus.Address()}, {"DESKTOP_AUTOSTART_ID", kStartupId}});
  ASSERT_NE(StartAndWait(program), 0u);
  ASSERT_TRUE(PollUntil([&] { return !manager.Registrations().empty(); }, 20000))
      << "the program did not register; stderr: " << program.Stderr();
  const auto registrations = manager.Registrations();
  ASSERT_EQ(registrations.size(), 1u);
  const SessionManagerStandIn::Registration client = registrations[0];
  EXPECT_EQ(client.app_id, verbolo::build_config::kApplicationId);
  EXPECT_EQ(client.startup_id, kStartupId);
  // The start-up id named this launch only: the web processes do not carry it on.
  for (pid_t pid : program.ProcessTree()) {
    if (pid == program.Pid()) continue;
    EXPECT_EQ(ReadFile("/proc/" + std::to_string(pid) + "/environ").find("DESKTOP_AUTOSTART_ID"),
              std::string::npos)
        << "process " << pid;
  }

  size_t expected_answers = 0;
  switch (GetParam()) {
    case SessionEnd::LogOffAfterACancelledOne:
      manager.QueryEndSession(client.client_path);
      ASSERT_TRUE(WaitForResponses(++expected_answers));
      manager.CancelEndSession(client.client_path);
      [[fallthrough]];
    case SessionEnd::LogOff:
      // Asked whether it may end, it agrees and goes on running until the session ends.
      manager.QueryEndSession(client.client_path);
      ASSERT_TRUE(WaitForResponses(++expected_answers));
      EXPECT_TRUE(ProcessAlive(program.Pid()));
      manager.EndSession(client.client_path);
      ++expected_answers;
      break;
    case SessionEnd::Stop:
      manager.Stop(client.client_path);
      break;
  }
  ExpectCleanExit(program);
  // It answered every question with yes, the end of the session included, and left.
  EXPECT_TRUE(WaitForResponses(expected_answers));
  const auto responses = manager.Responses();
  EXPECT_EQ(responses.size(), expected_answers);
  for (const auto& response : responses) {
    EXPECT_EQ(response.client_path, client.client_path);
    EXPECT_TRUE(response.is_ok);
  }
  EXPECT_TRUE(PollUntil([&] { return !manager.Unregistered().empty(); }, 10000));
  EXPECT_EQ(manager.Unregistered(), std::vector<std::string>{client.client_path});
}

std::string SessionEndName(const testing::TestParamInfo<SessionEnd>& info) {
  static const char* const names[] = {"LogOff", "LogOffAfterACancelledOne", "Stop"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ends, SessionEndTest,
                         testing::Values(SessionEnd::LogOff, SessionEnd::LogOffAfterACancelledOne,
                                         SessionEnd::Stop),
                         SessionEndName);

TEST_F(ProgramTest, OnASessionBusWithoutASessionManagerItRunsAndClosesQuietly) {
  PrivateSessionBus bus;
  ProgramUnderTest program({{"DBUS_SESSION_BUS_ADDRESS", bus.Address()}});
  const Window window = StartAndWait(program);
  ASSERT_NE(window, 0u);
  x11.RequestClose(window);
  ExpectCleanExit(program);
  EXPECT_EQ(program.Stderr().find("desktop session"), std::string::npos) << program.Stderr();
}

// The end of an X session that sends no signal first: the X server goes away under the
// program, with its pages loaded.
TEST_F(ProgramTest, WhenItsDisplayEndsItEndsItsWebProcessesAndExitsWithZero) {
  auto display = std::make_unique<XvfbServer>();
  ProgramUnderTest program({{"DISPLAY", display->Display()}});
  {
    // The test's own connection goes before the server does, or Xlib would end the test too.
    X11Client own_display(display->Display());
    ASSERT_TRUE(own_display.FindWindow(kCaption, 30000)) << program.Stderr();
  }
  ASSERT_TRUE(Web().WaitUntil(
      [] {
        std::set<std::string> loaded;
        for (const PageReport& report : Web().Reports()) {
          if (report.kind == "load") loaded.insert(report.page);
        }
        return loaded.size() >= verbolo::kPaneTable.size();
      },
      std::chrono::seconds(60)))
      << "not every page loaded";
  const std::vector<pid_t> tree = program.ProcessTree();
  ASSERT_GT(tree.size(), 2u) << "the program runs without its web processes";

  display.reset();
  const auto code = program.WaitForExit(30000);
  ASSERT_TRUE(code.has_value()) << "the program did not end";
  EXPECT_EQ(*code, 0) << program.Stderr();
  // It waited for its helpers: when it is gone, they are.
  for (pid_t pid : tree) EXPECT_FALSE(ProcessAlive(pid)) << "process " << pid << " outlived it";
}

TEST_F(ProgramTest, WithoutADisplayItPrintsTheLastChanceReportAndExitsWithOne) {
  struct Case {
    const char* display;
    const char* message;
  } cases[] = {{"", "There is no display to open\\."}, {":9999", "Cannot open display :9999\\."}};
  for (const Case& c : cases) {
    ProgramUnderTest program(std::map<std::string, std::string>{{"DISPLAY", c.display}});
    const auto code = program.WaitForExit(20000);
    ASSERT_TRUE(code.has_value()) << "it hangs without a display";
    EXPECT_EQ(*code, 1);
    const std::regex report(std::string("Exception EDisplayError in module verbolo at "
                                        "[0-9A-F]{8}\\.\r\n") +
                            c.message + "\r\n");
    EXPECT_TRUE(std::regex_match(program.Stderr(), report)) << program.Stderr();
  }
  EXPECT_TRUE(Web().RequestedUris().empty());
}

}  // namespace
