// The context-click filter on the live main window, in-process: which messages it marks
// handled, how it gives the first pane its window on demand (hidden, before page 1 was ever
// shown), and what happens when that fails. Input comes from XTest through the real hook; the
// pages report what reaches them to the test's server.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/browser_control_faults.h"
#include "platform/common/error_text.h"
#include "platform/gtk/message_box.h"
#include "tests/support/gui_session.h"
#include "tests/support/test_environment.h"
#include "ui/panes/pane_table.h"
// Xlib comes last: its macros clash with names in the headers above.
#include <gdk/gdkx.h>

#include "tests/support/x11_client.h"

namespace {

using namespace message_numbers;

std::string AddressOf(std::string_view pane) {
  for (const verbolo::PaneRow& row : verbolo::kPaneTable) {
    if (row.pane == pane) {
      const std::u16string address = verbolo::PaneAddress(row);
      return std::string(address.begin(), address.end());
    }
  }
  throw std::logic_error("no pane " + std::string(pane));
}

LoopbackWebServer& Web() { return TestEnvironment::Get().Web(); }

int CountReports(const std::string& page, const std::string& kind, int button) {
  const auto reports = Web().Reports();
  return static_cast<int>(std::count_if(reports.begin(), reports.end(), [&](const PageReport& r) {
    return r.page == page && r.kind == kind && (button == -2 || r.button == button);
  }));
}

int RightButtonReports(const std::string& page) {
  const auto reports = Web().Reports();
  return static_cast<int>(std::count_if(reports.begin(), reports.end(), [&](const PageReport& r) {
    return r.page == page && r.button == 2;
  }));
}

// The engine's view inside a pane: the widget that mouse events over the page are aimed at.
GtkWidget* ViewIn(TWebBrowser& pane) {
  return gtk_bin_get_child(GTK_BIN(verbolo::gtk::WidgetOf(pane).gobj()));
}

GtkWidget* WidgetIn(const TControl& control) { return verbolo::gtk::WidgetOf(control).gobj(); }

// The middle of a widget, in screen coordinates.
std::pair<int, int> ScreenCentre(GtkWidget* widget) {
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  int x = 0, y = 0;
  gtk_widget_translate_coordinates(widget, top, gtk_widget_get_allocated_width(widget) / 2,
                                   gtk_widget_get_allocated_height(widget) / 2, &x, &y);
  int origin_x = 0, origin_y = 0;
  gdk_window_get_origin(gtk_widget_get_window(top), &origin_x, &origin_y);
  return {origin_x + x, origin_y + y};
}

bool MenuOpen() {
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (window->get_mapped() && window->get_type_hint() == Gdk::WINDOW_TYPE_HINT_POPUP_MENU) {
      return true;
    }
  }
  return false;
}

bool ErrorBoxOpen() {
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (dynamic_cast<verbolo::gtk::MessageBoxDialog*>(window) && window->get_visible()) return true;
  }
  return false;
}

class ContextClickFilterTest : public testing::Test {
 protected:
  void SetUp() override {
    StartApplication();
    Web().Clear();
  }
  void TearDown() override { verbolo::InstallBrowserControlFaultsForTesting({}); }

  // Shows the window and waits until the page of the given pane has loaded.
  static void ShowAndWaitForPage(MainWindowUnderTest& form, const std::string& address) {
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return CountReports(address, "load", -2) > 0; }, 30000))
        << address << " did not load";
  }

  // Closes the engine's context menu (it holds the keyboard while it is up).
  void CloseMenu() {
    ASSERT_TRUE(PumpUntil(MenuOpen, 5000)) << "the engine's context menu did not open";
    x11.Key("Escape");
    ASSERT_TRUE(PumpUntil([] { return !MenuOpen(); }, 5000));
  }

  X11Client x11{TestEnvironment::Get().Display()};
};

