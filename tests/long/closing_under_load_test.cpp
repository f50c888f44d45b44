// Every way of closing, each while five panes are still loading (pages that go on arriving)
// and one page's script keeps its process busy: the skin's close button, the skin's
// window menu opened from its icon or from the title bar, Alt+F4 and the window manager's close
// under openbox, SIGTERM, SIGHUP and SIGINT. Each is the one shut-down: exit code 0, no
// question, no process of the program left.
#include <gtest/gtest.h>
#include <signal.h>

#include <optional>

#include "tests/long/long_session.h"
#include "tests/long/robustness_summary.h"
#include "tests/long/test_pages.h"
#include "tests/long/usability_watch.h"
#include "tests/support/process_tools.h"
#include "tests/support/window_manager.h"

namespace {

enum class Route {
  SkinCloseButton,
  MenuFromIcon,
  MenuFromTitleBar,
  AltF4,
  WindowManagerClose,
  Term,
  Hangup,
  Interrupt
};

const char* RouteName(Route route) {
  static const char* const names[] = {"SkinCloseButton",
                                      "WindowMenuFromIcon",
                                      "WindowMenuFromTitleBar",
                                      "AltF4",
                                      "WindowManagerClose",
                                      "SIGTERM",
                                      "SIGHUP",
                                      "SIGINT"};
  return names[static_cast<int>(route)];
}

class ClosingUnderLoadTest : public testing::TestWithParam<Route> {
 protected:
  static void SetUpTestSuite() {
    x11_ = new X11Client(TestEnvironment::Get().Display());
    wm_ = new WindowManager(*x11_);
  }
  static void TearDownTestSuite() {
    delete wm_;
    delete x11_;
  }
  void SetUp() override {
    Web().Clear();
    // Five panes get pages that keep arriving for longer than the test lasts (bounded: two
    // minutes); the engine holds at most six connections to one proxy, so more would keep
    // the rest from ever asking. Pane 2's page keeps its process busy in script.
    std::string chunk = "<p>";
    while (chunk.size() < 2048) chunk += "loading 加载中 ";
    chunk += "</p>\n";
    for (int pane : {1, 3, 4, 5, 6}) {
      Web().SetPage(
          PaneAddress(pane),
          PageSpec{.body = chunk, .stream_bytes = 120 * chunk.size(), .stream_interval_ms = 1000});
    }
    Web().SetPage(PaneAddress(2),
                  PageSpec{.body = ColouredPage(PaneColour(2),
                                                "setInterval(function () {"
                                                " var e = Date.now() + 200;"
                                                " while (Date.now() < e) {} }, 250);")});
  }
  void TearDown() override {
    for (int pane = 1; pane <= 8; ++pane) Web().ResetPage(PaneAddress(pane));
  }

  // Chooses "Close", the last item, in the skin's window menu once it has opened.
  void ChooseCloseInMenu() {
    // The toolkit keeps tiny pop-ups of its own mapped off screen all along; the menu is the
    // one of a menu's size.
    auto menu_up = [&]() -> std::optional<ScreenRect> {
      for (Window popup : x11_->MappedPopups()) {
        const ScreenRect rect = x11_->Geometry(popup);
        if (rect.width > 60 && rect.height > 40 && rect.x >= 0 && rect.y >= 0) return rect;
      }
      return std::nullopt;
    };
    std::optional<ScreenRect> menu;
    PollUntil([&] { return (menu = menu_up()).has_value(); }, 5000);
    ASSERT_TRUE(menu) << "the window menu did not open";
    // The last item's middle, a few pixels above the menu's bottom border.
    x11_->Click(1, menu->x + menu->width / 2, menu->y + menu->height - 14);
  }

  static X11Client* x11_;
  static WindowManager* wm_;
};
X11Client* ClosingUnderLoadTest::x11_ = nullptr;
WindowManager* ClosingUnderLoadTest::wm_ = nullptr;

TEST_P(ClosingUnderLoadTest, EndsThroughTheOneShutDownAndLeavesNoProcess) {
  const Route route = GetParam();
  LongSession session(*x11_);
  ASSERT_TRUE(session.Started());
  UsabilityWatch watch(*x11_, session);
  watch.LookFor(1500);  // the panes are loading now, the busy page is spinning
  const size_t processes = session.Program().ProcessTree().size();
  switch (route) {
    case Route::SkinCloseButton:
      session.ClickCloseButton();
      break;
    case Route::MenuFromIcon:
      session.OpenWindowMenuFromIcon();
      ChooseCloseInMenu();
      break;
    case Route::MenuFromTitleBar:
      session.OpenWindowMenuFromTitleBar();
      ChooseCloseInMenu();
      break;
    case Route::AltF4:
      session.ClickAt(300, 300);  // the window manager gives it the focus
      x11_->Key("alt+F4");
      break;
    case Route::WindowManagerClose:
      EXPECT_EQ(RunWmctrl({"-c", kCaption}), 0);
      break;
    case Route::Term:
      session.Program().Signal(SIGTERM);
      break;
    case Route::Hangup:
      session.Program().Signal(SIGHUP);
      break;
    case Route::Interrupt:
      session.Program().Signal(SIGINT);
      break;
  }
  session.ExpectCleanExit();
  AddSummaryRow(SummaryKind::LoadHeld,
                std::string("closed by ") + RouteName(route) + " while 5 panes load", !HasFailure(),
                std::to_string(processes) + " processes before, 0 after; " + watch.PingFigures(),
                HasFailure() ? "see log" : "nothing");
}

INSTANTIATE_TEST_SUITE_P(Routes, ClosingUnderLoadTest,
                         testing::Values(Route::SkinCloseButton, Route::MenuFromIcon,
                                         Route::MenuFromTitleBar, Route::AltF4,
                                         Route::WindowManagerClose, Route::Term, Route::Hangup,
                                         Route::Interrupt),
                         [](const testing::TestParamInfo<Route>& info) {
                           return std::string(RouteName(info.param));
                         });

}  // namespace
