// The rendering policy in the program as a user starts it. On the test's Xvfb there is no
// hardware OpenGL, so the panes are painted without compositing: the page is on the screen and
// its scroll bar is a classic one, which takes room from the page (overlay scroll bars take
// none). VERBOLO_HARDWARE_ACCELERATION and the engine's own variable change that, in that order
// of precedence, and a value the program does not know is named on stderr. A runtime folder
// that the program cannot look into stops nothing: it is named once on stderr, and the pages
// are painted as without a graphics card.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
// Before Xlib's macros.
#include "tests/e2e/pane_session.h"
#include "tests/support/process_tools.h"
#include "tests/support/temporary_directory.h"

namespace {

constexpr Pixel kPageColour{30, 150, 90};

// A page taller than the pane, filled with one colour, that reports how wide its vertical
// scroll bar is once it has loaded.
std::string TallPage() {
  return TestPage(R"(<style>html{background:rgb(30,150,90)}body{height:5000px}</style>
<script>addEventListener('load', function () {
  report('scroll-bar:' + (window.innerWidth - document.documentElement.clientWidth));
});</script>)",
                  "");
}

bool Near(const Pixel& a, const Pixel& b) {
  auto near = [](int x, int y) { return x - y < 8 && y - x < 8; };
  return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue);
}

class RenderingPolicyTest : public testing::Test {
 protected:
  // The front page's scroll bar width as it reported it; -1 if it did not report.
  static int ScrollBarWidth() {
    int width = -1;
    Web().WaitUntil(
        [&] {
          for (const PageReport& r : Web().Reports()) {
            if (r.kind.rfind("scroll-bar:", 0) == 0 && r.page.rfind(kFrontPaneUri, 0) == 0) {
              width = std::stoi(r.kind.substr(11));
              return true;
            }
          }
          return false;
        },
        std::chrono::seconds(20));
    return width;
  }

  X11Client x11{TestEnvironment::Get().Display()};
};

TEST_F(RenderingPolicyTest, OnAVirtualDisplayThePagesArePaintedWithoutCompositing) {
  PaneSession session(x11, TallPage());
  ASSERT_TRUE(session.Started());
  EXPECT_GT(ScrollBarWidth(), 0) << "overlay scroll bars: the panes are composited";
  const ScreenRect rect = x11.Geometry(session.MainWindow());
  const int x = rect.x + rect.width / 3, y = rect.y + rect.height / 2;
  EXPECT_TRUE(PollUntil([&] { return Near(x11.PixelAt(x, y), kPageColour); }, 20000))
      << "the page never showed on the screen";
  // Nothing to say on stderr: no note, and no warning from the toolkit or the engine about the
  // OpenGL that the program told them not to set up.
  EXPECT_EQ(session.Program().Stderr(), "");
}

TEST_F(RenderingPolicyTest, TheUserCanAskForCompositingAndTheEnginesVariableStillWins) {
  {
    PaneSession session(x11, TallPage(), {}, {{"VERBOLO_HARDWARE_ACCELERATION", "always"}});
    ASSERT_TRUE(session.Started());
    EXPECT_EQ(ScrollBarWidth(), 0) << "asked for compositing, got classic scroll bars";
  }
  {
    PaneSession session(
        x11, TallPage(), {},
        {{"VERBOLO_HARDWARE_ACCELERATION", "always"}, {"WEBKIT_DISABLE_COMPOSITING_MODE", "1"}});
    ASSERT_TRUE(session.Started());
    EXPECT_GT(ScrollBarWidth(), 0) << "the engine's variable did not win";
  }
}

TEST_F(RenderingPolicyTest, AValueItDoesNotKnowIsNamedAndTheDisplayDecides) {
  PaneSession session(x11, TallPage(), {}, {{"VERBOLO_HARDWARE_ACCELERATION", "sometimes"}});
  ASSERT_TRUE(session.Started());
  EXPECT_GT(ScrollBarWidth(), 0);
  EXPECT_NE(session.Program().Stderr().find("VERBOLO_HARDWARE_ACCELERATION=sometimes"),
            std::string::npos)
      << session.Program().Stderr();
}

TEST_F(RenderingPolicyTest, ARuntimeFolderItCannotLookIntoIsNamedOnceAndThePagesArePainted) {
  // A folder no one can look into, root included: a link to itself. The toolkit is left to
  // choose its display, as in a user's session, so the program looks for a Wayland socket there.
  TemporaryDirectory scratch("verbolo-runtime");
  const std::string runtime = scratch.Path() + "/runtime";
  ASSERT_EQ(symlink(runtime.c_str(), runtime.c_str()), 0) << std::strerror(errno);
  PaneSession session(x11, TallPage(), {}, {{"GDK_BACKEND", ""}, {"XDG_RUNTIME_DIR", runtime}});
  ASSERT_TRUE(session.Started()) << session.Program().Stderr();
  EXPECT_GT(ScrollBarWidth(), 0) << "composited without a graphics card";
  const ScreenRect rect = x11.Geometry(session.MainWindow());
  EXPECT_TRUE(PollUntil(
      [&] {
        return Near(x11.PixelAt(rect.x + rect.width / 3, rect.y + rect.height / 2), kPageColour);
      },
      20000))
      << "the page never showed on the screen";
  const std::string said = session.Program().Stderr();
  const std::string note = "Verbolo: cannot look into the runtime folder " + runtime +
                           " (XDG_RUNTIME_DIR): " + std::strerror(ELOOP) +
                           ", so the pages are painted without compositing";
  const auto first = said.find(note);
  EXPECT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find(note, first + 1), std::string::npos) << "said more than once: " << said;
}

}  // namespace