TEST_F(ContextClickFilterTest, MarksOnlyRightButtonMessagesAimedInsideTheFirstPane) {
  MainWindowUnderTest form;
  form.Show();
  // A pane's view joins it when the pane gets its window; give the panes named below theirs.
  form->WebBrowser1->Handle();
  form->WebBrowser8->Handle();
  struct Target {
    const char* name;
    GtkWidget* hwnd;
    bool inside_first_pane;
  };
  const Target targets[] = {
      {"the view inside WebBrowser1", ViewIn(*form->WebBrowser1), true},
      {"WebBrowser1 itself", WidgetIn(*form->WebBrowser1), false},
      {"TabSheet1, which holds WebBrowser1", WidgetIn(*form->TabSheet1), false},
      {"the view inside WebBrowser2", ViewIn(*form->WebBrowser2), false},
      {"the view inside WebBrowser8", ViewIn(*form->WebBrowser8), false},
      {"no window", nullptr, false},
      {"the tab row", WidgetIn(*form->PageControl1), false},
  };
  struct Number {
    std::uint32_t message;
    bool right_button;
  };
  const Number numbers[] = {
      {WM_RBUTTONDOWN, true},    {WM_RBUTTONUP, true},    {WM_RBUTTONDBLCLK, true},
      {WM_NCRBUTTONDOWN, false}, {WM_NCRBUTTONUP, false}, {WM_NCRBUTTONDBLCLK, false},
      {WM_CONTEXTMENU, false},   {WM_LBUTTONDOWN, false}, {WM_MBUTTONDOWN, false},
      {WM_MOUSEMOVE, false},     {WM_MOUSEWHEEL, false},  {WM_KEYDOWN, false},
  };
  ASSERT_NE(targets[0].hwnd, nullptr);
  for (const Target& target : targets) {
    for (const Number& number : numbers) {
      SCOPED_TRACE(std::string(target.name) + ", message " + std::to_string(number.message));
      tagMSG msg;
      msg.hwnd = target.hwnd;
      msg.message = number.message;
      msg.wParam = 0x0002;
      msg.lParam = 0x00100010;
      // As the loop calls it: through the application's hook and the dispatcher.
      bool handled = false;
      Application->EventSlots().OnMessage(msg, handled);
      EXPECT_EQ(handled, target.inside_first_pane && number.right_button);
      // A message someone already marked stays marked.
      handled = true;
      Application->EventSlots().OnMessage(msg, handled);
      EXPECT_TRUE(handled);
    }
  }
}

TEST_F(ContextClickFilterTest, RightClickOnPage2BeforePage1WasShownPassesAndHidesPane1Window) {
  MainWindowUnderTest form;
  const std::string second = AddressOf("WebBrowser2");
  ShowAndWaitForPage(form, second);
  ASSERT_EQ(form.Tabs().get_current_page(), 1);
  ASSERT_FALSE(gtk_widget_get_mapped(WidgetIn(*form->TabSheet1))) << "page 1 was never shown";
  ASSERT_FALSE(form->WebBrowser1->HandleAllocated()) << "so the first pane has no window yet";

  const auto [x, y] = ScreenCentre(ViewIn(*form->WebBrowser2));
  x11.Click(3, x, y);
  EXPECT_TRUE(PumpUntil(
      [&] {
        return CountReports(second, "mousedown", 2) == 1 &&
               CountReports(second, "contextmenu", 2) == 1;
      },
      10000))
      << "the right click did not reach page 2's pane";
  CloseMenu();

  // The first pane has its window now, on its page, and nothing of it is on screen.
  EXPECT_TRUE(form->WebBrowser1->HandleAllocated());
  GtkWidget* view = ViewIn(*form->WebBrowser1);
  ASSERT_NE(gtk_widget_get_window(view), nullptr);
  EXPECT_TRUE(gtk_widget_get_realized(WidgetIn(*form->TabSheet1)));
  EXPECT_FALSE(gtk_widget_get_mapped(view));
  EXPECT_FALSE(gtk_widget_get_mapped(WidgetIn(*form->WebBrowser1)));
  EXPECT_FALSE(gtk_widget_get_mapped(WidgetIn(*form->TabSheet1)));
  EXPECT_FALSE(x11.Viewable(gdk_x11_window_get_xid(gtk_widget_get_window(view))));
  EXPECT_EQ(form.Tabs().get_current_page(), 1) << "page 2 stays in front";
}

struct FailureCase {
  const char* name;
  std::optional<verbolo::WindowFailure> window;
  std::optional<HRESULT> set_up;
  const char* report;
};

