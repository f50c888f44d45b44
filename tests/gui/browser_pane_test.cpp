// A pane built in-process: the engine's own context menu outside pane 1 (history, reload,
// copy, no inspector), what pages are allowed by the shared settings, and a pane whose web
// process is ended while the others go on.
#include <gtest/gtest.h>

#include <set>

#include "platform/gtk/browser/browser_engine.h"
#include "platform/gtk/browser/browser_texts.h"
#include "platform/gtk/web_browser_peer.h"
#include "tests/support/gui_session.h"
#include "tests/support/test_environment.h"
// Xlib comes last: its macros clash with names in the headers above.
#include <gdk/gdkx.h>

#include "tests/support/x11_client.h"

namespace {

// Address that WebBrowser2 loads. The tests set its page and count its requests by comparing the
// whole string, so it has to match what the pane asks for, trailing slash included.
constexpr char kFrontPane[] = "http://www.verbolo.com/verbolo/";

// The loopback server is shared through TestEnvironment, so SetUp clears it before a form is made
// and TearDown resets the front page that a test may have replaced with SetPage.
class BrowserPaneGuiTest : public testing::Test {
 protected:
  void SetUp() override {
    StartApplication();
    web().Clear();
  }
  void TearDown() override { web().ResetPage(kFrontPane); }
  static LoopbackWebServer& web() { return TestEnvironment::Get().Web(); }
  X11Client x11{TestEnvironment::Get().Display()};
};

// A view that has not begun to load is not loading either, so the address is checked too: it is
// null until the first load starts.
bool Loaded(WebKitWebView* view) {
  return !webkit_web_view_is_loading(view) && webkit_web_view_get_uri(view);
}

// Right-clicks the middle of the view with a real X event and pumps the main loop until the
// "context-menu" handler has run. The view must already be on the screen, because its window's
// origin gives the click position. If no menu comes within 10 seconds the test is marked failed
// and the set is empty.
std::set<WebKitContextMenuAction> MenuActionsAt(WebKitWebView* view, X11Client& x11) {
  std::set<WebKitContextMenuAction> actions;
  bool shown = false;
  // A lambda without captures, turned into a plain function pointer by the plus sign, as a C
  // signal handler must be; its results therefore go out through the data pointer.
  auto record = +[](WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                    gpointer data) -> gboolean {
    auto* seen = static_cast<std::pair<std::set<WebKitContextMenuAction>*, bool*>*>(data);
    for (GList* item = webkit_context_menu_get_items(menu); item; item = item->next) {
      seen->first->insert(webkit_context_menu_item_get_stock_action(
          static_cast<WebKitContextMenuItem*>(item->data)));
    }
    *seen->second = true;
    return TRUE;  // recorded; not shown
  };
  std::pair<std::set<WebKitContextMenuAction>*, bool*> seen{&actions, &shown};
  const gulong handler = g_signal_connect(view, "context-menu", G_CALLBACK(record), &seen);
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(view)), &x, &y);
  x11.Click(3, x + gtk_widget_get_allocated_width(GTK_WIDGET(view)) / 2,
            y + gtk_widget_get_allocated_height(GTK_WIDGET(view)) / 2);
  EXPECT_TRUE(PumpUntil([&] { return shown; }, 10000)) << "no context menu";
  // The handler writes to locals of this function, so it must be gone before they are; a later
  // menu would otherwise write through dangling pointers.
  g_signal_handler_disconnect(view, handler);
  return actions;
}

TEST_F(BrowserPaneGuiTest, ContextMenuOffersHistoryReloadAndCopyButNoInspector) {
  // Set before the form is made, so that the pane's first load gets it. The large text is there
  // for the click in the middle to land on once everything is selected.
  web().SetPage(
      kFrontPane,
      PageSpec{.body = "<html><body style='margin:0'><div style='font-size:120px'>"
                       "英语英语英语英语英语英语英语英语英语英语英语英语</div></body></html>"});
  MainWindowUnderTest form;
  form.Show();
  WebKitWebView* view = verbolo::gtk::ViewOf(form->Pane("WebBrowser2"));
  ASSERT_TRUE(PumpUntil([&] { return Loaded(view); }, 30000));

  const auto plain = MenuActionsAt(view, x11);
  EXPECT_TRUE(plain.count(WEBKIT_CONTEXT_MENU_ACTION_GO_BACK));
  EXPECT_TRUE(plain.count(WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD));
  EXPECT_TRUE(plain.count(WEBKIT_CONTEXT_MENU_ACTION_RELOAD));
  EXPECT_FALSE(plain.count(WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT));

  // The command is carried out in the web process and nothing reports its end here, hence the
  // short wait before the second menu.
  webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_SELECT_ALL);
  PumpFor(200);
  const auto selected = MenuActionsAt(view, x11);
  EXPECT_TRUE(selected.count(WEBKIT_CONTEXT_MENU_ACTION_COPY));
  EXPECT_FALSE(selected.count(WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT));
}

