// What happens when a pane's browser control fails during start-up: one error report before
// the window shows, the panes before the failing one loading and those after it left empty,
// and the window opening and working all the same. The failures are injected through the
// browser control's test seam, since a real engine cannot be made to fail on demand.
#include <gtest/gtest.h>

#include <set>

#include "platform/browser_control_faults.h"
#include "platform/common/error_text.h"
#include "tests/support/gui_session.h"
#include "tests/support/test_environment.h"
#include "ui/main_window/page_table.h"
#include "ui/panes/pane_table.h"

namespace {

// Each test constructs the main window and checks how its panes' browser controls respond to a
// failure. Where a failure is injected, the fault callbacks and the error box watcher must be in
// place before the window is constructed, because the panes are navigated and the report raised
// during construction. The tests then compare the boxes seen with the addresses that reached the
// loopback server, which is shared and so cleared before each test. Teardown installs an empty
// fault set so that no callback carries over into the next test.
class StartUpFailureTest : public testing::Test {
 protected:
  void SetUp() override {
    StartApplication();
    web().Clear();
  }
  void TearDown() override { verbolo::InstallBrowserControlFaultsForTesting({}); }
  static LoopbackWebServer& web() { return TestEnvironment::Get().Web(); }
  // Going through a set drops order and repeats, so a page asked for twice counts once.
  static std::set<std::string> Requested() {
    const auto uris = web().RequestedUris();
    return {uris.begin(), uris.end()};
  }
};

struct FailingRow {
  // Counts from 1 like the table's order field, hence the minus one when it indexes kPaneTable.
  int row;
  const char* description;
  const char* report_text;
};

class NavigateFailureTest : public StartUpFailureTest,
                            public testing::WithParamInterface<FailingRow> {};

TEST_P(NavigateFailureTest, ReportsOnceLoadsTheRowsBeforeAndOpensTheWindow) {
  const FailingRow failing = GetParam();
  const std::string failing_pane = std::string(verbolo::kPaneTable[failing.row - 1].pane);
  verbolo::BrowserControlFaults faults;
  // Returning nullopt lets a pane's navigation go ahead; only the chosen pane gets the failure.
  faults.navigate = [&](std::string_view pane,
                        std::string_view) -> std::optional<verbolo::NavigateFailure> {
    if (pane != failing_pane) return std::nullopt;
    return verbolo::NavigateFailure{static_cast<HRESULT>(0x800C0005), failing.description};
  };
  verbolo::InstallBrowserControlFaultsForTesting(faults);

  ErrorBoxWatcher watcher;
  MainWindowUnderTest form;
  // Fatal on a mismatch, because the next line indexes the first box.
  ASSERT_EQ(watcher.Seen().size(), 1u) << "one report, during construction";
  const SeenErrorBox& box = watcher.Seen()[0];
  EXPECT_EQ(box.caption, "Verbolo英语聊天室 3.0 Beta 2");
  EXPECT_EQ(box.text, failing.report_text);
  EXPECT_FALSE(box.main_window_was_visible) << "the report comes before the window";
  EXPECT_TRUE(box.has_error_icon);
  EXPECT_EQ(box.buttons, 1);

  std::set<std::string> before, after;
  // The failing row is not in the first set: with row 4 failing, only rows 1 to 3 are expected at
  // the server.
  for (const verbolo::PaneRow& row : verbolo::kPaneTable) {
    (row.order < failing.row ? before : after).insert(verbolo::PaneAddressText(row));
  }
  form.Show();
  // With row 1 failing nothing is expected, so this returns at once and the fixed wait below does
  // the real checking.
  EXPECT_TRUE(PumpUntil([&] { return Requested().size() >= before.size(); }, 30000));
  PumpFor(1500);  // time enough for any request that should not come
  EXPECT_EQ(Requested(), before);

  // The window works: pages switch, and a later page's pane was never asked.
  const int last = static_cast<int>(verbolo::kPageTable.size()) - 1;
  form.Tabs().set_current_page(last);
  EXPECT_TRUE(PumpUntil([&] { return form.Tabs().get_current_page() == last; }, 2000));
  EXPECT_TRUE(form.Window().get_visible());
  EXPECT_TRUE(form.Window().get_sensitive());
  EXPECT_EQ(watcher.Seen().size(), 1u);
}

// The rows cover how the report text is formed: a description ending in a full stop is kept, one
// without gains it, and an empty one falls back to the error code in hexadecimal.
INSTANTIATE_TEST_SUITE_P(
    Rows, NavigateFailureTest,
    testing::Values(FailingRow{1, "The request was refused.", "The request was refused."},
                    FailingRow{4, "Navigation cancelled", "Navigation cancelled."},
                    FailingRow{8, "", "OLE error 800C0005."}),
    [](const testing::TestParamInfo<FailingRow>& info) {
      return "Row" + std::to_string(info.param.row);
    });

TEST_F(StartUpFailureTest, ASetUpFailureRaisesEOleSysErrorAndTheNextUseTriesAgain) {
  int attempts = 0;
  verbolo::BrowserControlFaults faults;
  faults.set_up = [&](std::string_view pane) -> std::optional<HRESULT> {
    // The counter moves only for WebBrowser1, since the name is tested first. Its first attempt
    // gives 1 > 1, false, so it fails; the second gives 2 > 1 and goes through.
    if (pane != "WebBrowser1" || ++attempts > 1) return std::nullopt;
    return verbolo::result_codes::E_OUTOFMEMORY;
  };
  verbolo::InstallBrowserControlFaultsForTesting(faults);

  ErrorBoxWatcher watcher;
  MainWindowUnderTest form;
  ASSERT_EQ(watcher.Seen().size(), 1u);
  EXPECT_EQ(watcher.Seen()[0].text,
            "Not enough memory resources are available to complete this operation.");
  EXPECT_FALSE(form->WebBrowser1->SetUp()) << "a failed set-up is undone";
  form.Show();
  PumpFor(1500);
  EXPECT_TRUE(Requested().empty()) << "the first pane failed, so no pane was asked";

  // Navigating is enough to repeat the set-up; no separate call is needed.
  EXPECT_NO_THROW(form->WebBrowser1->Navigate(verbolo::PaneAddress(verbolo::kPaneTable[0])));
  EXPECT_TRUE(form->WebBrowser1->SetUp());
  EXPECT_TRUE(PumpUntil([&] { return Requested().count("http://quorril.com/m") == 1; }, 30000));
  EXPECT_GE(attempts, 2) << "the set-up was tried again";
}

TEST_F(StartUpFailureTest, AControlWithoutTheBrowserInterfaceRaisesEIntfCastError) {
  verbolo::BrowserControlFaults faults;
  faults.lacks_interface = [](std::string_view pane) { return pane == "WebBrowser3"; };
  verbolo::InstallBrowserControlFaultsForTesting(faults);

  ErrorBoxWatcher watcher;
  MainWindowUnderTest form;
  ASSERT_EQ(watcher.Seen().size(), 1u);
  EXPECT_EQ(watcher.Seen()[0].text, "Interface not supported.");
  EXPECT_TRUE(form->WebBrowser3->SetUp()) << "the set-up itself stays done";
  // The fault is still installed, so asking again throws again, while the neighbouring pane is
  // unaffected.
  EXPECT_THROW(verbolo::gtk::ViewOf(*form->WebBrowser3), EIntfCastError);
  EXPECT_NO_THROW(verbolo::gtk::ViewOf(*form->WebBrowser2));
}

TEST_F(StartUpFailureTest, AnAddressTheControlCannotTakeRaisesEOleException) {
  MainWindowUnderTest form;
  // No fault is injected here: the addresses themselves are bad, with no scheme, a port above
  // 65535, and nothing at all.
  for (const char16_t* address : {u"no scheme here", u"http://host:99999/", u""}) {
    try {
      form->WebBrowser2->Navigate(address);
      ADD_FAILURE() << "an invalid address was taken";
    } catch (const EOleException& e) {
      EXPECT_EQ(e.ErrorCode(), verbolo::result_codes::E_INVALIDARG);
      // Searching backwards from position 0 makes this a prefix test, leaving the rest of the
      // message free.
      EXPECT_EQ(e.Message().rfind("The address is not valid", 0), 0u) << e.Message();
    }
  }
  // A high surrogate with no low one after it is not valid UTF-16.
  const char16_t unpaired_surrogate[] = {u'h', 0xD800, 0};
  EXPECT_THROW(form->WebBrowser2->Navigate(unpaired_surrogate), EOleException);
}

}  // namespace
