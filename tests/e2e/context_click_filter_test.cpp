// The context-click filter seen from outside: the built program under the test's X server,
// real mouse and keyboard input through XTest, the pages' own reports of the events they get,
// and the engine's context menu seen as a pop-up window on the X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/process_tools.h"
#include "tests/support/program_under_test.h"
#include "tests/support/test_environment.h"
#include "tests/support/x11_client.h"
#include "ui/main_window/form1_properties.h"
#include "ui/main_window/page_table.h"
#include "ui/panes/pane_table.h"

namespace {

using std::chrono::milliseconds;

LoopbackWebServer& Web() { return TestEnvironment::Get().Web(); }

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// The start address of the pane on the page at the given 1-based position in the tab row.
std::string AddressOnPage(int position) {
  const verbolo::PageRow& page = verbolo::kPageTable[position - 1];
  for (const verbolo::PaneRow& pane : verbolo::kPaneTable) {
    if (pane.pane == page.pane) return Narrow(verbolo::PaneAddress(pane));
  }
  throw std::logic_error("No pane on page " + std::to_string(position));
}

int CountReports(const std::string& page, const std::string& kind, int button = -2) {
  const auto reports = Web().Reports();
  return static_cast<int>(std::count_if(reports.begin(), reports.end(), [&](const PageReport& r) {
    return r.page == page && r.kind == kind && (button == -2 || r.button == button);
  }));
}

// Every report a page gave that concerns the right button (button 2 in the page's numbering).
std::vector<std::string> RightButtonReports(const std::string& page) {
  std::vector<std::string> kinds;
  for (const PageReport& r : Web().Reports()) {
    if (r.page == page && r.button == 2) kinds.push_back(r.kind);
  }
  return kinds;
}

bool WaitForReports(const std::function<bool()>& condition, int timeout_ms = 10000) {
  return Web().WaitUntil(condition, milliseconds(timeout_ms));
}

class ContextClickFilterTest : public testing::Test {
 protected:
  void SetUp() override {
    Web().Clear();
    const auto window = x11_.FindWindow(std::string(verbolo::kForm1Properties.Caption), 30000);
    ASSERT_TRUE(window) << "no window; stderr: " << program_.Stderr();
    window_ = *window;
    // Every pane's page has loaded and runs its reporting script.
    ASSERT_TRUE(WaitForReports(
        [] {
          for (const verbolo::PaneRow& pane : verbolo::kPaneTable) {
            if (CountReports(Narrow(verbolo::PaneAddress(pane)), "load") == 0) return false;
          }
          return true;
        },
        30000));
    ASSERT_TRUE(x11_.MappedPopups().empty());
  }

  // A point well inside the pane of the page in front: the middle of the window, and a point
  // lower down, both far from the tab row whatever the title bar above it.
  std::pair<int, int> InPane(int which = 0) {
    const ScreenRect rect = x11_.Geometry(window_);
    return {rect.x + rect.width / 2, rect.y + rect.height * (which == 0 ? 2 : 3) / 4};
  }

  // Brings the page at the given position to the front with Ctrl+Tab from the page row (the
  // focus is in a pane, which lies inside it), and waits until a left click there reaches that
  // page's pane. Left clicks are harmless on the reporting page.
  void ShowPage(int position) {
    const int pages = static_cast<int>(verbolo::kPageTable.size());
    const int steps = (position - current_ + pages) % pages;
    for (int i = 0; i < steps; ++i) x11_.Key("ctrl+Tab");
    current_ = position;
    const std::string address = AddressOnPage(position);
    for (int attempt = 0; attempt < 10; ++attempt) {
      const int before = CountReports(address, "mousedown", 0);
      const auto [x, y] = InPane();
      x11_.Click(1, x, y);
      if (WaitForReports([&] { return CountReports(address, "mousedown", 0) > before; }, 1000)) {
        return;
      }
    }
    FAIL() << "page " << position << " did not come to the front";
  }

  // A left click whose report comes after those of everything sent before it: the engine
  // handles input in order and the page reports in order.
  void Fence(const std::string& address) {
    const int before = CountReports(address, "click", 0);
    const auto [x, y] = InPane();
    x11_.Click(1, x, y);
    ASSERT_TRUE(WaitForReports([&] { return CountReports(address, "click", 0) > before; }))
        << "the page in front stopped reporting";
  }

  bool WaitForPopup(bool open, int timeout_ms = 5000) {
    return PollUntil([&] { return x11_.MappedPopups().empty() != open; }, timeout_ms, 20);
  }

