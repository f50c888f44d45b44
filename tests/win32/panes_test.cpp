// The browser panes of the built verbolo.exe under Wine, behind a loopback proxy that the test
// starts (the Internet Settings proxy keys of the test's prefix point at it): the eight start-up
// requests arrive at the proxy in pane order, one each, and showing the pages asks for nothing
// more; real right clicks from the X server (xdotool) are dropped inside the first pane and
// reach the second pane's windows; and a pane whose control fails at start-up is reported in
// one error box, captioned with the application title, before the main window, with the panes
// before it loading and those after it left empty. Wine has no HTML engine here: pages never
// render, so navigation is judged by what reaches the proxy.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "tests/win32/browser_probe_proxy.h"
#include "tests/win32/support/keyboard_input.h"
#include "tests/win32/support/program_process.h"
#include "tests/win32/support/right_button_watch.h"
#include "tests/win32/support/window_probe.h"
#include "ui/main_window/page_table.h"
#include "ui/panes/pane_table.h"

namespace {
using verbolo::PageOfPane;
using verbolo::PageRow;
using verbolo::PaneAddressText;
using verbolo::PaneRow;
using verbolo::SiteHost;
using verbolo::kPageTable;
using verbolo::kPaneTable;
using verbolo::kActivePage;
using namespace verbolo::win32_test;

constexpr char kApplicationTitle[] = "Verbolo英语聊天室 3.0 Beta 2";
// How long a test waits for something that is not to happen (a request or a box that would
// follow the ones seen): loopback requests arrive within milliseconds.
constexpr DWORD kQuietMs = 2000;
constexpr DWORD kWaitMs = 30000;

BrowserProbeProxy* proxy = nullptr;

// One proxy for every start of the program in the prefix; the control's network layer reads
// the Internet Settings keys when a process starts.
class ProxyEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    proxy_ = std::make_unique<BrowserProbeProxy>();
    proxy = proxy_.get();
    UseAsSystemProxy(proxy_->Port());
  }
  void TearDown() override {
    proxy = nullptr;
    proxy_.reset();
  }

 private:
  std::unique_ptr<BrowserProbeProxy> proxy_;
};
const auto* const environment = testing::AddGlobalTestEnvironment(new ProxyEnvironment);

// The request line of a pane's start address as the proxy sees it: the absolute address, with
// the port that Wine adds to the host.
std::regex RequestLineOf(const PaneRow& row) {
  const std::string path =
      std::regex_replace(std::string(row.path_and_query), std::regex(R"([?.])"), R"(\$&)");
  return std::regex("GET http://" +
                    std::regex_replace(SiteHost(row.site), std::regex(R"(\.)"), R"(\.)") +
                    "(:80)?" + path + " HTTP/1\\.[01]");
}

// Waits until the proxy has seen at least count requests, then for a quiet while, and says
// whether the requests are exactly the start addresses of the first count rows, in order.
testing::AssertionResult RequestsAreTheFirstRows(std::size_t count) {
  WaitFor([&] { return proxy->RequestLines().size() >= count; }, kWaitMs);
  Sleep(kQuietMs);
  const std::vector<std::string> lines = proxy->RequestLines();
  if (lines.size() != count) {
    return testing::AssertionFailure() << lines.size() << " requests, expected " << count << ": "
                                       << testing::PrintToString(lines);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::regex_match(lines[i], RequestLineOf(kPaneTable[i]))) {
      return testing::AssertionFailure() << "request " << i + 1 << " is \"" << lines[i]
                                         << "\", expected " << PaneAddressText(kPaneTable[i]);
    }
  }
  return testing::AssertionSuccess();
}

HWND TabControlOf(HWND form) {
  const std::vector<HWND> children = ChildrenOf(form, WC_TABCONTROLW);
  return children.size() == 1 ? children[0] : nullptr;
}

// The window of the pane on the page at index, or nothing while the pane has none.
HWND PaneWindow(HWND tab_control, std::size_t index) {
  const std::vector<HWND> pages = ChildrenOf(tab_control, L"VerboloTabSheet");
  if (index >= pages.size()) return nullptr;
  const std::vector<HWND> children = ChildrenOf(pages[index]);
  return children.size() == 1 ? children[0] : nullptr;
}

std::size_t PageIndexOfPane(std::string_view pane) {
  return static_cast<std::size_t>(PageOfPane(pane).position - 1);
}

int ActivePageIndex() {
  for (const PageRow& row : kPageTable) {
    if (row.page == kActivePage) return row.position - 1;
  }
  return -1;
}

