// Five minutes of random input from a fixed, printed seed (VERBOLO_RANDOM_SEED replays
// another): clicks, double clicks, wheel, keys and drags across the tabs, the title bar, the
// panes and the about page, never on the close button or the window menu and never Alt+F4,
// so the run is not ended by it. Throughout, the window answers every ping within a second and
// no error box comes up; at the end the program is alive, its memory growth is reported and
// bounded, a key still reaches a page, and the window closes through the one shut-down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <thread>

#include "tests/long/long_session.h"
#include "tests/long/robustness_summary.h"
#include "tests/long/test_pages.h"
#include "tests/long/usability_watch.h"
#include "tests/support/process_tools.h"
#include "tests/support/window_manager.h"

namespace {
constexpr int kDefaultRunSeconds = 300;
constexpr unsigned kDefaultSeed = 20101111;
// Generous: the engine's caches grow with use; a leak per event would pass this within minutes.
constexpr long kMemoryGrowthLimitKib = 400 * 1024;

// VERBOLO_RANDOM_SECONDS shortens or lengthens the run when replaying a seed by hand.
int RunSeconds() {
  const char* text = std::getenv("VERBOLO_RANDOM_SECONDS");
  return text && *text ? std::atoi(text) : kDefaultRunSeconds;
}

unsigned Seed() {
  const char* text = std::getenv("VERBOLO_RANDOM_SEED");
  return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : kDefaultSeed;
}

// Keys a user presses while reading: none closes the window or leaves the program (no
// Alt+F4, no Ctrl+P, whose print dialog would wait for an answer).
const char* const kKeys[] = {"a",         "z",          "1",         "space",     "Return",
                             "Escape",    "Tab",        "shift+Tab", "ctrl+Tab",  "ctrl+shift+Tab",
                             "Left",      "Right",      "Up",        "Down",      "Page_Down",
                             "Page_Up",   "Home",       "End",       "BackSpace", "F5",
                             "ctrl+plus", "ctrl+minus", "ctrl+0",    "alt+Left",  "alt+Right",
                             "Menu",      "shift+F10",  "ctrl+a",    "ctrl+c",    "Delete"};

class RandomUser {
 public:
  RandomUser(X11Client& x11, LongSession& session, unsigned seed)
      : x11_(x11), session_(session), random_(seed) {}

