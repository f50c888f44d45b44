// The dialogs a pane's page can bring up, as the program's own windows: alert, confirm,
// prompt and the leave-page question, HTTP sign-in (credentials sent, never kept unless
// asked), the upload file dialog, and permission requests (refused unless allowed). And what
// a page of the web sites may not do: read local files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/gtk/browser/browser_texts.h"
#include "tests/e2e/pane_session.h"
#include "tests/support/process_tools.h"

namespace {
namespace fs = std::filesystem;

class BrowserDialogsTest : public testing::Test {
 protected:
  X11Client x11{TestEnvironment::Get().Display()};

  // Waits for the named dialog, answers it with keys and waits until it has gone.
  void Answer(const char* title, const std::string& keys, const std::string& text = "") {
    const auto dialog = x11.FindWindow(title, 20000);
    ASSERT_TRUE(dialog) << "no dialog " << title;
    if (!text.empty()) x11.Type(text);
    x11.Key(keys);
    EXPECT_TRUE(x11.WaitUntilGone(*dialog, 10000)) << title << " stayed open";
  }
};

TEST_F(BrowserDialogsTest, ScriptDialogsAreAnsweredInTheProgramsOwnWindows) {
  const std::string page = TestPage("", R"(<a id="hit" href="#" onclick="
      alert('提醒');
      report('confirm:' + confirm('确认?'));
      report('confirm:' + confirm('再确认?'));
      report('prompt:' + prompt('名字?', 'default'));
      report('prompt:' + prompt('取消?', 'x'));
      return false">dialogs</a>)");
  PaneSession session(x11, page);
  ASSERT_TRUE(session.Started());
  session.ClickPane();
  Answer(verbolo::gtk::browser_texts::kScriptDialogTitle, "Return");
  Answer(verbolo::gtk::browser_texts::kScriptDialogTitle, "Return");
  ASSERT_TRUE(session.WaitForReport("confirm:true"));
  Answer(verbolo::gtk::browser_texts::kScriptDialogTitle, "Escape");
  ASSERT_TRUE(session.WaitForReport("confirm:false"));
  Answer(verbolo::gtk::browser_texts::kScriptDialogTitle, "Return", "Ann");
  ASSERT_TRUE(session.WaitForReport("prompt:Ann"));
  Answer(verbolo::gtk::browser_texts::kScriptDialogTitle, "Escape");
  EXPECT_TRUE(session.WaitForReport("prompt:null"));
}

TEST_F(BrowserDialogsTest, LeavingAPageThatAsksWaitsForTheUser) {
  constexpr char kNext[] = "http://www.verbolo.com/verbolo/next";
  const std::string page =
      LinkPage(kNext, "",
               "<script>addEventListener('beforeunload', function (e) { e.preventDefault(); "
               "e.returnValue = 'x'; });</script>");
  PaneSession session(x11, page);
  ASSERT_TRUE(session.Started());
  session.ClickPane();  // the click both counts as using the page and follows the link
  Answer(verbolo::gtk::browser_texts::kScriptDialogTitle, "Escape");  // stay
  session.ClickPane();
  // Asked again: the page is still there.
  const auto asked_again = x11.FindWindow(verbolo::gtk::browser_texts::kScriptDialogTitle, 20000);
  ASSERT_TRUE(asked_again) << "left the page although the user stayed";
  EXPECT_EQ(session.CountRequests(kNext), 0);
  Answer(verbolo::gtk::browser_texts::kScriptDialogTitle, "Return");  // leave
  EXPECT_TRUE(session.WaitForRequests(kNext, 1));
}

constexpr char kSecret[] = "http://www.verbolo.com/verbolo/secret";
constexpr char kPassword[] = "Pw9secret";

TEST_F(BrowserDialogsTest, SignInSendsTheCredentialsAndKeepsThemNowhere) {
  Web().SetPage(kSecret, PageSpec{.body = TestPage("", "<p>inside</p>"),
                                  .basic_credentials = std::string("ann:") + kPassword});
  PaneSession session(x11, LinkPage(kSecret));
  ASSERT_TRUE(session.Started());
  session.ClickPane();
  // Cancelled: the server's refusal is shown, nothing is sent.
  Answer(verbolo::gtk::browser_texts::kSignInTitle, "Escape");
  session.ClickPane();
  x11.Key("alt+Left");
  session.ClickPane();
  {
    const auto dialog = x11.FindWindow(verbolo::gtk::browser_texts::kSignInTitle, 20000);
    ASSERT_TRUE(dialog);
    x11.Type("ann");
    x11.Key("Tab");
    x11.Type(kPassword);
    x11.Key("Return");
    EXPECT_TRUE(x11.WaitUntilGone(*dialog, 10000));
  }
  ASSERT_TRUE(session.WaitForReport("show", kSecret));
  int signed_in = 0;
  for (const RecordedRequest& request : Web().Requests()) {
    if (request.uri == kSecret && request.headers.count("Authorization")) ++signed_in;
  }
  EXPECT_EQ(signed_in, 1);

  x11.RequestClose(session.MainWindow());
  ASSERT_TRUE(session.Program().WaitForExit(15000).has_value());
  const std::string home = session.Program().Home().Path();
  for (const auto& entry : fs::recursive_directory_iterator(home)) {
    if (!entry.is_regular_file()) continue;
    EXPECT_EQ(ReadFile(entry.path()).find(kPassword), std::string::npos)
        << "the password is in " << entry.path();
  }
  Web().ResetPage(kSecret);
}

// Choosing a file is shown in-process (tests/gui/browser_pane_test.cpp); here, the dialog
// opens for the page's field and closing it leaves the field empty.
TEST_F(BrowserDialogsTest, AFileFieldOpensTheUploadDialogAndClosingItChoosesNothing) {
  const std::string page = TestPage("", R"js(<input type="file" id="field"
      onchange="report('file:' + this.files.length)" oncancel="report('cancelled')">
      <a id="hit" href="#"
      onclick="document.getElementById('field').click(); return false">pick</a>)js");
  PaneSession session(x11, page);
  ASSERT_TRUE(session.Started());
  session.ClickPane();
  Answer(verbolo::gtk::browser_texts::kUploadTitle, "Escape");
  EXPECT_TRUE(session.WaitForReport("cancelled"));
  EXPECT_EQ(session.CountReports("file:1"), 0);
}

// A page on the loopback address counts as a secure site, so the engine lets it ask for
// permissions at all.
std::string SecurePageUri() { return Web().ProxyAddress() + "/permission"; }

TEST_F(BrowserDialogsTest, PermissionRequestsAreRefusedUnlessTheUserAllows) {
  Web().SetPage(SecurePageUri(), PageSpec{.body = TestPage("", R"(<a id="hit" href="#" onclick="
      Notification.requestPermission().then(function (p) { report('notification:' + p); });
      return false">ask</a>)")});
  PaneSession session(x11, LinkPage(SecurePageUri()));
  ASSERT_TRUE(session.Started());
  session.ClickPane();
  ASSERT_TRUE(session.WaitForReport("show", SecurePageUri()));
  session.ClickPane();
  Answer(verbolo::gtk::browser_texts::kPermissionTitle, "Return");  // the default: refuse
  EXPECT_TRUE(session.WaitForReport("notification:denied"));
  Web().ResetPage(SecurePageUri());
}

TEST_F(BrowserDialogsTest, PagesOfTheWebSitesCannotReadLocalFiles) {
  TemporaryDirectory local{"verbolo-local"};
  const std::string path = local.Path() + "/private.txt";
  std::ofstream(path) << "private words";
  const std::string uri = "file://" + path;
  const std::string page = TestPage(
      "<script>addEventListener('load', function () {"
      "fetch('" +
          uri +
          "').then(function (r) { return r.text(); })"
          ".then(function (t) { report('fetch:' + t); }, function () { report('fetch:blocked'); });"
          "var x = new XMLHttpRequest();"
          "try { x.open('GET', '" +
          uri +
          "', false); x.send(); report('xhr:' + x.responseText); }"
          " catch (e) { report('xhr:blocked'); }"
          "var f = document.createElement('iframe'); f.src = '" +
          uri +
          "';"
          "f.onload = function () { var t = 'blocked'; try { t = "
          "f.contentDocument.body.textContent;"
          " } catch (e) {} report('frame:' + (t || 'blocked')); };"
          "document.body.appendChild(f);"
          "});</script>",
      "");
  PaneSession session(x11, page);
  ASSERT_TRUE(session.Started());
  EXPECT_TRUE(session.WaitForReport("fetch:blocked"));
  EXPECT_TRUE(session.WaitForReport("xhr:blocked"));
  session.ClickPane();
  ASSERT_TRUE(session.Settle());
  for (const std::string& kind : session.ReportKinds()) {
    EXPECT_EQ(kind.find("private words"), std::string::npos) << kind;
  }
}

}  // namespace
