// Hostile and odd answers in the panes: a window.open flood, a page that never finishes, 50 MB,
// a spinning script, a redirect loop, a dropped connection, invalid UTF-8 and a server that is
// down, all at once and shifted across the panes from round to round; and an alert loop in one
// pane. Each pane shows its own page or its own error page, the tabs switch, the about page
// shows, no window opens without a gesture, no error box comes up, the window closes normally.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "tests/long/long_session.h"
#include "tests/long/robustness_summary.h"
#include "tests/long/test_pages.h"
#include "tests/long/usability_watch.h"
#include "tests/support/process_tools.h"
#include "tests/support/window_manager.h"

namespace {
// Low in the page, away from whatever text a page has at its top and from a dialog that a page
// raises over the middle of the window: a column of pixels from here down. Pages that are all
// text have glyphs under any one point (which point depends on the width their scroll bar
// leaves them), but a column taller than a line of text also crosses the gap between lines.
constexpr int kProbeX = 60, kProbeY = 520, kProbeRows = 24;

// Which panes each hostile answer was tried in, and whether it held there, over all rounds.
struct Tried {
  std::set<int> panes;
  bool held = true;
};
std::map<std::string, Tried> tried;

bool IsAnyPaneColour(const Pixel& p) {
  for (int pane = 1; pane <= 8; ++pane) {
    if (SameColour(p, PaneColour(pane))) return true;
  }
  return false;
}

bool AnyIs(const std::vector<Pixel>& column, const std::function<bool(const Pixel&)>& is) {
  return std::any_of(column.begin(), column.end(), is);
}

class HostilePagesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    x11_ = new X11Client(TestEnvironment::Get().Display());
    wm_ = new WindowManager(*x11_);
  }
  static void TearDownTestSuite() {
    for (const auto& [name, t] : tried) {
      std::string panes;
      for (int p : t.panes) panes += (panes.empty() ? "" : ",") + std::to_string(p);
      AddSummaryRow(
          SummaryKind::BadInputTried, name + " (panes " + panes + ")", t.held,
          t.held ? "shown in its own pane; tabs, about page, close all worked" : "see the test log",
          t.held ? "nothing" : "the window's use (see log)");
    }
    tried.clear();  // each suite that shares this fixture reports its own answers
    delete wm_;
    delete x11_;
  }
  void TearDown() override {
    for (const std::string& uri : served_) Web().ResetPage(uri);
  }

  void Serve(const HostileAnswer& answer) {
    Web().SetPage(answer.uri, answer.page_spec);
    served_.push_back(answer.uri);
    for (const auto& [uri, page_spec] : answer.more) {
      Web().SetPage(uri, page_spec);
      served_.push_back(uri);
    }
  }

  // Brings every page to the front in turn and checks it shows what its pane got (a page of
  // its own colour, or the engine's error page); the watch looks on between the clicks.
  void VisitEveryPage(LongSession& session, UsabilityWatch& watch,
                      const std::map<int, HostileAnswer>& in_pane, int ms_per_page) {
    for (int page = 1; page <= kPageCount; ++page) {
      const int pane = PaneOnPage(page);
      const bool about = page == kAboutPage;
      const bool hostile = !about && in_pane.count(pane);
      const std::string what = about ? "the about page"
                               : hostile
                                   ? in_pane.at(pane).name + " in pane " + std::to_string(pane)
                                   : "the plain page of pane " + std::to_string(pane);
      bool shown = false;
      std::vector<Pixel> column;
      const auto deadline = Deadline(ms_per_page);
      while (!shown && MillisecondsLeft(deadline) > 0) {
        watch.Look();
        session.ClickTab(page);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const ScreenRect rect = session.Rect();
        column.clear();
        for (int row = 0; row < kProbeRows; ++row) {
          column.push_back(x11_->PixelAt(rect.x + kProbeX, rect.y + kProbeY + row));
        }
        if (about) {
          shown = session.AboutPageShows();
        } else if (!hostile || in_pane.at(pane).shows_colour) {
          shown = AnyIs(column, [&](const Pixel& p) { return SameColour(p, PaneColour(pane)); });
        } else {
          // The engine's error page: neither a pane's page nor the about page.
          shown = !AnyIs(column, IsAnyPaneColour) && !session.AboutPageShows();
        }
      }
      const Pixel first = column.empty() ? Pixel{} : column.front();
      EXPECT_TRUE(shown) << what << " did not show; pixel " << first.red << "," << first.green
                         << "," << first.blue;
      if (hostile) {
        Tried& t = tried[in_pane.at(pane).name];
        t.panes.insert(pane);
        if (!shown) t.held = false;
      }
    }
  }

  // The window closes as usual, whatever its panes are doing, through the one shut-down.
  void CloseNormally(LongSession& session, UsabilityWatch& watch) {
    watch.Look();
    x11_->RequestClose(session.MainWindow());
    session.ExpectCleanExit();
    EXPECT_EQ(watch.ErrorBoxesSeen(), 0);
  }

  static X11Client* x11_;
  static WindowManager* wm_;
  std::vector<std::string> served_;
};
X11Client* HostilePagesTest::x11_ = nullptr;
WindowManager* HostilePagesTest::wm_ = nullptr;