// The program started once for the checks that follow one another in a session: the requests
// of the start, right clicks, pages shown, the end.
class RunningProgram : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    proxy->Clear();
    program_ = new ProgramProcess();
    form_ = program_->WaitForMainWindow();
    tabs_ = TabControlOf(form_);
  }
  static void TearDownTestSuite() {
    delete program_;
    program_ = nullptr;
  }
  void SetUp() override {
    ASSERT_FALSE(program_->WaitForExit(0).has_value()) << "the program has ended";
    ASSERT_NE(tabs_, nullptr);
  }

  // Brings the page at index to the front with Ctrl+Tab, as the user does.
  static bool ShowPage(std::size_t index) {
    if (!BringToFront(form_)) return false;
    for (std::size_t steps = 0; steps < kPageTable.size(); ++steps) {
      if (SelectedTab(tabs_) == static_cast<int>(index)) break;
      const int before = SelectedTab(tabs_);
      PressChord({VK_CONTROL, VK_TAB});
      if (!WaitFor([&] { return SelectedTab(tabs_) != before; }, 5000)) return false;
    }
    // A pane on a page not shown before gets its window as the page comes up.
    return SelectedTab(tabs_) == static_cast<int>(index) &&
           WaitFor(
               [&] {
                 HWND pane = PaneWindow(tabs_, index);
                 return pane && IsWindowVisible(pane);
               },
               5000);
  }

  static ProgramProcess* program_;
  static HWND form_;
  static HWND tabs_;
};
ProgramProcess* RunningProgram::program_ = nullptr;
HWND RunningProgram::form_ = nullptr;
HWND RunningProgram::tabs_ = nullptr;

TEST_F(RunningProgram, OpensEachPaneOnceInPaneOrder) {
  EXPECT_TRUE(RequestsAreTheFirstRows(kPaneTable.size()));
}

// What the program's thread took from its queue and what reached a window, for one click.
struct ClickSeen {
  std::vector<RightButtonEvent> taken, reached;
};

ClickSeen RightClick(RightButtonWatch& watch, HWND target, bool double_click) {
  watch.Clear();
  XRightClickInside(target, double_click);
  const std::size_t expected = double_click ? 4 : 2;
  ClickSeen seen;
  auto split = [&] {
    seen = {};
    for (const RightButtonEvent& event : watch.Events()) {
      (event.step == RightButtonStep::TakenFromQueue ? seen.taken : seen.reached).push_back(event);
    }
  };
  WaitFor([&] { return split(), seen.taken.size() >= expected; }, 10000);
  // A message that passes reaches its window at once, in the same turn of the loop.
  Sleep(500);
  split();
  return seen;
}

TEST_F(RunningProgram, RightClicksAreDroppedInsideTheFirstPaneAndPassInTheSecond) {
  RightButtonWatch watch(GetWindowThreadProcessId(form_, nullptr));
  const std::size_t first_page = PageIndexOfPane(kPaneTable[0].pane);
  const std::size_t second_page = PageIndexOfPane(kPaneTable[1].pane);
  ASSERT_EQ(SelectedTab(tabs_), static_cast<int>(second_page)) << "the second pane is in front";

  // Before the first pane's page was ever shown, the click in the second pane passes (the
  // filter looks for the first pane's window then; under Wine the control has one from its
  // set-up already, so that is seen in the in-process test only), and the page stays.
  HWND second = PaneWindow(tabs_, second_page);
  ASSERT_NE(second, nullptr);
  ClickSeen seen = RightClick(watch, second, /*double_click=*/false);
  ASSERT_EQ(seen.taken.size(), 2u);
  EXPECT_EQ(seen.taken[0].message, static_cast<UINT>(WM_RBUTTONDOWN));
  EXPECT_EQ(seen.taken[1].message, static_cast<UINT>(WM_RBUTTONUP));
  ASSERT_EQ(seen.reached.size(), 2u) << "the click in the second pane was dropped";
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(IsChild(second, seen.taken[i].target)) << Utf8(ClassOf(seen.taken[i].target));
    EXPECT_EQ(seen.reached[i].target, seen.taken[i].target);
    EXPECT_EQ(seen.reached[i].message, seen.taken[i].message);
  }
  EXPECT_EQ(SelectedTab(tabs_), static_cast<int>(second_page));

  // Inside the first pane, shown: the presses and releases of a double click all stay in the
  // loop, whatever the control's window inside the pane is called.
  ASSERT_TRUE(ShowPage(first_page));
  HWND first = PaneWindow(tabs_, first_page);
  seen = RightClick(watch, first, /*double_click=*/true);
  ASSERT_EQ(seen.taken.size(), 4u) << "the clicks did not reach the program";
  for (const RightButtonEvent& event : seen.taken) {
    EXPECT_TRUE(IsChild(first, event.target)) << Utf8(ClassOf(event.target));
  }
  EXPECT_TRUE(seen.reached.empty()) << seen.reached.size() << " messages reached a window";

  // Back on the second pane's page, the click reaches the control again.
  ASSERT_TRUE(ShowPage(second_page));
  seen = RightClick(watch, second, /*double_click=*/false);
  ASSERT_EQ(seen.taken.size(), 2u);
  EXPECT_EQ(seen.reached.size(), 2u);
}

