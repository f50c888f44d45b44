// The main window built in-process on the test's X server: its component tree and
// properties, the start-up navigation, page switching by mouse and keyboard, resizing, and
// errors raised by handlers while the loop runs.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/application.h"
#include "platform/browser_control_faults.h"
#include "tests/support/gui_session.h"
#include "tests/support/test_environment.h"
#include "ui/main_window/form1_properties.h"
#include "ui/main_window/page_table.h"
#include "ui/panes/pane_table.h"
// Xlib comes last: its macros clash with names in the headers above.
#include <gdk/gdkx.h>

#include "tests/support/x11_client.h"

namespace {

using verbolo::gtk::WidgetOf;

// The order is that of the pane table, which lets a caller compare the entry at an index with the
// table row at the same index.
std::vector<std::string> PaneAddresses() {
  std::vector<std::string> uris;
  for (const verbolo::PaneRow& row : verbolo::kPaneTable)
    uris.push_back(verbolo::PaneAddressText(row));
  return uris;
}

class MainWindowTest : public testing::Test {
 protected:
  // All tests share one server, so its records are cleared here; requests left from an earlier
  // window would spoil the counts of one request per address.
  void SetUp() override {
    StartApplication();
    web().Clear();
  }
  // An observer may refer to locals of the test that installed it, so it must not stay installed
  // for the next test's window.
  void TearDown() override { verbolo::InstallBrowserControlFaultsForTesting({}); }
  static LoopbackWebServer& web() { return TestEnvironment::Get().Web(); }

  // Counting per address lets a test compare the whole map at once: a repeated request shows as a
  // count of 2, and an unexpected address as an additional key.
  static std::map<std::string, int> RequestCounts() {
    std::map<std::string, int> counts;
    for (const std::string& uri : web().RequestedUris()) ++counts[uri];
    return counts;
  }
  // This counts different addresses, not requests, so a repeated request does not end the wait
  // early. It relies on no two panes having the same address; otherwise the size would never reach
  // the number of panes.
  static bool AllPanesRequested() { return RequestCounts().size() >= verbolo::kPaneTable.size(); }

  X11Client x11{TestEnvironment::Get().Display()};
};

TEST_F(MainWindowTest, LayoutHoldsThePagesPanesAndComponentsInOrder) {
  MainWindowUnderTest form;
  EXPECT_EQ(&*form, Form1);
  EXPECT_EQ(Application->MainForm(), Form1);
  EXPECT_FALSE(form.Window().get_visible()) << "the loop shows the window, construction does not";
  EXPECT_TRUE(form.Window().get_realized()) << "the window has its handle before the loop runs";
  EXPECT_TRUE(form->HandleAllocated());
  EXPECT_EQ(form.Window().get_title(), "Verbolo 3.0.2 Beta 2 20101111.2222");
  EXPECT_TRUE(form.Window().get_resizable());
  int width = 0, height = 0;
  form.Window().get_default_size(width, height);
  EXPECT_EQ(width, 751);
  EXPECT_EQ(height, 576);

  // The page control fills the window's client area (inside the skin's frame).
  verbolo::gtk::SkinnedWindow* skin = form->suiSkinEngine1->GetPeer().SkinOf(form.Window());
  ASSERT_NE(skin, nullptr);
  ASSERT_EQ(form.Tabs().get_parent(), &skin->ClientArea());
  ASSERT_EQ(form.Tabs().get_n_pages(), static_cast<int>(verbolo::kPageTable.size()));
  ASSERT_EQ(form->PageControl1->PageCount(), static_cast<int>(verbolo::kPageTable.size()));
  // Each page is reached through the notebook, the page control and the form's lookup by name, and
  // all three must lead to the same page at the same index. Position 2 in the table is index 1 in
  // both controls.
  for (const verbolo::PageRow& row : verbolo::kPageTable) {
    Gtk::Widget* page = form.Tabs().get_nth_page(row.position - 1);
    EXPECT_EQ(page, &WidgetOf(form->Page(row.page)));
    EXPECT_EQ(form->PageControl1->Pages(row.position - 1), &form->Page(row.page));
    EXPECT_EQ(form->Page(row.page).PageIndex(), row.position - 1);
    EXPECT_EQ(page->get_name(), std::string(row.page));
    EXPECT_EQ(form.Tabs().get_tab_label_text(*page), std::string(row.caption));
    // A row may name no pane, as a page can hold other controls instead; looking up an empty name
    // is avoided.
    if (!row.pane.empty()) {
      EXPECT_EQ(WidgetOf(form->Pane(row.pane)).get_parent(), page) << row.pane;
      EXPECT_EQ(form->Pane(row.pane).Parent(), &form->Page(row.page)) << row.pane;
    }
  }
  EXPECT_EQ(form.Tabs().get_current_page(), 1) << "page 2 is in front";
  EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheet2);
  EXPECT_TRUE(form.Tabs().get_scrollable()) << "a row too wide for the window scrolls";

