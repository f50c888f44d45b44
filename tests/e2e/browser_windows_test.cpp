// Windows and files a pane's page brings: new top-level browser windows (titled with their
// page, sharing the pane's cookies, closed by the page or their close button, never without a
// click and never more than one per click, sized as the page asked or by default and kept
// inside the work area), and downloads through the save dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/common/skin/skin_entries.h"
#include "platform/gtk/browser/browser_texts.h"

// Xlib, here and in the harness headers below, comes last: its macros (None) would break the
// headers above.
#include <X11/Xatom.h>

#include "tests/e2e/pane_session.h"
#include "tests/support/process_tools.h"
#include "tests/support/window_manager.h"

// For messages (found by argument lookup, so outside the unnamed namespace).
std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
  return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

namespace {
namespace fs = std::filesystem;

constexpr char kPopup[] = "http://www.verbolo.com/verbolo/popup";
constexpr char kPopupTitle[] = "弹出的窗口";

class BrowserWindowsTest : public testing::Test {
 protected:
  X11Client x11{TestEnvironment::Get().Display()};
};

std::string PopupPage(const std::string& script = "") {
  return TestPage("<title>" + std::string(kPopupTitle) + "</title><script>" + script +
                      "addEventListener('load', function () { report('cookie:' + "
                      "document.cookie); });</script>",
                  "<p>popup</p>");
}

// The pane's page sets a cookie, so the new window's requests show whether they share it.
constexpr char kSetsCookie[] = "<script>document.cookie = 'pane=1; path=/';</script>";

// The outer size of a new window whose page gave none.
constexpr int kDefaultWidth = 800, kDefaultHeight = 600;

bool Inside(const ScreenRect& box, const ScreenRect& area) {
  return box.x >= area.x && box.y >= area.y && box.x + box.width <= area.x + area.width &&
         box.y + box.height <= area.y + area.height;
}

TEST_F(BrowserWindowsTest, ALinkWithATargetOpensAWindowThatSharesCookiesAndClosesByItsButton) {
  PaneSession session(x11, LinkPage(kPopup, "_blank", kSetsCookie), {{kPopup, PopupPage()}});
  ASSERT_TRUE(session.Started());
  session.ClickPane();
  const auto popup = x11.FindWindow(kPopupTitle, 20000);
  ASSERT_TRUE(popup) << "no window titled with its page's title";
  const ScreenRect screen = x11.Geometry(x11.Root());
  EXPECT_TRUE(PollUntil(
      [&] {
        const ScreenRect box = x11.Geometry(*popup);
        return box.width == kDefaultWidth && box.height == kDefaultHeight && Inside(box, screen);
      },
      10000))
      << "a link's window has the default size, on the screen: " << x11.Geometry(*popup);
  EXPECT_TRUE(session.WaitForReport("cookie:pane=1", kPopup));
  for (const RecordedRequest& request : Web().Requests()) {
    if (request.uri == kPopup) {
      EXPECT_EQ(request.headers.count("Cookie") ? request.headers.at("Cookie") : "", "pane=1");
    }
  }
  x11.RequestClose(*popup);
  EXPECT_TRUE(x11.WaitUntilGone(*popup, 10000));
  EXPECT_TRUE(x11.FindWindow(kProgramCaption, 1000)) << "the main window went too";
  EXPECT_FALSE(session.Program().Exited());
}

TEST_F(BrowserWindowsTest, APageClosesTheWindowItOpened) {
  PaneSession session(
      x11,
      TestPage("",
               "<a id=\"hit\" href=\"#\" onclick=\"window.open('/verbolo/popup'); "
               "return false\">open</a>"),
      {{kPopup, PopupPage("addEventListener('load', function () { report('closing'); "
                          "setTimeout(function () { window.close(); }, 500); });")}});
  ASSERT_TRUE(session.Started());
  session.ClickPane();
  const auto popup = x11.FindWindow(kPopupTitle, 20000);
  ASSERT_TRUE(popup);
  ASSERT_TRUE(session.WaitForReport("closing", kPopup));
  EXPECT_TRUE(x11.WaitUntilGone(*popup, 10000)) << "window.close() left the window open";
}

TEST_F(BrowserWindowsTest, WindowsOpenOnlyOnAClickAndOnlyOnePerClick) {
  const std::string page = TestPage(
      "<script>addEventListener('load', function () { "
      "report(window.open('/verbolo/unasked') ? 'opened' : 'refused'); });</script>",
      "<a id=\"hit\" href=\"#\" onclick=\"for (var i = 0; i < 5; ++i) "
      "window.open('/verbolo/flood?' + i); return false\">flood</a>");
  PaneSession session(x11, page);
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitForReport("refused", kFrontPaneUri))
      << "a page opened a window without a click";
  session.ClickPane();
  ASSERT_TRUE(session.WaitForRequests("http://www.verbolo.com/verbolo/flood?0", 1));
  // The first window's page has loaded; the others would have been asked for by now.
  ASSERT_TRUE(session.WaitForReport("load", "http://www.verbolo.com/verbolo/flood?0"));
  // The window lies over the pane; once it is closed, a second click may open a second one.
  // (The server's own page is titled with its path.)
  const auto first = x11.FindWindow("/verbolo/flood", 10000);
  ASSERT_TRUE(first);
  x11.RequestClose(*first);
  ASSERT_TRUE(x11.WaitUntilGone(*first, 10000));
  session.ClickPane();
  ASSERT_TRUE(session.WaitForRequests("http://www.verbolo.com/verbolo/flood?0", 2));
  int flood = 0;
  for (const std::string& uri : Web().RequestedUris()) {
    flood += uri.rfind("http://www.verbolo.com/verbolo/flood?", 0) == 0;
  }
  EXPECT_EQ(flood, 2) << "more than one window per click";
  EXPECT_EQ(session.CountRequests("http://www.verbolo.com/verbolo/unasked"), 0);
}