class PaneWindowFailureTest : public ContextClickFilterTest,
                              public testing::WithParamInterface<FailureCase> {};

TEST_P(PaneWindowFailureTest, DropsTheMessageReportsAndTheNextRightButtonMessageTriesAgain) {
  const FailureCase& failure = GetParam();
  bool failing = true;
  int tries = 0;  // attempts to give the first pane its window (or to set its control up)
  verbolo::BrowserControlFaults faults;
  if (failure.window) {
    faults.window = [&](std::string_view pane) -> std::optional<verbolo::WindowFailure> {
      if (pane != "WebBrowser1") return std::nullopt;
      ++tries;
      return failing ? failure.window : std::nullopt;
    };
  } else {
    faults.set_up = [&](std::string_view pane) -> std::optional<HRESULT> {
      if (pane != "WebBrowser1") return std::nullopt;
      ++tries;
      return failing ? failure.set_up : std::nullopt;
    };
  }
  verbolo::InstallBrowserControlFaultsForTesting(faults);
  ErrorBoxWatcher watcher;
  MainWindowUnderTest form;
  const std::string second = AddressOf("WebBrowser2");
  if (failure.set_up) {
    // The start-up navigation failed at the first pane and opened nothing; pane 2 is given its
    // page here, so that it can report what reaches it.
    ASSERT_EQ(watcher.Seen().size(), 1u);
    EXPECT_EQ(watcher.Seen()[0].text, failure.report);
    form->WebBrowser2->Navigate(verbolo::PaneAddress(verbolo::kPaneTable[1]));
  }
  ShowAndWaitForPage(form, second);
  const std::size_t reports = watcher.Seen().size();
  const int tries_before = tries;

  // Press and release come one at a time, each after the report of the one before has closed.
  const auto [x, y] = ScreenCentre(ViewIn(*form->WebBrowser2));
  x11.MovePointer(x, y);
  for (bool press : {true, false}) {
    SCOPED_TRACE(press ? "press" : "release");
    x11.Button(3, press);
    ASSERT_TRUE(PumpUntil([&] { return watcher.Seen().size() > reports + !press; }, 10000))
        << "no error report";
    const SeenErrorBox& box = watcher.Seen().back();
    EXPECT_EQ(box.caption, "Verbolo英语聊天室 3.0 Beta 2");
    EXPECT_EQ(box.text, failure.report);
    EXPECT_TRUE(box.has_error_icon);
    EXPECT_EQ(box.buttons, 1);
    EXPECT_EQ(tries, tries_before + (press ? 1 : 2)) << "each message tries again";
    ASSERT_TRUE(PumpUntil([] { return !ErrorBoxOpen(); }, 5000));
  }
  failing = false;

  // The loop goes on: a left click reaches page 2, which never saw the dropped press or release.
  x11.Click(1, x, y);
  ASSERT_TRUE(PumpUntil([&] { return CountReports(second, "click", 0) > 0; }, 10000));
  EXPECT_EQ(RightButtonReports(second), 0) << "a dropped message reached the page";

  // With the fault gone, the next right click gives the first pane its window and passes.
  x11.Click(3, x, y);
  EXPECT_TRUE(PumpUntil([&] { return CountReports(second, "mousedown", 2) == 1; }, 10000));
  CloseMenu();
  EXPECT_GT(tries, tries_before + 2);
  EXPECT_TRUE(form->WebBrowser1->HandleAllocated());
  EXPECT_FALSE(gtk_widget_get_mapped(ViewIn(*form->WebBrowser1)));
  EXPECT_EQ(watcher.Seen().size(), reports + 2) << "no report once the window exists";
  EXPECT_TRUE(form.Window().get_sensitive());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PaneWindowFailureTest,
    testing::Values(FailureCase{"ActivationFails", verbolo::WindowFailure::ActivationFails,
                                std::nullopt, "OLE control activation failed."},
                    FailureCase{"NoWindow", verbolo::WindowFailure::NoWindow, std::nullopt,
                                "Could not obtain OLE control window handle."},
                    FailureCase{"SetUpFails", std::nullopt, verbolo::result_codes::E_ACCESSDENIED,
                                "Access is denied."}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