  ASSERT_NE(form->ApplicationEvents1, nullptr);
  EXPECT_EQ(form->ApplicationEvents1->Owner(), Form1);
  EXPECT_TRUE(static_cast<bool>(form->ApplicationEvents1->OnMessage));
}

TEST_F(MainWindowTest, AMainWindowThatIsDestroyedIsNoLongerTheMainForm) {
  {
    // The inner scope destroys the window before the check that follows, which shows that the
    // application keeps no pointer to a dead form.
    MainWindowUnderTest form;
    ASSERT_EQ(Application->MainForm(), Form1);
  }
  EXPECT_EQ(Application->MainForm(), nullptr);
  // The next main window created becomes the main form again.
  MainWindowUnderTest form;
  EXPECT_EQ(Application->MainForm(), Form1);
}

TEST_F(MainWindowTest, WindowOpensAtItsPlaceWithoutAMaximiseButton) {
  MainWindowUnderTest form;
  form.Show();
  const Window xid = gdk_x11_window_get_xid(form.Window().get_window()->gobj());
  const ScreenRect rect = x11.Geometry(xid);
  EXPECT_EQ(rect.x, 492);
  EXPECT_EQ(rect.y, 193);
  EXPECT_EQ(rect.width, 751);
  EXPECT_EQ(rect.height, 576);
  // The skin draws the whole frame: the window manager is asked for no decorations at all.
  const auto hints = x11.CardinalProperty(xid, "_MOTIF_WM_HINTS");
  // The property holds flags, functions and decorations in that order, so at least three entries
  // are needed. The third entry counts only when the bit of value 2 is set in the flags; 0 there
  // then asks for no decorations.
  ASSERT_GE(hints.size(), 3u);
  EXPECT_TRUE(hints[0] & 2) << "decorations are given";
  EXPECT_EQ(hints[2], 0u);
  EXPECT_FALSE(
      form->suiSkinEngine1->GetPeer().SkinOf(form.Window())->TitleBar().Buttons().maximize);
  // The application window (the windows' group leader) carries the application title.
  const auto leader = x11.WindowProperty(xid, "WM_CLIENT_LEADER");
  // The leader may be missing, and it is dereferenced on the next line, so the test has to stop
  // here if it is.
  ASSERT_TRUE(leader);
  EXPECT_EQ(x11.Title(*leader), "Verbolo英语聊天室 3.0 Beta 2");
}