// A panel along the top of the screen, as a desktop has one: the window manager leaves it out
// of the work area.
class TopPanel {
 public:
  TopPanel(X11Client& x11, int height) : x11_(x11), height_(height) {
    ::Display* display = x11.Raw();
    const int width = DisplayWidth(display, DefaultScreen(display));
    window_ = XCreateSimpleWindow(display, x11.Root(), 0, 0, width, height, 0, 0, 0);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, window_, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    // Left, right, top, bottom, then where along each edge: the top edge's whole width.
    const long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
    XChangeProperty(display, window_, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut),
                    12);
    x11.Sync();
  }
  ~TopPanel() {
    XDestroyWindow(x11_.Raw(), window_);
    x11_.Sync();
  }
  TopPanel(const TopPanel&) = delete;
  TopPanel& operator=(const TopPanel&) = delete;

  // Shows the panel and returns the work area once the window manager has made room for it.
  // A window manager that is still starting may drop a request to show a window, so the
  // request is made again until the work area shows the panel.
  std::optional<ScreenRect> WorkArea() {
    std::optional<ScreenRect> area;
    PollUntil(
        [&] {
          XMapWindow(x11_.Raw(), window_);
          x11_.Sync();
          const auto values = x11_.CardinalProperty(x11_.Root(), "_NET_WORKAREA");
          if (values.size() < 4 || static_cast<int>(values[1]) != height_) return false;
          area = ScreenRect{static_cast<int>(values[0]), static_cast<int>(values[1]),
                            static_cast<int>(values[2]), static_cast<int>(values[3])};
          return true;
        },
        10000, 100);
    return area;
  }

 private:
  X11Client& x11_;
  int height_;
  Window window_;
};

// New windows under a window manager, with a panel that makes the work area smaller than the
// screen.
class NewWindowPlaceTest : public BrowserWindowsTest {
 protected:
  WindowManager wm_{x11};
  TopPanel panel_{x11, 40};
};

