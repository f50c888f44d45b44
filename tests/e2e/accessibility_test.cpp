// The built program as a screen reader finds it on a real accessibility bus: the about page's
// three group boxes are panels named by their captions and holding their lines; the skin's
// title bar offers its buttons as push buttons, named after the window menu's items and placed
// where they are drawn, whose action minimises and closes the window as a click does; the
// program needs nothing of its environment that a user's session lacks; and the private bus
// leaves no process behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/atspi_client.h"
#include "tests/support/process_tools.h"
#include "tests/support/program_under_test.h"
#include "tests/support/test_environment.h"
#include "tests/support/window_manager.h"
#include "tests/support/x11_client.h"
#include "ui/main_window/about_page_table.h"

namespace {

constexpr char kCaption[] = "Verbolo 3.0.2 Beta 2 20101111.2222";
constexpr char kAboutTab[] = "软件说明";

std::vector<std::string> Names(const std::vector<AccessibleObject>& objects) {
  std::vector<std::string> names;
  for (const AccessibleObject& object : objects) names.push_back(object.Name());
  return names;
}

// The variables a process was started with.
std::vector<std::string> EnvironmentOf(pid_t pid) {
  const std::string block = ReadFile("/proc/" + std::to_string(pid) + "/environ");
  std::vector<std::string> entries;
  std::size_t start = 0;
  for (std::size_t end; (end = block.find('\0', start)) != std::string::npos; start = end + 1) {
    entries.push_back(block.substr(start, end - start));
  }
  return entries;
}

bool HasVariable(const std::vector<std::string>& environment, const std::string& name) {
  return std::any_of(environment.begin(), environment.end(),
                     [&](const std::string& entry) { return entry.rfind(name + "=", 0) == 0; });
}

// The file a process runs, by its base name.
std::string ProgramOf(pid_t pid) {
  std::error_code error;
  const auto target = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
  return error ? std::string() : target.filename().string();
}

class AccessibilityTest : public testing::Test {
 protected:
  // One bus and one client for the whole program: libatspi connects once per process.
  void SetUp() override {
    if (client_) return;
    try {
      bus_ = std::make_unique<AccessibilityBus>();
      client_ = std::make_unique<AtspiClient>(*bus_);
    } catch (const std::exception& error) {
      client_.reset();
      bus_.reset();
      FAIL() << error.what();
    }
  }
  static void TearDownTestSuite() {
    client_.reset();
    bus_.reset();
  }

  // The program's main window as its registered application offers it.
  AccessibleObject MainWindow(ProgramUnderTest& program) {
    const AccessibleObject application = client_->Application(program.Pid(), 60000);
    if (!application) {
      ADD_FAILURE() << "The program never registered on the accessibility bus; stderr: "
                    << program.Stderr();
      return {};
    }
    AccessibleObject frame = client_->Window(application, ATSPI_ROLE_FRAME, kCaption, 30000);
    if (!frame) ADD_FAILURE() << "No main window in:\n" << application.Outline(1);
    return frame;
  }

  static std::unique_ptr<AccessibilityBus> bus_;
  static std::unique_ptr<AtspiClient> client_;
};

std::unique_ptr<AccessibilityBus> AccessibilityTest::bus_;
std::unique_ptr<AtspiClient> AccessibilityTest::client_;

TEST_F(AccessibilityTest, TheAboutPagesGroupBoxesArePanelsNamedByTheirCaptions) {
  ProgramUnderTest program(bus_->ProgramEnvironment());
  const AccessibleObject frame = MainWindow(program);
  ASSERT_TRUE(frame);
  // Found through the session bus as a user's program finds it: no variable points the
  // toolkit at the bus or switches its accessibility on or off.
  const std::vector<std::string> environment = EnvironmentOf(program.Pid());
  EXPECT_TRUE(HasVariable(environment, "DBUS_SESSION_BUS_ADDRESS"));
  for (const char* name : {"NO_AT_BRIDGE", "GTK_A11Y", "AT_SPI_BUS_ADDRESS"}) {
    EXPECT_FALSE(HasVariable(environment, name)) << name;
  }

  const std::vector<AccessibleObject> tabs = frame.FindAll([](const AccessibleObject& object) {
    return object.Role() == ATSPI_ROLE_PAGE_TAB && object.Name() == kAboutTab;
  });
  ASSERT_EQ(tabs.size(), 1u) << frame.Outline(4);
  const std::vector<AccessibleObject> boxes = tabs[0].FindAll([](const AccessibleObject& object) {
    return object.Role() == ATSPI_ROLE_PANEL && !object.Name().empty();
  });
  ASSERT_EQ(Names(boxes), (std::vector<std::string>{"说明", "友情提示", "作者信息"}))
      << tabs[0].Outline(4);

  // Each box holds the lines laid out in it, and only those.
  const char* box_names[] = {"GroupBox1", "GroupBox2", "GroupBox3"};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(box_names[i]);
    std::vector<std::string> lines;
    for (const verbolo::AboutElement& element : verbolo::kAboutPageTable) {
      if (element.parent == box_names[i]) lines.push_back(verbolo::AboutCaption(element));
    }
    EXPECT_EQ(Names(boxes[i].FindAll(ATSPI_ROLE_LABEL)), lines);
  }
}

