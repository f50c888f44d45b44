// Windows and files a pane's page brings: new top-level browser windows (titled with their
// page, sharing the pane's cookies, closed by the page or their close button, never without a
// click and never more than one per click), and downloads through the save dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/browser/browser_texts.h"
#include "tests/e2e/pane_session.h"
#include "tests/support/process_tools.h"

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

TEST_F(BrowserWindowsTest, ALinkWithATargetOpensAWindowThatSharesCookiesAndClosesByItsButton) {
  PaneSession session(x11, LinkPage(kPopup, "_blank", kSetsCookie), {{kPopup, PopupPage()}});
  ASSERT_TRUE(session.Started());
  session.ClickPane();
  const auto popup = x11.FindWindow(kPopupTitle, 20000);
  ASSERT_TRUE(popup) << "no window titled with its page's title";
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
  session.ClickPane();  // a second click may open a second window
  ASSERT_TRUE(session.WaitForRequests("http://www.verbolo.com/verbolo/flood?0", 2));
  int flood = 0;
  for (const std::string& uri : Web().RequestedUris()) {
    flood += uri.rfind("http://www.verbolo.com/verbolo/flood?", 0) == 0;
  }
  EXPECT_EQ(flood, 2) << "more than one window per click";
  EXPECT_EQ(session.CountRequests("http://www.verbolo.com/verbolo/unasked"), 0);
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
    return x11.FindWindow(browser_texts::kSaveTitle, 20000);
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
  EXPECT_FALSE(x11.FindWindow(browser_texts::kDownloadFailedTitle, 1000))
      << "cancelling is not a failure";

  dialog = SaveDialog(session);
  ASSERT_TRUE(dialog);
  x11.Key("Return");
  PollUntil([&] { return !Files().empty(); }, 20000);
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
  auto question = x11.FindWindow(browser_texts::kReplaceTitle, 20000);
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
  question = x11.FindWindow(browser_texts::kReplaceTitle, 20000);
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
  const auto failed = x11.FindWindow(browser_texts::kDownloadFailedTitle, 20000);
  ASSERT_TRUE(failed) << "the failed download was not reported";
  x11.Key("Return");
  EXPECT_TRUE(x11.WaitUntilGone(*failed, 10000));
}

}  // namespace