TEST_F(NewWindowPlaceTest, TheWindowFitsThePageAreaAskedForOrHasTheDefaultSizeAndStaysOnScreen) {
  const std::optional<ScreenRect> area = panel_.WorkArea();
  ASSERT_TRUE(area) << "the window manager left the panel in the work area";
  // What the skin puts around a window's content: its title bar, and a 4-pixel border on the
  // other three sides; and the least size it lets a window have.
  const int title_bar = verbolo::FindSkinEntry("TitleBarLeftImage")->image.height;
  const int frame_width = 2 * 4, frame_height = title_bar + 4;
  const int least_width = verbolo::FindSkinEntry("FormMinWidthInt")->value, least_height = 66;
  const ScreenRect& a = *area;
  // The outer size wanted; the page area is that less the skin's frame.
  struct Case {
    std::string features;
    int width, height;
    std::optional<std::pair<int, int>> place;
  } cases[] = {
      {"width=500,height=300", 500 + frame_width, 300 + frame_height, {}},
      {"left=100,top=120,width=400,height=250",
       400 + frame_width,
       250 + frame_height,
       {{100, 120}}},
      {"width=600", 600 + frame_width, kDefaultHeight, {}},
      {"", kDefaultWidth, kDefaultHeight, {}},
      {"left=300,top=200", kDefaultWidth, kDefaultHeight, {{300, 200}}},
      {"width=5000,height=4000", a.width, a.height, {{a.x, a.y}}},
      {"left=1200,top=1000,width=500,height=300",
       500 + frame_width,
       300 + frame_height,
       {{a.x + a.width - 500 - frame_width, a.y + a.height - 300 - frame_height}}},
      {"left=-500,top=0,width=400,height=250", 400 + frame_width, 250 + frame_height, {{a.x, a.y}}},
      {"width=50,height=30", least_width, least_height, {}},
  };
  // Each click opens the next case's window.
  std::string pages_js;
  std::map<std::string, std::string> pages;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string uri = std::string(kPopup) + "?" + std::to_string(i);
    pages[uri] = PopupPage(
        "function inner() { report('inner:' + innerWidth + 'x' + innerHeight); }"
        "addEventListener('load', inner); addEventListener('resize', inner);");
    pages_js += (i ? ", ['" : "['") + uri + "', '" + cases[i].features + "']";
  }
  PaneSession session(x11,
                      TestPage("<script>var cases = [" + pages_js + "], next = 0;</script>",
                               "<a id=\"hit\" href=\"#\" onclick=\"var c = cases[next++]; "
                               "window.open(c[0], '_blank', c[1]); return false\">open</a>"),
                      pages);
  ASSERT_TRUE(session.Started());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("window.open features \"" + c.features + "\"");
    session.ClickPane();
    const auto popup = x11.FindWindow(kPopupTitle, 20000);
    ASSERT_TRUE(popup) << "no window";
    const auto placed = [&] {
      const ScreenRect box = x11.Geometry(*popup);
      return box.width == c.width && box.height == c.height && Inside(box, a) &&
             (!c.place || (box.x == c.place->first && box.y == c.place->second));
    };
    EXPECT_TRUE(PollUntil(placed, 10000))
        << "outer " << x11.Geometry(*popup) << ", wanted " << c.width << "x" << c.height
        << (c.place ? "+" + std::to_string(c.place->first) + "+" + std::to_string(c.place->second)
                    : "")
        << " inside the work area " << a;
    const std::string inner = "inner:" + std::to_string(c.width - frame_width) + "x" +
                              std::to_string(c.height - frame_height);
    EXPECT_TRUE(session.WaitForReport(inner, std::string(kPopup) + "?" + std::to_string(i)))
        << "the page area is not the window less the skin's frame; wanted " << inner
        << ", the pages said " << testing::PrintToString(session.ReportKinds());
    x11.RequestClose(*popup);
    ASSERT_TRUE(x11.WaitUntilGone(*popup, 10000));
  }
}

constexpr char kFile[] = "http://www.verbolo.com/files/get";

class DownloadTest : public BrowserWindowsTest {
 protected:
  // The user's download folder, named in the program's XDG configuration.
  std::map<std::string, std::string> Env() {
    std::ofstream(config_.Path() + "/user-dirs.dirs")
        << "XDG_DOWNLOAD_DIR=\"" << downloads_ << "\"\n";
    return {{"XDG_CONFIG_HOME", config_.Path()}};
  }
  void Serve(const std::string& body, const std::string& disposition) {
    Web().SetPage(kFile, PageSpec{.status = 200,
                                  .content_type = "application/octet-stream",
                                  .body = body,
                                  .headers = {{"Content-Disposition", disposition}}});
  }
  std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root_.Path())) {
      if (entry.is_regular_file() && entry.path().filename() != "user-dirs.dirs") {
        files.push_back(entry.path());
      }
    }
    return files;
  }
  bool WaitForContent(const fs::path& path, const std::string& content) {
    return PollUntil([&] { return fs::exists(path) && ReadFile(path) == content; }, 20000);
  }
  std::optional<Window> SaveDialog(PaneSession& session) {
    session.ClickPane();
    return x11.FindWindow(verbolo::gtk::browser_texts::kSaveTitle, 20000);
  }

  TemporaryDirectory root_{"verbolo-download"};
  std::string downloads_ = root_.Sub("folder/下载");
  TemporaryDirectory config_{"verbolo-config"};
};