  // One action somewhere on the window. Returns its kind, for the tally.
  int Act() {
    const ScreenRect r = session_.Rect();
    const int kind = Pick(0, 9);
    switch (kind) {
      case 0:  // a tab
        session_.ClickTab(Pick(1, kPageCount));
        break;
      case 1:  // the title bar, left of the buttons and right of the icon
        x11_.Click(1, r.x + Pick(30, r.width - 60), r.y + Pick(3, 20), Pick(1, 2));
        break;
      case 2: {  // a drag of the title bar, a little way
        const int x = r.x + Pick(40, r.width - 80), y = r.y + 11;
        Drag(x, y, x + Pick(-40, 40), y + Pick(-30, 30));
        break;
      }
      case 3:  // a click or double click in the page area
        x11_.Click(1, r.x + Pick(5, r.width - 6), r.y + Pick(60, r.height - 6), Pick(1, 2));
        break;
      case 4:  // a right or middle click in the page area (the engine's menu, or nothing)
        x11_.Click(Pick(0, 1) ? 3 : 2, r.x + Pick(5, r.width - 6), r.y + Pick(60, r.height - 6));
        break;
      case 5:  // the wheel
        x11_.MovePointer(r.x + Pick(5, r.width - 6), r.y + Pick(60, r.height - 6));
        for (int i = Pick(1, 5); i > 0; --i) {
          const unsigned button = Pick(0, 1) ? 4 : 5;
          x11_.Button(button, true);
          x11_.Button(button, false);
        }
        break;
      case 6: {  // a drag across the tab row or through a page
        const int y = Pick(0, 1) ? r.y + 41 : r.y + Pick(60, r.height - 6);
        Drag(r.x + Pick(5, r.width - 6), y, r.x + Pick(5, r.width - 6), y + Pick(-20, 20));
        break;
      }
      case 7:
      case 8:
        x11_.Key(kKeys[Pick(0, std::size(kKeys) - 1)]);
        break;
      case 9:  // the pointer wanders
        x11_.MovePointer(r.x + Pick(0, r.width - 1), r.y + Pick(0, r.height - 1));
        break;
    }
    return kind;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  void Drag(int x0, int y0, int x1, int y1) {
    x11_.MovePointer(x0, y0);
    x11_.Button(1, true);
    for (int step = 1; step <= 4; ++step) {
      x11_.MovePointer(x0 + (x1 - x0) * step / 4, y0 + (y1 - y0) * step / 4);
    }
    x11_.Button(1, false);
  }

  X11Client& x11_;
  LongSession& session_;
  std::mt19937 random_;
};

int KeyReports(const std::string& key) {
  int count = 0;
  for (const PageReport& r : Web().Reports()) count += r.kind == "keydown:" + key;
  return count;
}

TEST(RandomInputTest, FiveMinutesOfRandomInputLeaveTheProgramWorking) {
  const unsigned seed = Seed();
  std::printf("random input seed: %u (set VERBOLO_RANDOM_SEED to replay another)\n", seed);
  X11Client x11(TestEnvironment::Get().Display());
  WindowManager wm(x11);
  Web().Clear();
  ServePlainPanePages();
  LongSession session(x11);
  ASSERT_TRUE(session.Started());
  UsabilityWatch watch(x11, session);
  const Window window = session.MainWindow();
  const ScreenRect home = session.Rect();
  watch.LookFor(3000);  // the pages load
  const MemoryFigures before = MemoryOf(session.Program().Pid());

  RandomUser user(x11, session, seed);
  int actions = 0, restores = 0, moves_back = 0;
  const int seconds = RunSeconds();
  const auto end = Deadline(seconds * 1000);
  auto next_look = TestClock::now();
  while (MillisecondsLeft(end) > 0 && ProcessAlive(session.Program().Pid())) {
    user.Act();
    ++actions;
    if (TestClock::now() < next_look) continue;
    next_look = TestClock::now() + std::chrono::milliseconds(500);
    watch.Look();
    // Random keys can minimise nothing, but a window manager may hide the window (a drag
    // onto another desktop): bring it back, and put it home when it has wandered off.
    if (!x11.Viewable(window)) {
      RunWmctrl({"-i", "-a", std::to_string(window)});
      ++restores;
    }
    const ScreenRect r = session.Rect();
    if (r.x < 0 || r.y < 0 || r.x + r.width > 1280 || r.y + r.height > 1024) {
      RunWmctrlOn(window,
                  {"-e", "0," + std::to_string(home.x) + "," + std::to_string(home.y) + ",-1,-1"});
      ++moves_back;
    }
  }
  ASSERT_TRUE(ProcessAlive(session.Program().Pid()))
      << "the program ended: " << session.Program().Stderr();
  // Leave whatever menu or dialog the input opened, then look once more.
  x11.Key("Escape");
  x11.Key("Escape");
  watch.LookFor(1000);
  const MemoryFigures after = MemoryOf(session.Program().Pid());
  const long growth = after.rss_kib - before.rss_kib;
  std::printf("memory of the main process: RSS %ld -> %ld KiB, PSS %ld -> %ld KiB\n",
              before.rss_kib, after.rss_kib, before.pss_kib, after.pss_kib);
  EXPECT_LT(growth, kMemoryGrowthLimitKib) << "the main process grew by " << growth << " KiB";

  // The program still does what it is asked: the about page shows, and a key typed into a
  // pane reaches its page.
  session.ClickTab(kAboutPage);
  EXPECT_TRUE(Web().WaitUntil([&] { return session.AboutPageShows(); }, std::chrono::seconds(5)))
      << "the about page does not show";
  session.ClickTab(2);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  session.ClickAt(home.width / 2, home.height / 2);
  const int seen = KeyReports("q");
  x11.Key("q");
  EXPECT_TRUE(Web().WaitUntil([&] { return KeyReports("q") > seen; }, std::chrono::seconds(10)))
      << "a key typed into pane 2 did not reach its page";

  x11.RequestClose(window);
  session.ExpectCleanExit();
  char figures[300];
  std::snprintf(figures, sizeof figures,
                "seed %u, %d actions in %d s; main RSS %ld -> %ld KiB (%+ld), PSS %ld -> %ld KiB; "
                "%s; %d restores, %d moves home",
                seed, actions, seconds, before.rss_kib, after.rss_kib, growth, before.pss_kib,
                after.pss_kib, watch.PingFigures().c_str(), restores, moves_back);
  AddSummaryRow(SummaryKind::LoadHeld, "five minutes of random input", !testing::Test::HasFailure(),
                figures, testing::Test::HasFailure() ? "see log" : "nothing");
}

}  // namespace