class HostileRoundTest : public HostilePagesTest, public testing::WithParamInterface<int> {};

TEST_P(HostileRoundTest, EveryPaneFailsInItsOwnPlaceAndTheProgramStaysUsable) {
  const int round = GetParam();
  Web().Clear();
  std::map<int, HostileAnswer> in_pane;
  for (int pane = 1; pane <= 8; ++pane) {
    auto answers = HostileAnswers(PaneAddress(pane), PaneColour(pane));
    in_pane.emplace(pane, answers[(pane - 1 + 3 * round) % answers.size()]);
    Serve(in_pane.at(pane));
  }
  LongSession session(*x11_);
  ASSERT_TRUE(session.Started());
  UsabilityWatch watch(*x11_, session);
  watch.LookFor(2000);
  VisitEveryPage(session, watch, in_pane, 20000);
  watch.LookFor(1000);
  // No window opened without a gesture: nothing asked for the flood's addresses.
  for (const std::string& uri : Web().RequestedUris()) {
    EXPECT_EQ(uri.find("/flood"), std::string::npos) << "a window opened without a gesture";
    EXPECT_EQ(uri.find("/again"), std::string::npos) << "a window opened without a gesture";
  }
  CloseNormally(session, watch);
  AddSummaryRow(SummaryKind::LoadHeld,
                "hostile round " + std::to_string(round) + ": a hostile answer in all 8 panes",
                !HasFailure(), watch.PingFigures(), HasFailure() ? "see log" : "nothing");
}

INSTANTIATE_TEST_SUITE_P(Rounds, HostileRoundTest, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Round" + std::to_string(info.param);
                         });

// A page in a pane that is not in front raises alert after alert. The user answers them as
// they come; between two answers the rest of the window must still be usable and closable.
TEST_F(HostilePagesTest, AnAlertLoopInOnePaneLeavesTheWindowUsable) {
  constexpr int kLoopPane = 5;
  Web().Clear();
  std::map<int, HostileAnswer> in_pane;
  for (int pane = 1; pane <= 8; ++pane) {
    if (pane == kLoopPane) {
      in_pane.emplace(pane, AlertLoop(PaneAddress(pane), PaneColour(pane)));
      Serve(in_pane.at(pane));
    } else {
      Web().SetPage(PaneAddress(pane), PageSpec{.body = ColouredPage(PaneColour(pane))});
      served_.push_back(PaneAddress(pane));
    }
  }
  LongSession session(*x11_);
  ASSERT_TRUE(session.Started());
  UsabilityWatch watch(*x11_, session);
  watch.LookFor(2000);
  VisitEveryPage(session, watch, in_pane, 3000);
  CloseNormally(session, watch);
  std::printf("alert loop: %d dialogs answered, %s\n", watch.DialogsAnswered(),
              watch.PingFigures().c_str());
}

}  // namespace
