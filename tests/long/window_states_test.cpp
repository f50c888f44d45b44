// The window maximised through the window manager, minimised by the skin's button and
// restored, then unmaximised and resized down to its minimum and back: every pane keeps its
// page and nothing loads again (the server's request log and each page's load reports).
#include <gtest/gtest.h>

#include <map>

#include "tests/long/long_session.h"
#include "tests/long/robustness_summary.h"
#include "tests/long/test_pages.h"
#include "tests/long/usability_watch.h"
#include "tests/support/process_tools.h"
#include "tests/support/window_manager.h"

namespace {
constexpr int kProbeX = 375, kProbeY = 330;

std::map<std::string, int> RequestCounts() {
  std::map<std::string, int> counts;
  for (const std::string& uri : Web().RequestedUris()) ++counts[uri];
  return counts;
}

int LoadReports() {
  int loads = 0;
  for (const PageReport& r : Web().Reports()) loads += r.kind == "load";
  return loads;
}

TEST(WindowStatesTest, PanesKeepTheirPagesThroughMaximiseMinimiseRestoreAndResize) {
  X11Client x11(TestEnvironment::Get().Display());
  WindowManager wm(x11);
  Web().Clear();
  ServePlainPanePages();
  LongSession session(x11);
  ASSERT_TRUE(session.Started());
  UsabilityWatch watch(x11, session);
  const Window window = session.MainWindow();
  ASSERT_TRUE(Web().WaitUntil([] { return LoadReports() >= 8; }, std::chrono::seconds(30)))
      << "not every pane loaded its page";

  // Every page in front once, so every pane has its window; then each must keep its page.
  auto each_pane_shows_its_page = [&](const char* when) {
    for (int page = 1; page < kAboutPage; ++page) {
      const int pane = PaneOnPage(page);
      session.ClickTab(page);
      Pixel p;
      const bool ok = PollUntil(
          [&] {
            const ScreenRect rect = session.Rect();
            p = x11.PixelAt(rect.x + kProbeX, rect.y + kProbeY);
            return SameColour(p, PaneColour(pane));
          },
          8000);
      EXPECT_TRUE(ok) << when << ": pane " << pane << " does not show its page; pixel " << p.red
                      << "," << p.green << "," << p.blue;
    }
    session.ClickTab(kAboutPage);
    EXPECT_TRUE(PollUntil([&] { return session.AboutPageShows(); }, 5000)) << when;
    session.ClickTab(2);
    watch.Look();
  };
  each_pane_shows_its_page("at start");
  const auto requests = RequestCounts();
  const int loads = LoadReports();
  const ScreenRect normal = session.Rect();

  // Maximised by the window manager.
  EXPECT_EQ(RunWmctrlOn(window, {"-b", "add,maximized_vert,maximized_horz"}), 0);
  EXPECT_TRUE(PollUntil([&] { return session.Rect().width > normal.width + 200; }, 5000))
      << "the window did not grow when maximised";
  const ScreenRect maximised = session.Rect();
  each_pane_shows_its_page("maximised");

  // Minimised by the skin's button, restored by the window manager.
  session.ClickMinimizeButton();
  EXPECT_TRUE(PollUntil([&] { return !x11.Viewable(window); }, 5000)) << "it did not minimise";
  watch.Look();
  // Activating a minimised window restores it, as its taskbar button would.
  EXPECT_EQ(RunWmctrl({"-i", "-a", std::to_string(window)}), 0);
  EXPECT_TRUE(PollUntil([&] { return x11.Viewable(window); }, 5000)) << "it did not come back";
  each_pane_shows_its_page("restored");

  // Back to normal, then as small as the window manager lets it be, then back.
  EXPECT_EQ(RunWmctrlOn(window, {"-b", "remove,maximized_vert,maximized_horz"}), 0);
  EXPECT_TRUE(PollUntil([&] { return session.Rect().width < maximised.width; }, 5000));
  EXPECT_EQ(RunWmctrlOn(window, {"-e", "0,100,100,1,1"}), 0);
  PollUntil([&] { return session.Rect().width < normal.width; }, 5000);
  const ScreenRect smallest = session.Rect();
  watch.LookFor(500);
  EXPECT_EQ(
      RunWmctrlOn(window,
                  {"-e", "0," + std::to_string(normal.x) + "," + std::to_string(normal.y) + "," +
                             std::to_string(normal.width) + "," + std::to_string(normal.height)}),
      0);
  EXPECT_TRUE(PollUntil([&] { return session.Rect().width == normal.width; }, 5000));
  each_pane_shows_its_page("resized back");

  EXPECT_EQ(RequestCounts(), requests) << "a page was requested again";
  EXPECT_EQ(LoadReports(), loads) << "a page loaded again";
  x11.RequestClose(window);
  session.ExpectCleanExit();
  char figures[200];
  std::snprintf(figures, sizeof figures,
                "normal %dx%d, maximised %dx%d, smallest %dx%d; 0 reloads; %s", normal.width,
                normal.height, maximised.width, maximised.height, smallest.width, smallest.height,
                watch.PingFigures().c_str());
  AddSummaryRow(SummaryKind::LoadHeld, "maximise, minimise, restore, resize to minimum and back",
                !testing::Test::HasFailure(), figures,
                testing::Test::HasFailure() ? "see log" : "nothing (no pane reloaded)");
}

}  // namespace