TEST_F(DownloadTest, SavesUnderAPlainNameInTheDownloadFolderOrNotAtAllWhenCancelled) {
  Serve("first", "attachment; filename=\"../../.hidden/\x01notes.txt\"");
  PaneSession session(x11, LinkPage(kFile), {}, Env());
  ASSERT_TRUE(session.Started());

  auto dialog = SaveDialog(session);
  ASSERT_TRUE(dialog) << "no save dialog";
  x11.Key("Escape");
  ASSERT_TRUE(x11.WaitUntilGone(*dialog, 10000));
  EXPECT_FALSE(x11.FindWindow(verbolo::gtk::browser_texts::kDownloadFailedTitle, 1000))
      << "cancelling is not a failure";

  dialog = SaveDialog(session);
  ASSERT_TRUE(dialog);
  x11.Key("Return");
  // The engine writes into a partial file beside the final one and renames it when done.
  PollUntil(
      [&] {
        const auto files = Files();
        return files.size() == 1 && files[0].extension() != ".wkdownload";
      },
      20000);
  const auto files = Files();
  ASSERT_EQ(files.size(), 1u) << "one file, and only after the user said yes";
  EXPECT_EQ(files[0].parent_path(), fs::path(downloads_)) << files[0];
  const std::string name = files[0].filename().string();
  EXPECT_NE(name[0], '.');
  EXPECT_EQ(name.find_first_of("/\\\x01"), std::string::npos);
  EXPECT_NE(name.find("notes.txt"), std::string::npos) << name;
  EXPECT_TRUE(WaitForContent(files[0], "first"));
}

TEST_F(DownloadTest, AnExistingFileIsReplacedOnlyAfterTheUserAgrees) {
  std::ofstream(downloads_ + "/report.txt") << "mine";
  Serve("theirs", "attachment; filename=\"report.txt\"");
  PaneSession session(x11, LinkPage(kFile), {}, Env());
  ASSERT_TRUE(session.Started());

  auto dialog = SaveDialog(session);
  ASSERT_TRUE(dialog);
  x11.Key("Return");  // the file exists: the program asks before replacing it
  auto question = x11.FindWindow(verbolo::gtk::browser_texts::kReplaceTitle, 20000);
  ASSERT_TRUE(question) << "saved without asking";
  x11.Key("Escape");  // ... and the user says no: back in the save dialog
  ASSERT_TRUE(x11.WaitUntilGone(*question, 10000));
  EXPECT_TRUE(x11.Viewable(*dialog));
  x11.Key("Escape");
  ASSERT_TRUE(x11.WaitUntilGone(*dialog, 10000));
  EXPECT_EQ(ReadFile(downloads_ + "/report.txt"), "mine");

  dialog = SaveDialog(session);
  ASSERT_TRUE(dialog);
  x11.Key("Return");
  question = x11.FindWindow(verbolo::gtk::browser_texts::kReplaceTitle, 20000);
  ASSERT_TRUE(question);
  x11.Key("alt+r");  // Replace
  EXPECT_TRUE(WaitForContent(downloads_ + "/report.txt", "theirs"));
  EXPECT_EQ(Files().size(), 1u);
}

TEST_F(DownloadTest, ADownloadCutShortIsReported) {
  Web().SetPage(kFile,
                PageSpec{.status = 200,
                         .content_type = "application/octet-stream",
                         .body = std::string(4096, 'x'),
                         .headers = {{"Content-Disposition", "attachment; filename=cut.bin"}},
                         .cut_short = true});
  PaneSession session(x11, LinkPage(kFile), {}, Env());
  ASSERT_TRUE(session.Started());
  auto dialog = SaveDialog(session);
  ASSERT_TRUE(dialog);
  x11.Key("Return");
  const auto failed = x11.FindWindow(verbolo::gtk::browser_texts::kDownloadFailedTitle, 20000);
  ASSERT_TRUE(failed) << "the failed download was not reported";
  x11.Key("Return");
  EXPECT_TRUE(x11.WaitUntilGone(*failed, 10000));
}

}  // namespace
