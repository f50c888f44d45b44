// The context-click filter on the live main window in the test's own process, under Wine:
// real right clicks through the system's input queue reach the loop for the browser control's
// own windows, and the filter, with the system's IsChild against the first pane's window,
// marks those inside the first pane handled and lets every other pass. A right click anywhere
// before page 1 was ever shown gives the first pane its window, hidden.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "platform/application.h"
#include "platform/common/application_events.h"
#include "tests/win32/support/keyboard_input.h"
#include "tests/win32/support/mouse_input.h"
#include "tests/win32/support/window_probe.h"
#include "ui/main_window/form1.h"

namespace {
using namespace verbolo::win32_test;

struct RightButtonMessage {
  UINT message;
  HWND target;
  bool handled;  // as the filter left it
};

// What the filter decided: a component made before Form1 is offered each message after the
// form's own ApplicationEvents1, with the same Handled flag.
std::vector<RightButtonMessage> decided;
TApplicationEvents* observer = nullptr;

class MainWindowEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Application->Initialize();
    Application->SetTitle("Verbolo");
    observer = new TApplicationEvents(nullptr);
    observer->OnMessage = [](tagMSG& Msg, bool& Handled) {
      if (Msg.message == WM_RBUTTONDOWN || Msg.message == WM_RBUTTONUP ||
          Msg.message == WM_RBUTTONDBLCLK) {
        decided.push_back({Msg.message, static_cast<HWND>(Msg.hwnd), Handled});
      }
    };
    Application->CreateForm(Form1);
    Form1->Show();
  }
  void TearDown() override {
    Application->ShutDown();
    delete observer;
  }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment);

HWND Window(TWinControl* control) { return static_cast<HWND>(control->Handle()); }

// Clicks and runs the loop until the press and the release (and, for a double click, the
// second pair) have passed the filter.
std::vector<RightButtonMessage> RightClick(HWND window, bool double_click = false) {
  decided.clear();
  const std::size_t expected = double_click ? 4 : 2;
  RightClickInside(window, double_click);
  const DWORD start = GetTickCount();
  Application->ProcessMessagesUntil(
      [&] { return decided.size() >= expected || GetTickCount() - start > 10000; });
  return decided;
}

TEST(ContextClickFilter, ARightClickOnPage2FirstGivesTheFirstPaneItsWindowHidden) {
  ASSERT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet2);
  ASSERT_FALSE(Form1->WebBrowser1->HandleAllocated());
  const std::vector<RightButtonMessage> messages = RightClick(Window(Form1->WebBrowser2));
  ASSERT_EQ(messages.size(), 2u);
  for (const RightButtonMessage& m : messages) EXPECT_FALSE(m.handled) << m.message;
  ASSERT_TRUE(Form1->WebBrowser1->HandleAllocated());
  EXPECT_FALSE(IsWindowVisible(Window(Form1->WebBrowser1)));
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet2);
}

TEST(ContextClickFilter, DropsRightClicksInsideTheFirstPaneAndPassesTheSecondPanes) {
  Form1->PageControl1->SetActivePage(Form1->TabSheet1);
  HWND first = Window(Form1->WebBrowser1);
  ASSERT_TRUE(IsWindowVisible(first));
  const std::vector<RightButtonMessage> inside = RightClick(first, /*double_click=*/true);
  ASSERT_EQ(inside.size(), 4u);
  EXPECT_EQ(inside[0].message, static_cast<UINT>(WM_RBUTTONDOWN));
  EXPECT_EQ(inside[1].message, static_cast<UINT>(WM_RBUTTONUP));
  for (const RightButtonMessage& m : inside) {
    // The clicks arrive for the control's own window inside the pane's window.
    EXPECT_TRUE(IsChild(first, m.target)) << Utf8(ClassOf(m.target));
    EXPECT_TRUE(m.handled) << m.message;
  }

  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  HWND second = Window(Form1->WebBrowser2);
  const std::vector<RightButtonMessage> other = RightClick(second);
  ASSERT_EQ(other.size(), 2u);
  for (const RightButtonMessage& m : other) {
    EXPECT_TRUE(IsChild(second, m.target));
    EXPECT_FALSE(m.handled) << m.message;
  }
}

TEST(ContextClickFilter, PassesRightClicksOnTheTabRow) {
  HWND tabs = Window(Form1->PageControl1);
  RECT row{};
  // The first tab's place, in the tab control's own coordinates.
  SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&row), 2);
  decided.clear();
  SetCursorPos((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  INPUT inputs[2]{};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
  SendInput(2, inputs, sizeof(INPUT));
  const DWORD start = GetTickCount();
  Application->ProcessMessagesUntil(
      [&] { return decided.size() >= 2 || GetTickCount() - start > 10000; });
  ASSERT_EQ(decided.size(), 2u);
  for (const RightButtonMessage& m : decided) {
    EXPECT_EQ(m.target, tabs);
    EXPECT_FALSE(m.handled);
  }
}

}  // namespace