TEST_F(MainWindowTest, TheTitleNamesTheApplicationOnceAndTheMainWindowsIconEveryTime) {
  const std::string title = Application->Title();
  ASSERT_EQ(title, "Verbolo英语聊天室 3.0 Beta 2");
  EXPECT_EQ(std::string(g_get_application_name()), title);
  MainWindowUnderTest form;
  const Window xid = gdk_x11_window_get_xid(form.Window().get_window()->gobj());
  // GDK buffers its requests to the X server. Without the flush, the client could read the
  // property before a title just set has arrived.
  const auto icon_name = [&] {
    gdk_display_flush(gdk_display_get_default());
    return x11.TextProperty(xid, "_NET_WM_ICON_NAME");
  };
  EXPECT_EQ(icon_name(), title);

  // GLib takes an application's name once and warns at every later one: a new title renames
  // the icon and the application window, never the application, and causes no warning.
  int warnings = 0;
  // A lambda passed as a C callback cannot capture, so the counter travels as the user data
  // pointer. The counter must therefore stay alive until the handler is removed.
  const guint handler = g_log_set_handler(
      "GLib", G_LOG_LEVEL_WARNING,
      [](const gchar*, GLogLevelFlags, const gchar*, gpointer count) {
        ++*static_cast<int*>(count);
      },
      &warnings);
  Application->SetTitle("Another title");
  EXPECT_EQ(icon_name(), "Another title");
  EXPECT_EQ(std::string(g_get_application_name()), title);
  // The old title is put back while the handler is still in place, so this second renaming is also
  // covered by the check for no warnings.
  Application->SetTitle(title);
  g_log_remove_handler("GLib", handler);
  EXPECT_EQ(warnings, 0);
  EXPECT_EQ(icon_name(), title);
  EXPECT_EQ(form.Window().get_title(), "Verbolo 3.0.2 Beta 2 20101111.2222");
  EXPECT_EQ(x11.TextProperty(xid, "_NET_WM_NAME"), "Verbolo 3.0.2 Beta 2 20101111.2222");
}

TEST_F(MainWindowTest, CreationAsksEveryPaneOnceInPaneOrderBeforeTheWindowShows) {
  struct Asked {
    // Visibility is recorded at the moment of each request, because checking it after construction
    // would not show what it was when the pane was asked. The strings are copies, since the
    // observer receives only views.
    std::string pane, url;
    bool window_visible;
  };
  std::vector<Asked> asked;
  verbolo::BrowserControlFaults observer;
  observer.navigate = [&](std::string_view pane, std::string_view url) {
    // Panes are asked while the form is being created, when the global pointer may not be set yet;
    // a null pointer then counts as not visible.
    asked.push_back({std::string(pane), std::string(url), Form1 && WidgetOf(*Form1).get_visible()});
    return std::optional<verbolo::NavigateFailure>();
  };
  // The observer has to be in place before the window is made, because construction itself asks
  // the panes. It returns no failure, so the real navigation goes on and the loads further down
  // can happen.
  verbolo::InstallBrowserControlFaultsForTesting(observer);

  MainWindowUnderTest form;
  ASSERT_EQ(asked.size(), verbolo::kPaneTable.size());
  for (std::size_t i = 0; i < verbolo::kPaneTable.size(); ++i) {
    EXPECT_EQ(asked[i].pane, verbolo::kPaneTable[i].pane);
    EXPECT_EQ(asked[i].url, PaneAddresses()[i]);
    EXPECT_FALSE(asked[i].window_visible);
  }

  // The pages load while the loop runs, hidden pages included; each address is asked once,
  // as a plain GET.
  form.Show();
  ASSERT_TRUE(PumpUntil(AllPanesRequested, 30000)) << web().RequestedUris().size();
  for (const RecordedRequest& request : web().Requests()) {
    EXPECT_EQ(request.method, "GET") << request.uri;
    EXPECT_EQ(request.body_size, 0u) << request.uri;
    EXPECT_EQ(request.headers.count("Content-Type"), 0u) << request.uri;
  }
  // A request seen by the server does not mean that the page finished loading, hence this second
  // wait on the pages' own reports. The set counts each page once, however many load reports it
  // sends.
  auto loaded = [] {
    std::set<std::string> pages;
    for (const PageReport& r : web().Reports()) {
      if (r.kind == "load") pages.insert(r.page);
    }
    return pages.size() >= verbolo::kPaneTable.size();
  };
  EXPECT_TRUE(PumpUntil(loaded, 30000)) << "every pane's page loads, in front or not";

  // Showing each page, and coming back, loads nothing again.
  for (int page = 0; page < static_cast<int>(verbolo::kPageTable.size()); ++page) {
    form.Tabs().set_current_page(page);
    PumpFor(150);
  }
  form.Tabs().set_current_page(1);
  // The absence of a request can only be judged after some time, so the loop runs for another
  // second to let a late reload reach the server before the counts are compared.
  PumpFor(1000);
  std::map<std::string, int> expected;
  for (const std::string& uri : PaneAddresses()) expected[uri] = 1;
  EXPECT_EQ(RequestCounts(), expected);
}

