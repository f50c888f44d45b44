// kill -9 of one pane's web process while every pane's page is still on its way: the program
// goes on, the other seven pages arrive, load and show, no error box comes up, and the window
// then closes through the one shut-down.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "tests/long/long_session.h"
#include "tests/long/robustness_summary.h"
#include "tests/long/test_pages.h"
#include "tests/long/usability_watch.h"
#include "tests/support/process_tools.h"
#include "tests/support/window_manager.h"
#include "ui/panes/pane_table.h"

namespace {
constexpr int kProbeX = 375, kProbeY = 330;
constexpr int kAnswerDelayMs = 6000;

int LoadsOf(const std::string& uri) {
  int loads = 0;
  for (const PageReport& r : Web().Reports()) loads += r.kind == "load" && r.page == uri;
  return loads;
}

TEST(WebProcessKillTest, TheOtherPanesGoOnWhenOnePanesProcessIsKilled) {
  // A pane not in front, so the page in front (pane 2) shows the others going on too.
  constexpr int kVictimPane = 4;
  X11Client x11(TestEnvironment::Get().Display());
  WindowManager wm(x11);
  Web().Clear();
  for (int pane = 1; pane <= static_cast<int>(verbolo::kPaneTable.size()); ++pane) {
    Web().SetPage(PaneAddress(pane),
                  PageSpec{.body = ColouredPage(PaneColour(pane)), .delay_ms = kAnswerDelayMs});
  }
  LongSession session(x11);
  ASSERT_TRUE(session.Started());
  UsabilityWatch watch(x11, session);
  // Panes set up their engines, and start their processes, in pane order.
  const auto web = WebProcessesOf(session.Program());
  ASSERT_EQ(web.size(), verbolo::kPaneTable.size()) << "expected one web process per pane";
  const pid_t victim = web[kVictimPane - 1];
  ASSERT_EQ(kill(victim, SIGKILL), 0);
  watch.LookFor(1000);

  // Every other pane's page arrives, loads and reports so.
  const bool loaded = Web().WaitUntil(
      [&] {
        for (int pane = 1; pane <= static_cast<int>(verbolo::kPaneTable.size()); ++pane) {
          if (pane != kVictimPane && LoadsOf(PaneAddress(pane)) == 0) return false;
        }
        return true;
      },
      std::chrono::milliseconds(kAnswerDelayMs + 20000));
  EXPECT_TRUE(loaded) << "the other panes did not finish loading";
  EXPECT_FALSE(ProcessAlive(victim));
  EXPECT_TRUE(ProcessAlive(session.Program().Pid())) << "the program ended with its pane";
  watch.LookFor(1000);

  // Each of the others shows its own page; the killed one shows none of theirs.
  int shown = 0;
  for (int page = 1; page < kAboutPage; ++page) {
    const int pane = PaneOnPage(page);
    session.ClickTab(page);
    bool ok = false;
    Pixel p;
    const auto deadline = Deadline(8000);
    while (!ok && MillisecondsLeft(deadline) > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const ScreenRect rect = session.Rect();
      p = x11.PixelAt(rect.x + kProbeX, rect.y + kProbeY);
      if (pane == kVictimPane) {
        ok = true;
        for (int other = 1; other <= 8; ++other) {
          if (other != pane && SameColour(p, PaneColour(other))) ok = false;
        }
      } else {
        ok = SameColour(p, PaneColour(pane));
      }
    }
    EXPECT_TRUE(ok) << "pane " << pane << " does not show its own page; pixel " << p.red << ","
                    << p.green << "," << p.blue;
    shown += ok;
    watch.Look();
  }
  session.ClickTab(kAboutPage);
  EXPECT_TRUE(Web().WaitUntil([&] { return session.AboutPageShows(); }, std::chrono::seconds(5)));
  x11.RequestClose(session.MainWindow());
  session.ExpectCleanExit();
  EXPECT_EQ(watch.ErrorBoxesSeen(), 0);
  AddSummaryRow(
      SummaryKind::FaultSurvived, "kill -9 of pane 4's web process while 8 pages load",
      !testing::Test::HasFailure(),
      std::to_string(shown) + "/8 panes showing their own page after; " + watch.PingFigures(),
      "pane 4's page only (its process was killed)");
}

}  // namespace