TEST_F(RunningProgram, ShowingEveryPageAndRestoringTheWindowAsksForNothingMore) {
  for (std::size_t page = 0; page < kPageTable.size(); ++page) {
    if (kPageTable[page].pane.empty()) continue;
    EXPECT_TRUE(ShowPage(page)) << "page " << page + 1;
  }
  HWND application = GetWindow(form_, GW_OWNER);
  PostMessageW(form_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitFor([&] { return IsIconic(application) != FALSE; }, 5000));
  PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(form_) != FALSE; }, 5000));
  EXPECT_TRUE(RequestsAreTheFirstRows(kPaneTable.size())) << "a pane was asked again";
}

TEST_F(RunningProgram, ClosesWithExitCodeZero) {
  PostMessageW(form_, WM_CLOSE, 0, 0);
  EXPECT_EQ(program_->WaitForExit(), std::optional<DWORD>(0));
}

// A pane's control made to fail at start-up by the program's test build (pane_faults_program.cpp).
struct PaneFault {
  const char* name;
  const wchar_t* arguments;
  const char* report;       // the error box's text
  std::size_t rows_opened;  // the rows of the pane table before the failing one
};

std::wstring PaneFaultsProgramPath() { return WindowsPath(VERBOLO_PANE_FAULTS_UNIX_PATH); }

class FailingPane : public testing::TestWithParam<PaneFault> {
 protected:
  void SetUp() override { proxy->Clear(); }
};

// The box of the default error report, read from the window tree: caption, text and owner.
void ExpectErrorReport(ProgramProcess& program, HWND box, const std::string& text) {
  EXPECT_EQ(Utf8TextOf(box), kApplicationTitle);
  HWND text_window = GetDlgItem(box, 0xFFFF);
  ASSERT_NE(text_window, nullptr);
  EXPECT_EQ(Utf8TextOf(text_window), text);
  EXPECT_EQ(ClassOf(GetWindow(box, GW_OWNER)), L"VerboloApplication")
      << "the box is owned by the application window";
  EXPECT_FALSE(program.HasVisibleWindow(L"VerboloForm")) << "the box comes before the window";
}

TEST_P(FailingPane, IsReportedOnceBeforeTheWindowOpensAndThePanesAfterItStayEmpty) {
  const PaneFault& fault = GetParam();
  ProgramProcess program(std::nullopt, PaneFaultsProgramPath(), fault.arguments);
  HWND box = program.WaitForMessageBox();
  ExpectErrorReport(program, box, fault.report);
  // The panes before the failing one load while the box is open.
  EXPECT_TRUE(WaitFor([&] { return proxy->RequestLines().size() >= fault.rows_opened; }, kWaitMs));

  PostMessageW(box, WM_COMMAND, IDOK, 0);
  HWND form = program.WaitForMainWindow();
  EXPECT_TRUE(RequestsAreTheFirstRows(fault.rows_opened)) << "no pane after the failing one";
  EXPECT_FALSE(program.HasVisibleWindow(L"#32770")) << "a second box";
  // The program then runs as usual.
  EXPECT_EQ(SelectedTab(TabControlOf(form)), ActivePageIndex());
  PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(
    AtStartUp, FailingPane,
    testing::Values(
        // The control's description of the failure, trimmed, with the report's full stop.
        PaneFault{"ThirdPanesRequestWithADescription",
                  L"navigate WebBrowser3 80004005 \"The site refused the request.  \"",
                  "The site refused the request.", 2},
        // The system's text for the code; the sixth row is on page 7, before page 6's pane.
        PaneFault{"SixthPanesRequestWithTheSystemsText", L"navigate WebBrowser6 80070005",
                  "Access is denied.", 5},
        // A code the system has no text for; the first pane's set-up leaves every pane empty.
        PaneFault{"FirstPanesSetUp", L"set-up WebBrowser1 8004DEAD", "OLE error 8004DEAD.", 0}),
    [](const testing::TestParamInfo<PaneFault>& info) { return std::string(info.param.name); });

// The session ends while the report is open: the box goes, and the program ends with 0.
TEST(FailingPaneAtTheEndOfTheSession, TheOpenReportIsClosedAndTheProgramEndsWithZero) {
  proxy->Clear();
  ProgramProcess program(std::nullopt, PaneFaultsProgramPath(), L"navigate WebBrowser3 80004005");
  HWND application = GetWindow(program.WaitForMessageBox(), GW_OWNER);
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(application, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                  SMTO_ABORTIFHUNG, 5000, &answer));
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
  SendMessageTimeoutW(application, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                      &answer);
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
}

}  // namespace