// The centre of a page's tab on screen.
std::pair<int, int> TabCentre(MainWindowUnderTest& form, int index) {
  // The middle of the tab's label is translated into window coordinates and then moved by the
  // window's origin on screen. With the origin at (492, 193) and the label's middle at (60, 40),
  // the result is (552, 233). The index counts from 0, and the window must have been shown, or the
  // label has no size or place yet.
  Gtk::Widget* label = form.Tabs().get_tab_label(*form.Tabs().get_nth_page(index));
  int x = 0, y = 0;
  label->translate_coordinates(form.Window(), label->get_allocated_width() / 2,
                               label->get_allocated_height() / 2, x, y);
  int origin_x = 0, origin_y = 0;
  form.Window().get_window()->get_origin(origin_x, origin_y);
  return {origin_x + x, origin_y + y};
}

TEST_F(MainWindowTest, TabsSwitchOnClickAndCtrlTabWrapsAround) {
  MainWindowUnderTest form;
  form.Show();
  // Simulated keys go to whichever window has the keyboard, so the window is brought forward and
  // given time to become active before keys are sent.
  form.Window().present();
  PumpUntil([&] { return form.Window().is_active(); }, 3000);

  // Page 2 is in front at the start, so clicking tab 0 has to cause a real switch.
  const auto [x, y] = TabCentre(form, 0);
  x11.Click(1, x, y);
  EXPECT_TRUE(PumpUntil([&] { return form.Tabs().get_current_page() == 0; }, 3000))
      << "clicking the first tab shows page 1";

  const int last = static_cast<int>(verbolo::kPageTable.size()) - 1;
  // The notebook handles Ctrl+Tab when the focus is on it, not on a page's content, so the focus
  // is moved to the tab row first.
  form.Tabs().grab_focus();
  form.Tabs().set_current_page(last);
  PumpFor(100);
  x11.Key("ctrl+Tab");
  EXPECT_TRUE(PumpUntil([&] { return form.Tabs().get_current_page() == 0; }, 3000))
      << "Ctrl+Tab on the last page brings page 1";
  x11.Key("ctrl+shift+Tab");
  EXPECT_TRUE(PumpUntil([&] { return form.Tabs().get_current_page() == last; }, 3000))
      << "Ctrl+Shift+Tab on page 1 brings the last page";
  // This last step goes back without wrapping. With nine pages the keys lead from index 8 to 0,
  // then back to 8 and on to 7.
  x11.Key("ctrl+shift+Tab");
  EXPECT_TRUE(PumpUntil([&] { return form.Tabs().get_current_page() == last - 1; }, 3000));
}

TEST_F(MainWindowTest, PageControlAndPanesKeepFillingTheWindowWhenResized) {
  MainWindowUnderTest form;
  form.Show();
  // The sizes go below and above the starting size and end on it, so both shrinking and growing
  // are covered.
  for (auto [width, height] : {std::pair{600, 400}, std::pair{980, 720}, std::pair{751, 576}}) {
    form.Window().resize(width, height);
    // The client area is the window less the skin's title bar (23) and border (4 a side).
    auto filled = [&, width = width, height = height] {
      const Gtk::Allocation control = form.Tabs().get_allocation();
      return form.Window().get_allocated_width() == width &&
             form.Window().get_allocated_height() == height && control.get_width() == width - 8 &&
             control.get_height() == height - 27;
    };
    EXPECT_TRUE(PumpUntil(filled, 5000)) << width << "x" << height;
    PumpFor(100);
    Gtk::Widget& page = *form.Tabs().get_nth_page(form.Tabs().get_current_page());
    // The current page index is used directly as an index into the page table, so the table must
    // be in position order and the page in front must have a pane. Page 2, which is in front from
    // the start, has one.
    Gtk::Widget& pane =
        WidgetOf(form->Pane(verbolo::kPageTable[form.Tabs().get_current_page()].pane));
    EXPECT_EQ(pane.get_allocated_width(), page.get_allocated_width());
    EXPECT_EQ(pane.get_allocated_height(), page.get_allocated_height());
    // Equal sizes alone would also hold if page and pane had both collapsed, so the page must take
    // more than half of the height, over 200 for a window of 400.
    EXPECT_GT(page.get_allocated_height(), height / 2);
  }
}