  // Closes the engine's context menu, which holds the pointer and keyboard while it is up.
  void CloseMenu() {
    x11_.Key("Escape");
    ASSERT_TRUE(WaitForPopup(false)) << "the context menu did not close";
  }

  ProgramUnderTest program_;
  X11Client x11_{TestEnvironment::Get().Display()};
  Window window_ = 0;
  int current_ = 2;  // the window opens on page 2
};

TEST_F(ContextClickFilterTest, FirstPaneGetsNoRightClickButEverythingElse) {
  const std::string first = AddressOnPage(1);
  // Focus into the page row by a left click in page 2's pane, then back to page 1.
  const auto [x, y] = InPane();
  x11_.Click(1, x, y);
  ShowPage(1);
  EXPECT_GE(CountReports(first, "mousemove"), 1) << "moves reach the first pane";
  EXPECT_GE(CountReports(first, "click", 0), 1) << "left clicks reach the first pane";

  // A right click and a right double-click, at two places on the page.
  for (int which : {0, 1}) {
    const auto [rx, ry] = InPane(which);
    x11_.Click(3, rx, ry);
    x11_.Click(3, rx, ry, 2);
  }
  Fence(first);
  EXPECT_EQ(RightButtonReports(first), std::vector<std::string>{})
      << "the page got right-button events";
  EXPECT_EQ(CountReports(first, "contextmenu"), 0);
  EXPECT_EQ(CountReports(first, "dblclick"), 0);
  EXPECT_TRUE(x11_.MappedPopups().empty()) << "a context menu opened";

  // The middle button and the wheel pass.
  const int middle_before = CountReports(first, "mousedown", 1);
  x11_.Click(2, x, y);
  EXPECT_TRUE(WaitForReports([&] {
    return CountReports(first, "mousedown", 1) > middle_before &&
           CountReports(first, "mouseup", 1) > 0 && CountReports(first, "auxclick", 1) > 0;
  })) << "the middle button did not reach the page";
  // The engine merges wheel events that come while it is busy, so a turn may go unreported;
  // a filter that dropped them would let none through however often the wheel turns.
  for (unsigned button : {5u, 4u}) {
    const int before = CountReports(first, "wheel");
    bool reported = false;
    for (int turn = 0; turn < 5 && !reported; ++turn) {
      x11_.Button(button, true);
      x11_.Button(button, false);
      reported = WaitForReports([&] { return CountReports(first, "wheel") > before; }, 1000);
    }
    EXPECT_TRUE(reported) << "the wheel (button " << button << ") did not reach the page";
  }

  // The keyboard's context menu is not stopped: the page gets contextmenu (which the engine
  // numbers as from the right button) and the menu opens.
  for (const char* keys : {"Menu", "shift+F10"}) {
    Fence(first);  // the focus is in the pane
    const int before = CountReports(first, "contextmenu");
    x11_.Key(keys);
    EXPECT_TRUE(WaitForReports([&] { return CountReports(first, "contextmenu") > before; }))
        << keys << ": the page got no contextmenu";
    EXPECT_TRUE(WaitForPopup(true)) << keys << ": no context menu opened";
    CloseMenu();
  }
  EXPECT_EQ(CountReports(first, "contextmenu"), 2);
  EXPECT_EQ(CountReports(first, "mousedown", 2) + CountReports(first, "mouseup", 2) +
                CountReports(first, "auxclick", 2),
            0);
}

TEST_F(ContextClickFilterTest, OtherPanesGetRightClicksAndTheEngineMenu) {
  const auto [x, y] = InPane();
  x11_.Click(1, x, y);
  current_ = 2;
  // Every page with a pane but the first pane's, in the order of the tabs.
  for (const verbolo::PageRow& page : verbolo::kPageTable) {
    if (page.pane.empty() || page.position == 1) continue;
    const int position = page.position;
    SCOPED_TRACE("page " + std::to_string(position));
    ShowPage(position);
    const std::string address = AddressOnPage(position);
    const auto [rx, ry] = InPane(position % 2);
    x11_.Click(3, rx, ry);
    EXPECT_TRUE(WaitForReports([&] {
      return CountReports(address, "mousedown", 2) == 1 &&
             CountReports(address, "contextmenu", 2) == 1;
    })) << "the right click did not reach the page";
    EXPECT_TRUE(WaitForPopup(true)) << "the engine's context menu did not open";
    CloseMenu();
    Fence(address);
  }
  // Every one of those clicks was looked at by the filter; the first pane, hidden behind the
  // pages in front, got none of them.
  EXPECT_EQ(RightButtonReports(AddressOnPage(1)), std::vector<std::string>{});
}

}  // namespace
