// Starting the program for a long test, finding its parts on screen, and the end checks.
#include <gtest/gtest.h>
// GoogleTest first: Xlib's macros (None, Bool), which our headers bring, break its headers.
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/long/long_session.h"
#include "tests/long/test_pages.h"
#include "tests/support/process_tools.h"
#include "tests/support/skin_tab_row.h"
#include "ui/main_window/page_table.h"
#include "ui/panes/pane_table.h"

namespace {
// The skin's title bar: 17 px buttons at y 5, close 5 px in from the right edge, minimise
// 2 px left of it; the window icon at 9,5.
constexpr int kButtonSize = 17, kButtonTop = 5, kCloseRightInset = 5, kButtonGap = 2;
// About page: a point inside its second group box, and the colour of that background.
constexpr int kAboutProbeX = 375, kAboutProbeY = 200;
constexpr int kAboutGrey = 241;
// On the left frame line of the about page's first group box (window coordinates): a page
// that shows nothing has the same ground, but no frame.
constexpr int kAboutFrameX = 29, kAboutFrameY = 150;
constexpr int kAboutFrameGrey = 0x68;

long StatusKib(pid_t pid, const std::string& file, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) {
      std::istringstream rest(line.substr(key.size()));
      long value = 0;
      rest >> value;
      return value;
    }
  }
  return 0;
}
}  // namespace

LoopbackWebServer& Web() { return TestEnvironment::Get().Web(); }

std::string PaneAddress(int pane) {
  return verbolo::PaneAddressText(verbolo::kPaneTable.at(pane - 1));
}

void ServePlainPanePages() {
  for (int pane = 1; pane <= static_cast<int>(verbolo::kPaneTable.size()); ++pane) {
    TestEnvironment::Get().Web().SetPage(PaneAddress(pane),
                                         PageSpec{.body = ColouredPage(PaneColour(pane))});
  }
}

int PaneOnPage(int page) {
  const std::string_view pane = verbolo::kPageTable.at(page - 1).pane;  // "WebBrowserN" or empty
  return pane.empty() ? 0 : pane.back() - '0';
}

MemoryFigures MemoryOf(pid_t pid) {
  return {StatusKib(pid, "status", "VmRSS:"), StatusKib(pid, "smaps_rollup", "Pss:")};
}

std::vector<pid_t> WebProcessesOf(ProgramUnderTest& program) {
  std::vector<pid_t> web;
  for (pid_t pid : program.ProcessTree()) {
    if (ReadFile("/proc/" + std::to_string(pid) + "/comm").rfind("WebKitWebProces", 0) == 0) {
      web.push_back(pid);
    }
  }
  std::sort(web.begin(), web.end());
  return web;
}

LongSession::LongSession(X11Client& x11, bool wait_for_panes,
                         const std::map<std::string, std::string>& env)
    : x11_(x11) {
  program_ = std::make_unique<ProgramUnderTest>(env);
  const auto window = x11_.FindWindow(kCaption, 30000);
  if (!window) {
    ADD_FAILURE() << "no window; stderr: " << program_->Stderr();
    return;
  }
  if (wait_for_panes) {
    const bool all = Web().WaitUntil(
        [] {
          const auto uris = Web().RequestedUris();
          for (int pane = 1; pane <= 8; ++pane) {
            if (std::find(uris.begin(), uris.end(), PaneAddress(pane)) == uris.end()) {
              return false;
            }
          }
          return true;
        },
        std::chrono::seconds(30));
    if (!all) {
      std::string asked;
      for (const std::string& uri : Web().RequestedUris()) asked += " " + uri;
      ADD_FAILURE() << "not every pane asked for its page; asked:" << asked;
      return;
    }
  }
  window_ = *window;
}

void LongSession::ClickAt(int dx, int dy, unsigned button) {
  const ScreenRect rect = Rect();
  x11_.Click(button, rect.x + dx, rect.y + dy);
}

void LongSession::ClickTab(int page) { ClickAt(kSkinTabCentres.at(page - 1), kSkinTabRowY); }

void LongSession::ClickCloseButton() {
  const int width = Rect().width;
  ClickAt(width - kCloseRightInset - kButtonSize / 2, kButtonTop + kButtonSize / 2);
}

void LongSession::ClickMinimizeButton() {
  const int width = Rect().width;
  ClickAt(width - kCloseRightInset - kButtonSize - kButtonGap - kButtonSize / 2,
          kButtonTop + kButtonSize / 2);
}

void LongSession::OpenWindowMenuFromIcon() { ClickAt(9 + 4, 5 + 4); }

void LongSession::OpenWindowMenuFromTitleBar() { ClickAt(300, 11, 3); }

bool LongSession::AboutPageShows() {
  const ScreenRect rect = Rect();
  const Pixel p = x11_.PixelAt(rect.x + kAboutProbeX, rect.y + kAboutProbeY);
  const Pixel frame = x11_.PixelAt(rect.x + kAboutFrameX, rect.y + kAboutFrameY);
  return p.red == kAboutGrey && p.green == kAboutGrey && p.blue == kAboutGrey &&
         frame.red == kAboutFrameGrey && frame.green == kAboutFrameGrey &&
         frame.blue == kAboutFrameGrey;
}

int LongSession::ErrorBoxesUp() {
  // The application title also names the hidden group leader and the skin's window-menu
  // pop-up; a box is a viewable window that is not a pop-up.
  ::Display* display = x11_.Raw();
  XSync(display, False);
  auto* previous = XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  int boxes = 0;
  std::vector<Window> pending{x11_.Root()};
  while (!pending.empty()) {
    const Window window = pending.back();
    pending.pop_back();
    const std::string title = x11_.Title(window);
    if (title == kApplicationTitle || title == kLastChanceCaption) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, window, &attributes) &&
          attributes.map_state == IsViewable && !attributes.override_redirect) {
        ++boxes;
      }
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count; ++i) pending.push_back(children[i]);
      if (children) XFree(children);
    }
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  return boxes;
}

void LongSession::ExpectCleanExit(int timeout_ms) {
  const auto code = program_->WaitForExit(timeout_ms);
  ASSERT_TRUE(code.has_value()) << "the program did not end";
  EXPECT_EQ(*code, 0) << program_->Stderr();
  // Helpers end just after the program; give them a moment, bounded.
  auto alive = [&] {
    std::vector<pid_t> left;
    for (pid_t pid : program_->TreeBeforeExit()) {
      if (ProcessAlive(pid)) left.push_back(pid);
    }
    return left;
  };
  PollUntil([&] { return alive().empty(); }, 3000);
  for (pid_t pid : alive()) {
    std::string name = ReadFile("/proc/" + std::to_string(pid) + "/comm");
    if (!name.empty() && name.back() == '\n') name.pop_back();
    ADD_FAILURE() << "process " << pid << " (" << name << ") outlived the program";
    kill(pid, SIGKILL);  // the test's own clean-up; it no longer belongs to the program's tree
  }
  EXPECT_EQ(program_->Stderr().find("Exception"), std::string::npos) << program_->Stderr();
}