TEST_F(MainWindowTest, AHandlerThatFailsWhileTheLoopRunsIsReportedAndTheLoopGoesOn) {
  MainWindowUnderTest form;
  form.Show();
  form.Window().present();
  PumpUntil([&] { return form.Window().is_active(); }, 3000);
  ErrorBoxWatcher watcher;

  // A component event handler (the page control's page switch).
  bool failed_once = false;
  // The handler throws only on the first switch, so the later click on another tab, with the
  // handler still connected, shows that switching works again.
  auto connection = form.Tabs().signal_switch_page().connect([&](Gtk::Widget*, guint) {
    if (!failed_once) {
      failed_once = true;
      throw std::runtime_error("Switching failed");
    }
  });
  auto [x, y] = TabCentre(form, 3);
  x11.Click(1, x, y);
  ASSERT_TRUE(PumpUntil([&] { return watcher.Seen().size() == 1; }, 5000));
  EXPECT_EQ(watcher.Seen()[0].caption, "Verbolo英语聊天室 3.0 Beta 2");
  // The exception's text has no full stop; the report adds one. The second report further down
  // checks the same for a Chinese text.
  EXPECT_EQ(watcher.Seen()[0].text, "Switching failed.");
  EXPECT_TRUE(watcher.Seen()[0].has_error_icon);
  EXPECT_EQ(watcher.Seen()[0].buttons, 1);
  EXPECT_TRUE(watcher.Seen()[0].other_windows_disabled);
  PumpFor(200);
  EXPECT_TRUE(form.Window().get_sensitive()) << "the window is usable again after the report";
  std::tie(x, y) = TabCentre(form, 5);
  x11.Click(1, x, y);
  EXPECT_TRUE(PumpUntil([&] { return form.Tabs().get_current_page() == 5; }, 3000));
  // The handler refers to failed_once, which is destroyed before form because it was declared
  // later. Disconnecting keeps a page switch during the window's destruction from reaching a dead
  // variable.
  connection.disconnect();

  // An application-wide message handler: the message it failed on is dropped.
  auto* failing = new TApplicationEvents(Form1);
  int key_downs = 0;
  // Only key-down messages raise the counter, since the second condition is evaluated only when
  // the first holds. The first of them throws, and all later ones pass untouched.
  failing->OnMessage = [&](tagMSG& Msg, bool&) {
    if (Msg.message == message_numbers::WM_KEYDOWN && ++key_downs == 1) {
      throw std::runtime_error("无法处理按键");
    }
  };
  form.Tabs().grab_focus();
  x11.Key("ctrl+Tab");
  ASSERT_TRUE(PumpUntil([&] { return watcher.Seen().size() == 2; }, 5000));
  EXPECT_EQ(watcher.Seen()[1].text, "无法处理按键.");
  PumpFor(300);
  // The next messages are handled as usual.
  form.Window().present();
  PumpUntil([&] { return form.Window().is_active(); }, 3000);
  form.Tabs().grab_focus();
  // The failed key press may or may not have left a page switch behind, so the starting page is
  // read afresh here instead of being assumed.
  const int now = form.Tabs().get_current_page();
  x11.Key("ctrl+Tab");
  // The remainder covers the wrap: from index 8, the last of nine pages, the next is 0. The 9 is
  // written out, so it has to follow the page table if rows are added.
  EXPECT_TRUE(PumpUntil([&] { return form.Tabs().get_current_page() == (now + 1) % 9; }, 3000));
  EXPECT_EQ(watcher.Seen().size(), 2u);
  // The object goes while form, its owner, and key_downs, which its handler refers to, both still
  // exist; no message during the window's destruction can then reach the handler.
  delete failing;
}

}  // namespace