TEST_F(BrowserPaneGuiTest, EveryViewSharesSettingsThatKeepPagesOffTheMachine) {
  MainWindowUnderTest form;
  // The views are compared with this one object by pointer, so the flags checked once below hold
  // for all eight panes.
  WebKitSettings* shared = verbolo::gtk::BrowserEngine::Instance().Settings();
  for (int i = 1; i <= 8; ++i) {
    WebKitWebView* view = verbolo::gtk::ViewOf(form->Pane("WebBrowser" + std::to_string(i)));
    EXPECT_EQ(webkit_web_view_get_settings(view), shared) << i;
  }
  EXPECT_FALSE(webkit_settings_get_enable_developer_extras(shared));
  EXPECT_FALSE(webkit_settings_get_allow_file_access_from_file_urls(shared));
  EXPECT_FALSE(webkit_settings_get_allow_universal_access_from_file_urls(shared));
  EXPECT_FALSE(webkit_settings_get_javascript_can_open_windows_automatically(shared));
  // The sandbox is expected to be on for an ordinary user and off when the tests run as root.
  EXPECT_EQ(verbolo::gtk::BrowserEngine::Instance().SandboxEnabled(), geteuid() != 0);
}

TEST_F(BrowserPaneGuiTest, AnEndedWebProcessLeavesANoticeInItsPaneOnly) {
  MainWindowUnderTest form;
  form.Show();
  WebKitWebView* front = verbolo::gtk::ViewOf(form->Pane("WebBrowser2"));
  WebKitWebView* other = verbolo::gtk::ViewOf(form->Pane("WebBrowser3"));
  ASSERT_TRUE(PumpUntil([&] { return Loaded(front) && Loaded(other); }, 30000));
  auto requests_for = [&](const char* uri) {
    int count = 0;
    for (const std::string& u : web().RequestedUris()) count += u == uri;
    return count;
  };
  constexpr char kOtherPane[] = "http://www.verbolo.com/wap/index-wap2.php?cat=65";
  // The baseline for the check further down: the count must still be 1 after the process has
  // ended.
  ASSERT_EQ(requests_for(kFrontPane), 1);

  webkit_web_view_terminate_web_process(front);
  ASSERT_TRUE(PumpUntil(
      [&] {
        const char* title = webkit_web_view_get_title(front);
        // Loaded alone could already be true of the page that was just stopped, so the title is
        // what tells that the notice has arrived. It may be null in between.
        return Loaded(front) && title &&
               std::string(title) == verbolo::gtk::browser_texts::kStoppedTitle;
      },
      20000))
      << "no notice in the stopped pane";
  EXPECT_STREQ(webkit_web_view_get_uri(front), kFrontPane) << "the notice keeps the address";
  EXPECT_STRNE(webkit_web_view_get_title(other), verbolo::gtk::browser_texts::kStoppedTitle);
  // Gives an unwanted reload time to reach the server before the requests are counted.
  PumpFor(300);
  EXPECT_EQ(requests_for(kFrontPane), 1) << "the stopped page loaded again by itself";

  webkit_web_view_reload(other);
  // Two requests: the pane's first load and this reload.
  EXPECT_TRUE(PumpUntil([&] { return requests_for(kOtherPane) == 2; }, 20000))
      << "the other pane no longer loads";
}

TEST_F(BrowserPaneGuiTest, TheFileChosenInTheUploadDialogReachesThePagesField) {
  const std::string path = TestEnvironment::Get().Home().Path() + "/lesson.txt";
  g_file_set_contents(path.c_str(), "hello", -1, nullptr);
  // The field fills the view, so a click near the corner hits it. Its change handler reports name
  // and size, here "file:lesson.txt:5" for the five bytes of "hello".
  web().SetPage(kFrontPane, PageSpec{.body = R"js(<html><body style="margin:0">
      <input type="file" id="field" style="width:100%;height:100vh"
      onchange="var x = new XMLHttpRequest(); x.open('GET', '/__report?kind=file:' +
      this.files[0].name + ':' + this.files[0].size); x.send()"></body></html>)js"});
  MainWindowUnderTest form;
  form.Show();
  WebKitWebView* view = verbolo::gtk::ViewOf(form->Pane("WebBrowser2"));
  ASSERT_TRUE(PumpUntil([&] { return Loaded(view); }, 30000));
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(view)), &x, &y);
  x11.Click(1, x + 40, y + 40);

  Gtk::FileChooserDialog* chooser = nullptr;
  ASSERT_TRUE(PumpUntil(
      [&] {
        // The program opens the dialog itself, so the test has to look for it among the toplevel
        // windows, and takes it only once it is mapped.
        for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
          auto* found = dynamic_cast<Gtk::FileChooserDialog*>(window);
          if (found && found->get_mapped()) chooser = found;
        }
        return chooser != nullptr;
      },
      20000))
      << "no upload dialog";
  EXPECT_EQ(chooser->get_title(), verbolo::gtk::browser_texts::kUploadTitle);
  EXPECT_FALSE(chooser->get_select_multiple());
  chooser->select_filename(path);
  // The chooser selects the file asynchronously; accepting before it names the path could hand the
  // page no file.
  ASSERT_TRUE(PumpUntil([&] { return chooser->get_filename() == path; }, 10000));
  chooser->response(Gtk::RESPONSE_ACCEPT);
  EXPECT_TRUE(PumpUntil(
      [] {
        for (const PageReport& r : web().Reports()) {
          if (r.kind == "file:lesson.txt:5") return true;
        }
        return false;
      },
      20000))
      << "the page's field did not get the file";
}

}  // namespace
