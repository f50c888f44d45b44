// The Win32 application object in the test's own process, under Wine on a display: the loop's
// pass (the hook sees each queued message first; what it handles is dropped, the rest is
// dispatched; an error in the hook is reported and the loop goes on), the default error report
// (captioned with the title, stop icon, owned by the application window, the other windows
// disabled meanwhile, the focus back afterwards), and the apartment rule: a thread that is in
// another apartment already starts without a report and is left in it at the end.
#include <gtest/gtest.h>

#include <objbase.h>

#include <vector>

#include "platform/application.h"
#include "platform/common/application_events.h"
#include "platform/common/exceptions.h"
#include "platform/form.h"
#include "platform/page_control.h"
#include "tests/win32/support/error_box_watch.h"
#include "tests/win32/support/window_probe.h"

namespace {
using namespace verbolo::win32_test;

constexpr char kTitle[] = "Verbolo英语聊天室 3.0 Beta 2";

constexpr verbolo::FormProperties kTestFormProperties{
    .Left = 100, .Top = 100, .Width = 400, .Height = 300, .Caption = "Test form",
    .HasMinimizeButton = true, .HasMaximizeButton = false, .HasSystemMenu = true,
    .Sizeable = true, .Color = {192, 220, 192}, .FontName = "MS Sans Serif", .FontHeight = -11,
    .PixelsPerInch = 96, .TextHeight = 13};

// A form with a page control of two pages, the main form of the test's application.
class TTestForm : public TForm {
 public:
  explicit TTestForm(TComponent* Owner) : TForm(Owner, "TestForm", kTestFormProperties) {
    pages = new TPageControl(this, this);
    for (const char* caption : {"one", "two"}) {
      auto* page = new TTabSheet(this, pages);
      page->SetCaption(caption);
    }
  }
  TPageControl* pages;
};

TTestForm* TestForm = nullptr;
// What Initialize left the thread in: the test entered the multithreaded apartment first.
HRESULT apartment_before_initialize = E_FAIL;
std::vector<SeenErrorBox> boxes_during_initialize;

class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    apartment_before_initialize = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    {
      ErrorBoxWatch watch;
      Application->Initialize();
      boxes_during_initialize = watch.Seen();
    }
    Application->SetTitle(kTitle);
    Application->CreateForm(TestForm);
    TestForm->Show();
  }
  void TearDown() override {
    Application->ShutDown();
    // The application left no apartment it did not enter: the thread is still in the one the
    // test entered, so entering it again only counts once more.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
    CoUninitialize();
    CoUninitialize();
  }
};
const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

HWND FormWindow() { return static_cast<HWND>(TestForm->Handle()); }

LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
std::vector<UINT> dispatched;

LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_APP) dispatched.push_back(message);
  return DefWindowProcW(window, message, wParam, lParam);
}

// A window of the test's own, to which the loop dispatches.
HWND RecordingWindow() {
  static HWND window = [] {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = &RecordingProcedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"VerboloTestRecorder";
    RegisterClassW(&window_class);
    return CreateWindowExW(0, L"VerboloTestRecorder", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
  }();
  return window;
}

TEST(ApartmentRule, AThreadInAnotherApartmentStartsWithoutAReport) {
  ASSERT_EQ(apartment_before_initialize, S_OK);
  EXPECT_TRUE(Application->Initialized());
  EXPECT_TRUE(boxes_during_initialize.empty()) << boxes_during_initialize.front().text;
}

TEST(MessageLoop, TheHookSeesEachMessageFirstAndWhatItHandlesIsDropped) {
  HWND window = RecordingWindow();
  dispatched.clear();
  std::vector<tagMSG> seen;
  TApplicationEvents hook(nullptr);
  hook.OnMessage = [&](tagMSG& Msg, bool& Handled) {
    if (Msg.message < WM_APP) return;
    seen.push_back(Msg);
    if (Msg.message == WM_APP + 1) Handled = true;
  };
  PostMessageW(window, WM_APP + 1, 11, 12);
  PostMessageW(window, WM_APP + 2, 21, 22);
  PostThreadMessageW(GetCurrentThreadId(), WM_APP + 3, 31, 32);
  Application->ProcessMessagesUntil([&] { return seen.size() == 3; });

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].message, WM_APP + 1u);
  EXPECT_EQ(seen[0].hwnd, window);
  EXPECT_EQ(seen[0].wParam, 11u);
  EXPECT_EQ(seen[0].lParam, 12);
  EXPECT_EQ(seen[1].message, WM_APP + 2u);
  EXPECT_EQ(seen[2].message, WM_APP + 3u);
  EXPECT_EQ(seen[2].hwnd, nullptr) << "a thread message has no target window";
  // The handled message never reached the window; the other did.
  EXPECT_EQ(dispatched, std::vector<UINT>{WM_APP + 2});
}

TEST(MessageLoop, AnErrorInTheHookIsReportedAndTheLoopGoesOn) {
  HWND window = RecordingWindow();
  dispatched.clear();
  TApplicationEvents hook(nullptr);
  hook.OnMessage = [](tagMSG& Msg, bool&) {
    if (Msg.message == WM_APP + 5) throw Exception("The hook failed");
  };
  ErrorBoxWatch watch;
  PostMessageW(window, WM_APP + 5, 0, 0);
  PostMessageW(window, WM_APP + 6, 0, 0);
  Application->ProcessMessagesUntil([&] { return !dispatched.empty(); });
  ASSERT_EQ(watch.Seen().size(), 1u);
  EXPECT_EQ(watch.Seen()[0].text, "The hook failed.");
  // The message whose handling failed is neither dispatched nor retried.
  EXPECT_EQ(dispatched, std::vector<UINT>{WM_APP + 6});
}

TEST(DefaultErrorReport, IsAStopBoxCaptionedWithTheTitleThatDisablesTheFormMeanwhile) {
  HWND form = FormWindow();
  ASSERT_TRUE(SetForegroundWindow(form) || GetForegroundWindow() == form);
  HWND tabs = static_cast<HWND>(TestForm->pages->Handle());
  SetFocus(tabs);
  ASSERT_EQ(GetFocus(), tabs);

  struct Case {
    const char* message;
    const char* shown;
  };
  // A full stop is added after a letter or a Chinese character, not after "!" (the rule's
  // other cases are the common layer's tests).
  const Case cases[] = {{"Cannot open the page", "Cannot open the page."},
                        {"页面无法打开", "页面无法打开."},
                        {"Stop!", "Stop!"}};
  for (const Case& c : cases) {
    ErrorBoxWatch watch(form);
    Application->HandleException(Application, Exception(c.message));
    ASSERT_EQ(watch.Seen().size(), 1u) << c.message;
    const SeenErrorBox& box = watch.Seen()[0];
    EXPECT_EQ(box.text, c.shown);
    EXPECT_EQ(box.caption, kTitle);
    EXPECT_TRUE(box.shows_stop_icon);
    EXPECT_EQ(box.owner, GetWindow(form, GW_OWNER)) << "owned by the application window";
    EXPECT_FALSE(box.watched_window_enabled) << "the form is disabled while the box is up";
    EXPECT_TRUE(IsWindowEnabled(form));
    EXPECT_EQ(GetActiveWindow(), form);
    EXPECT_EQ(GetFocus(), tabs) << "the focus is back where it was";
  }
}

}  // namespace
