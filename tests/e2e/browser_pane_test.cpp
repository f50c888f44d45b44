// A pane of the built program as a browser: links and forms open inside it, its keys and the
// Ctrl+wheel are answered by the pane and never reach the page, a failed or unanswered load
// leaves the program and the other panes working, and a page whose process dies says so and
// loads again only when the user asks.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/gtk/browser/browser_texts.h"
#include "tests/e2e/pane_session.h"
#include "tests/support/process_tools.h"
#include "ui/panes/pane_table.h"

namespace {

constexpr char kSecondPage[] = "http://www.verbolo.com/verbolo/second";

class BrowserPaneTest : public testing::Test {
 protected:
  X11Client x11{TestEnvironment::Get().Display()};
};

bool Contains(const std::vector<std::string>& kinds, const std::string& kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

TEST_F(BrowserPaneTest, LinksAndFormsOpenInsideThePane) {
  const std::string form_page =
      TestPage("", R"(<form action="/verbolo/result" method="get"><input type="hidden" name="q"
      value="英语"><button id="hit" type="submit">go</button></form>)");
  const std::string result = "http://www.verbolo.com/verbolo/result?q=%E8%8B%B1%E8%AF%AD";
  PaneSession session(x11, LinkPage(kSecondPage),
                      {{kSecondPage, form_page}, {result, TestPage("", "<p>result</p>")}});
  ASSERT_TRUE(session.Started());
  session.ClickPane();
  ASSERT_TRUE(session.WaitForReport("show", kSecondPage));
  session.ClickPane();
  ASSERT_TRUE(session.WaitForRequests(result, 1)) << "the form was not sent";
  // Still in the pane: the result page answers keys there.
  EXPECT_TRUE(session.WaitForReport("show", result));
  EXPECT_TRUE(session.Settle(result));
}

// The keys a browser answers itself, each with what it must do and the key the page would
// have seen.
TEST_F(BrowserPaneTest, HistoryAndReloadKeysAreAnsweredByThePane) {
  PaneSession session(x11, LinkPage(kSecondPage), {{kSecondPage, TestPage("", "<p>two</p>")}});
  ASSERT_TRUE(session.Started());
  session.ClickPane();
  ASSERT_TRUE(session.WaitForReport("show", kSecondPage));
  session.ClickPane();  // the focus is in the second page

  struct Step {
    const char* keys;
    const char* shown;  // the page shown after the key
  } steps[] = {
      {"alt+Left", kFrontPaneUri},      {"alt+Right", kSecondPage}, {"BackSpace", kFrontPaneUri},
      {"shift+BackSpace", kSecondPage}, {"F5", kSecondPage},        {"ctrl+r", kSecondPage},
  };
  auto shows_of = [](const std::string& page) {
    const std::vector<PageReport> reports = Web().Reports();
    return std::count_if(reports.begin(), reports.end(),
                         [&](const PageReport& r) { return r.kind == "show" && r.page == page; });
  };
  for (const Step& step : steps) {
    const auto shows = shows_of(step.shown);
    x11.Key(step.keys);
    EXPECT_TRUE(
        Web().WaitUntil([&] { return shows_of(step.shown) > shows; }, std::chrono::seconds(20)))
        << step.keys << " did not show " << step.shown;
  }
  EXPECT_GE(session.CountRequests(kSecondPage), 3) << "F5 and Ctrl+R load the page again";
  ASSERT_TRUE(session.Settle(kSecondPage));
  const auto kinds = session.ReportKinds();
  for (const char* key : {"keydown:ArrowLeft", "keydown:ArrowRight", "keydown:Backspace",
                          "keydown:F5", "keydown:r"}) {
    EXPECT_FALSE(Contains(kinds, key)) << key << " reached the page";
  }
}

TEST_F(BrowserPaneTest, BackspaceInATextFieldEditsTheField) {
  const std::string field_page = TestPage(
      "", R"js(<textarea id="hit" oninput="report('text:' + this.value)">abc</textarea>)js");
  PaneSession session(x11, LinkPage(kSecondPage), {{kSecondPage, field_page}});
  ASSERT_TRUE(session.Started());
  session.ClickPane();
  ASSERT_TRUE(session.WaitForReport("show", kSecondPage));
  session.ClickPane();
  x11.Key("ctrl+End");
  x11.Key("BackSpace");
  EXPECT_TRUE(session.WaitForReport("text:ab", kSecondPage));
  EXPECT_EQ(session.CountReports("show"), 2) << "Backspace in a field went back";
}

TEST_F(BrowserPaneTest, FindAndPrintOpenTheirDialogsWithoutThePageSeeingTheKeys) {
  PaneSession session(x11, TestPage("", "<div id=\"hit\">zebra crossing</div>"));
  ASSERT_TRUE(session.Started());
  session.ClickPane();

  x11.Key("ctrl+f");
  const auto find = x11.FindWindow(verbolo::gtk::browser_texts::kFindTitle, 10000);
  ASSERT_TRUE(find) << "no find window";
  x11.Type("zebra");
  x11.Key("Escape");
  EXPECT_TRUE(x11.WaitUntilGone(*find, 10000));

  session.ClickPane();
  x11.Key("ctrl+p");
  const auto print = x11.FindWindow("Print", 20000);
  ASSERT_TRUE(print) << "no print dialog";
  x11.Key("Escape");
  EXPECT_TRUE(x11.WaitUntilGone(*print, 10000));

  session.ClickPane();
  ASSERT_TRUE(session.Settle());
  const auto kinds = session.ReportKinds();
  EXPECT_FALSE(Contains(kinds, "keydown:f"));
  EXPECT_FALSE(Contains(kinds, "keydown:p"));
  EXPECT_FALSE(Contains(kinds, "keydown:z")) << "typing in the find window reached the page";
}

// The zoom keys and Ctrl+wheel change the page's scale (its width in CSS pixels); the page
// sees neither the keys nor the wheel.
TEST_F(BrowserPaneTest, ZoomKeysAndCtrlWheelScaleThePage) {
  const std::string page = TestPage(R"(<script>
addEventListener('load', function () { report('width:' + innerWidth); });
addEventListener('resize', function () { report('width:' + innerWidth); });
addEventListener('wheel', function () { report('wheel'); });
</script>)",
                                    "<div id=\"hit\" style=\"height:300%\">tall</div>");
  PaneSession session(x11, page);
  ASSERT_TRUE(session.Started());
  auto last_width = [&]() -> int {
    int width = -1;
    for (const std::string& kind : session.ReportKinds()) {
      if (kind.rfind("width:", 0) == 0) width = std::stoi(kind.substr(6));
    }
    return width;
  };
  auto width_becomes = [&](auto predicate) {
    return Web().WaitUntil([&] { return predicate(last_width()); }, std::chrono::seconds(20));
  };
  ASSERT_TRUE(width_becomes([](int w) { return w > 0; }));
  const int normal = last_width();
  session.ClickPane();

  x11.Key("ctrl+plus");
  EXPECT_TRUE(width_becomes([&](int w) { return w > 0 && w < normal; })) << "Ctrl+plus";
  x11.Key("ctrl+0");
  EXPECT_TRUE(width_becomes([&](int w) { return w == normal; })) << "Ctrl+0";
  x11.Key("ctrl+minus");
  EXPECT_TRUE(width_becomes([&](int w) { return w > normal; })) << "Ctrl+minus";
  x11.Key("ctrl+0");
  ASSERT_TRUE(width_becomes([&](int w) { return w == normal; }));

  x11.Hold("ctrl", true);
  x11.Button(4, true);
  x11.Button(4, false);
  x11.Hold("ctrl", false);
  EXPECT_TRUE(width_becomes([&](int w) { return w > 0 && w < normal; })) << "Ctrl+wheel up";

  // A plain wheel still reaches the page, so the page would have told of the zoom wheel.
  x11.Button(5, true);
  x11.Button(5, false);
  ASSERT_TRUE(session.WaitForReport("wheel"));
  EXPECT_EQ(session.CountReports("wheel"), 1) << "the Ctrl+wheel reached the page";
  ASSERT_TRUE(session.Settle());
  const auto kinds = session.ReportKinds();
  for (const char* key : {"keydown:+", "keydown:=", "keydown:-", "keydown:0"}) {
    EXPECT_FALSE(Contains(kinds, key)) << key << " reached the page";
  }
}

// A port on the loopback interface that nothing listens on.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

struct FailingLoad {
  const char* name;
  std::string uri;
  PageSpec page_spec;  // what the test server does for uri
};

class FailingLoadTest : public BrowserPaneTest, public testing::WithParamInterface<FailingLoad> {};

// The engine's error page comes up in the pane: it is a page of the pane's history, so going
// back shows the page before it; no error box opens and another pane still loads.
TEST_P(FailingLoadTest, ShowsTheEnginesErrorPageAndTheProgramGoesOn) {
  const FailingLoad& load = GetParam();
  if (load.page_spec.drop_connection || load.page_spec.delay_ms > 0) Web().SetPage(load.uri, load.page_spec);
  // The refused address is reached directly, as a browser without a proxy would.
  PaneSession session(x11, LinkPage(load.uri), {}, {{"no_proxy", "127.0.0.1"}});
  ASSERT_TRUE(session.Started());
  session.ClickPane();
  if (load.page_spec.drop_connection || load.page_spec.delay_ms > 0) {
    ASSERT_TRUE(session.WaitForRequests(load.uri, 1));
  }
  if (load.page_spec.delay_ms == 0) {
    // The error page is a page of the pane's history: going back shows the page before it.
    const int shows = session.CountReports("show");
    session.ClickPane();
    x11.Key("alt+Left");
    ASSERT_TRUE(Web().WaitUntil([&] { return session.CountReports("show") > shows; },
                                std::chrono::seconds(20)))
        << "the pane did not go back from the failed load";
  }
  EXPECT_FALSE(x11.FindWindow(kApplicationTitle, 500)) << "an error box opened";

  // Another pane (page 3, pane 3) loads as before.
  const std::string third = "http://www.verbolo.com/wap/index-wap2.php?cat=65";
  const int loads = session.CountRequests(third);
  x11.Key("ctrl+Tab");
  session.ClickPane();
  x11.Key("F5");
  EXPECT_TRUE(session.WaitForRequests(third, loads + 1));
  Web().ResetPage(load.uri);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, FailingLoadTest,
    testing::Values(FailingLoad{"ConnectionRefused",
                                "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/refused",
                                {}},
                    FailingLoad{"ConnectionDropped", "http://www.verbolo.com/dropped",
                                PageSpec{.drop_connection = true}},
                    FailingLoad{"NeverAnswers", "http://www.verbolo.com/never",
                                PageSpec{.delay_ms = 60000}}),
    [](const testing::TestParamInfo<FailingLoad>& info) { return std::string(info.param.name); });

TEST_F(BrowserPaneTest, StartUpDoesNotWaitForAPageThatNeverAnswers) {
  constexpr char kFirstPane[] = "http://quorril.com/m";
  Web().SetPage(kFirstPane, PageSpec{.delay_ms = 60000});
  // The window comes up, the front page loads and answers keys while pane 1's page has not
  // been answered (it is held for a minute, far beyond this test).
  PaneSession session(x11, TestPage("", "<div id=\"hit\">front</div>"));
  ASSERT_TRUE(session.Started());
  EXPECT_TRUE(session.WaitForRequests(kFirstPane, 1)) << "pane 1 never asked for its page";
  session.ClickPane();
  EXPECT_TRUE(session.Settle());
  Web().ResetPage(kFirstPane);
}

// The front pane's web process, told apart from the other panes' by start order: panes are
// set up, and their processes started, in pane order, and the front pane is the second.
std::optional<pid_t> FrontPaneWebProcess(ProgramUnderTest& program) {
  std::vector<pid_t> web;
  for (pid_t pid : program.ProcessTree()) {
    if (ReadFile("/proc/" + std::to_string(pid) + "/comm").rfind("WebKitWebProces", 0) == 0) {
      web.push_back(pid);
    }
  }
  std::sort(web.begin(), web.end());
  if (web.size() < verbolo::kPaneTable.size()) return std::nullopt;
  return web[1];
}

TEST_F(BrowserPaneTest, AKilledPageSaysItStoppedAndLoadsAgainOnlyWhenAsked) {
  PaneSession session(x11, TestPage("", "<div id=\"hit\">page</div>"));
  ASSERT_TRUE(session.Started());
  const auto victim = FrontPaneWebProcess(session.Program());
  ASSERT_TRUE(victim) << "the panes' web processes were not found";
  const ScreenRect rect = x11.Geometry(session.MainWindow());
  const int x = rect.x + rect.width / 2, y = rect.y + rect.height / 2;
  PollUntil([&] { return x11.PixelAt(x, y).red == 0xdd; }, 20000);
  ASSERT_EQ(x11.PixelAt(x, y).red, 0xdd) << "the test page is not on screen";

  kill(*victim, SIGKILL);
  // The notice replaces the page (its background is white).
  PollUntil([&] { return x11.PixelAt(x, y).red != 0xdd; }, 20000);
  ASSERT_NE(x11.PixelAt(x, y).red, 0xdd) << "the pane still shows the killed page";
  EXPECT_FALSE(session.Program().Exited());
  EXPECT_EQ(session.CountRequests(kFrontPaneUri), 1) << "the page loaded again by itself";

  // Another pane still works.
  const std::string third = "http://www.verbolo.com/wap/index-wap2.php?cat=65";
  x11.Key("ctrl+Tab");
  session.ClickPane();
  x11.Key("F5");
  EXPECT_TRUE(session.WaitForRequests(third, 2));
  x11.Key("ctrl+shift+Tab");

  // The notice's link loads the page again.
  x11.Click(1, rect.x + rect.width / 2, rect.y + rect.height - 40);  // focus, off the link
  const int shows = session.CountReports("show");
  x11.Key("Tab");
  x11.Key("Return");
  EXPECT_TRUE(session.WaitForRequests(kFrontPaneUri, 2));
  EXPECT_TRUE(Web().WaitUntil([&] { return session.CountReports("show") > shows; },
                              std::chrono::seconds(20)));
  EXPECT_FALSE(x11.FindWindow(kApplicationTitle, 500)) << "an error box opened";
}

}  // namespace