TEST_F(AccessibilityTest, TitleBarButtonsArePushButtonsWhoseActionMinimisesAndCloses) {
  X11Client x11(TestEnvironment::Get().Display());
  WindowManager wm(x11);
  ProgramUnderTest program(bus_->ProgramEnvironment());
  const AccessibleObject frame = MainWindow(program);
  ASSERT_TRUE(frame);
  const auto window = x11.FindWindow(kCaption, 30000);
  ASSERT_TRUE(window);

  // The main window shows minimise and close, named as the window menu names them.
  std::vector<AccessibleObject> buttons;
  ASSERT_TRUE(client_->PollUntil(
      [&] {
        buttons = frame.FindAll(ATSPI_ROLE_PUSH_BUTTON);
        return buttons.size() == 2 && buttons[0].HasState(ATSPI_STATE_SHOWING);
      },
      10000))
      << frame.Outline(3);
  ASSERT_EQ(Names(buttons), (std::vector<std::string>{"Minimize", "Close"}));
  for (const AccessibleObject& button : buttons) {
    SCOPED_TRACE(button.Name());
    EXPECT_EQ(button.ActionNames(), std::vector<std::string>{"click"});
    EXPECT_TRUE(button.HasState(ATSPI_STATE_ENABLED));
    EXPECT_TRUE(button.HasState(ATSPI_STATE_VISIBLE));
  }

  // Each lies where the bar draws it: 17 pixels square, 5 down, close 5 in from the right and
  // minimise 2 left of it.
  // (Asked until the window manager has placed the window for good.)
  std::string places;
  EXPECT_TRUE(client_->PollUntil(
      [&] {
        const ScreenRect outer = x11.Geometry(*window);
        const int close_left = outer.x + outer.width - 5 - 17;
        const int lefts[] = {close_left - 2 - 17, close_left};
        bool placed = true;
        places.clear();
        for (int i = 0; i < 2; ++i) {
          const AtspiRect place = buttons[i].ScreenExtents();
          placed = placed && place.x == lefts[i] && place.y == outer.y + 5 && place.width == 17 &&
                   place.height == 17;
          places += buttons[i].Name() + " at " + std::to_string(place.x) + "," +
                    std::to_string(place.y) + " " + std::to_string(place.width) + "x" +
                    std::to_string(place.height) + " (wanted " + std::to_string(lefts[i]) + "," +
                    std::to_string(outer.y + 5) + " 17x17); ";
        }
        return placed;
      },
      10000))
      << places;

  // Minimise's action iconifies the window, as a click on the button does.
  buttons[0].DoAction("click");
  EXPECT_TRUE(PollUntil(
      [&] {
        const auto state = x11.CardinalProperty(*window, "WM_STATE");
        return !state.empty() && state[0] == 3;  // IconicState
      },
      10000));
  EXPECT_FALSE(program.WaitForExit(0)) << "minimising ended the program";

  // Close's action closes it, and with it the program, cleanly.
  buttons[1].DoAction("click");
  const auto code = program.WaitForExit(20000);
  ASSERT_TRUE(code.has_value()) << "the window did not close";
  EXPECT_EQ(*code, 0) << program.Stderr();
}

TEST_F(AccessibilityTest, ThePrivateBusEndsEveryProcessItStarted) {
  std::vector<pid_t> processes;
  std::vector<std::string> programs;
  {
    AccessibilityBus bus;
    processes = bus.Processes();
    for (pid_t pid : processes) programs.push_back(ProgramOf(pid));
  }
  std::sort(programs.begin(), programs.end());
  EXPECT_EQ(programs, (std::vector<std::string>{"at-spi-bus-launcher", "at-spi2-registryd",
                                                "dbus-daemon", "dbus-daemon"}));
  for (pid_t pid : processes) EXPECT_FALSE(ProcessAlive(pid)) << ProgramOf(pid) << " " << pid;
}

}  // namespace
