// The skin on what a skinned window holds and on the boxes the system makes, under Wine on a
// virtual display: a message box skinned as it is activated (frame with only a close button,
// no icon, the form colour, buttons from ButtonImage, close giving Cancel), push buttons in
// their three states under real input, a group box, and a tab control's tabs, bar and frame.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/common/skin/skin_cells.h"
#include "platform/common/skin/tab_control_layout.h"
#include "platform/win32/skin/dialog_skin.h"
#include "platform/win32/skin/skinned_controls.h"
#include "platform/win32/skin/skinned_frame.h"
#include "platform/win32/skin/skinned_tab_control.h"
#include "tests/win32/skin_test_support.h"

namespace {

namespace vs = verbolo::skin;
namespace ws = verbolo::win32::skin;
using skin_test::Look;
using skin_test::Pump;
using skin_test::Screenshot;
using skin_test::TestWindow;

constexpr uint32_t kFormColor = 0xF1F1F1;
constexpr uint32_t kControlBorder = 0x686868;

// A pixel of an image's cell as it shows on the form colour.
uint32_t OnForm(std::string_view entry, int cell, int x, int y) {
  const uint32_t argb = Look().Data().Image(entry).Cell(cell).Pixel(x, y);
  return (argb >> 24) == 0 ? kFormColor : (argb & 0xFFFFFF);
}

// Whether the corner of a part, kept at its size when the image is stretched, shows the cell.
::testing::AssertionResult CornerShows(const Screenshot& shot, const RECT& part,
                                       std::string_view entry, int cell, int size) {
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint32_t want = OnForm(entry, cell, x, y);
      const uint32_t got = shot.At(part.left + x, part.top + y);
      if (want != got) {
        return ::testing::AssertionFailure()
               << entry << " cell " << cell << " differs at " << x << "," << y << ": " << std::hex
               << got << " instead of " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// What the message box showed while it was open.
struct BoxRecord {
  bool seen = false;
  bool framed = false;
  ws::FrameGeometry geometry{};
  bool left_end_ok = true, close_ok = true;
  uint32_t ground = 0;
  bool button_corner_ok = false;
  std::string button_failure;
  LRESULT close_hit = 0;
  DWORD system_menu_style = 1;
};
BoxRecord* g_box = nullptr;
constexpr wchar_t kBoxCaption[] = L"Verbolo error";

void CALLBACK InspectBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = FindWindowW(ws::kDialogClass, kBoxCaption);
  if (!box || !IsWindowVisible(box)) return;
  KillTimer(nullptr, timer);
  Pump(200);
  BoxRecord& r = *g_box;
  r.seen = true;
  r.framed = ws::HasSkinnedFrame(box);
  if (!r.framed) {
    SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  r.geometry = ws::SkinnedFrameGeometry(box);
  r.system_menu_style = GetWindowLongW(box, GWL_STYLE) & WS_SYSMENU;
  RECT outer{};
  GetWindowRect(box, &outer);
  const Screenshot shot(outer);
  shot.Save("skin_message_box.bmp");
  const verbolo::SkinImage& left = Look().Data().Image("TitleBarLeftImage");
  for (int y = 5; y < 23; ++y) {
    for (int x = 0; x < 5; ++x) {
      if (shot.At(x, y) != (left.Pixel(x, y) & 0xFFFFFF)) r.left_end_ok = false;
    }
  }
  const RECT& c = r.geometry.close_button;
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 17; ++x) {
      if (shot.At(c.left + x, c.top + y) !=
          (Look().Data().Image("TitleBarButtonImage").Cell(16).Pixel(x, y) & 0xFFFFFF)) {
        r.close_ok = false;
      }
    }
  }
  r.ground = shot.At(r.geometry.client.left + 1, r.geometry.client.bottom - 2);
  HWND ok = GetDlgItem(box, IDOK);
  RECT button{};
  GetWindowRect(ok, &button);
  OffsetRect(&button, -outer.left, -outer.top);
  const auto corner = CornerShows(shot, button, "ButtonImage", 1, 4);
  r.button_corner_ok = corner;
  if (!corner) r.button_failure = corner.message();
  const POINT close{outer.left + (c.left + c.right) / 2, outer.top + (c.top + c.bottom) / 2};
  r.close_hit = SendMessageW(box, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y));
  // A real click on the close button; the box's own loop handles it.
  SetCursorPos(close.x, close.y);
  INPUT click[2]{};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, click, sizeof(INPUT));
}

// Each box is owned by a window of the test's. The skin's hook stands, as the switches of the
// test's first box say, from that box to the test's end; a box shown with ShowInspected is read
// by InspectBox from inside its own loop.
class SkinnedDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ShowWindow(owner_.Handle(), SW_SHOW);
    Pump();
  }
  int ShowInspected(const wchar_t* text, UINT type, BoxRecord& record,
                    vs::SkinSwitches switches = {.disabled_tag = 9999}) {
    if (!hook_) {
      hook_.emplace(Look(), [switches](HWND w) { return ws::DialogFrameFor(w, switches); });
    }
    g_box = &record;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, InspectBox);
    const int answer = Show(text, type);
    KillTimer(nullptr, timer);
    g_box = nullptr;
    return answer;
  }
  int Show(const wchar_t* text, UINT type) {
    return MessageBoxW(owner_.Handle(), text, kBoxCaption, type);
  }

 private:
  TestWindow owner_{L"owner", {300, 200}, WS_OVERLAPPEDWINDOW, RGB(0, 0, 200)};
  std::optional<ws::WindowSkinHook> hook_;
};

TEST_F(SkinnedDialogs, MessageBoxGetsTheSkinAsItIsActivatedAndItsCloseIsCancel) {
  BoxRecord record;
  const int answer = ShowInspected(L"Access violation at address 00401000.", MB_OKCANCEL, record);
  ASSERT_TRUE(record.seen);
  ASSERT_TRUE(record.framed);
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(record.system_menu_style, 0u);
  EXPECT_FALSE(record.geometry.shows_icon);
  EXPECT_EQ(record.geometry.minimize_button.right - record.geometry.minimize_button.left, 0);
  EXPECT_EQ(record.geometry.maximize_button.right - record.geometry.maximize_button.left, 0);
  EXPECT_EQ(record.geometry.close_button.right, record.geometry.title_bar.right - 5);
  EXPECT_TRUE(record.left_end_ok);
  EXPECT_TRUE(record.close_ok);
  EXPECT_EQ(record.ground, kFormColor);
  EXPECT_TRUE(record.button_corner_ok) << record.button_failure;
  EXPECT_EQ(record.close_hit, HTCLOSE);
}

// Ends a box that its close button did not end, so that a failing test does not hang.
bool g_forced = false;
void CALLBACK ForceBoxClosed(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (HWND box = FindWindowW(ws::kDialogClass, kBoxCaption)) {
    g_forced = true;
    EndDialog(box, 0);
  }
}

void CALLBACK PressEscape(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  INPUT key[2]{};
  key[0].type = key[1].type = INPUT_KEYBOARD;
  key[0].ki.wVk = key[1].ki.wVk = VK_ESCAPE;
  key[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, key, sizeof(INPUT));
}

TEST_F(SkinnedDialogs, BoxWithOnlyOkClosesFromItsCloseButtonAsFromEscape) {
  BoxRecord record;
  g_forced = false;
  const UINT_PTR watchdog = SetTimer(nullptr, 0, 4000, ForceBoxClosed);
  // The default error report's kind of box: one OK button.
  const int answer = ShowInspected(L"Abnormal program termination.", MB_OK, record);
  KillTimer(nullptr, watchdog);
  ASSERT_TRUE(record.framed);
  EXPECT_FALSE(g_forced) << "the close button did not end the box";
  // Close is the box's Cancel: the answer Escape gives.
  const UINT_PTR escape = SetTimer(nullptr, 0, 300, PressEscape);
  const int cancelled = Show(L"Abnormal program termination.", MB_OK);
  KillTimer(nullptr, escape);
  EXPECT_EQ(answer, cancelled);
  EXPECT_EQ(record.ground, kFormColor);
  EXPECT_TRUE(record.button_corner_ok) << record.button_failure;
}

TEST_F(SkinnedDialogs, NoBoxIsSkinnedWhileTheSwitchesSayNot) {
  BoxRecord record;
  ShowInspected(L"plain", MB_OKCANCEL, record, {.skin_dialogs = false, .disabled_tag = 9999});
  ASSERT_TRUE(record.seen);
  EXPECT_FALSE(record.framed);
}

class SkinnedControls : public ::testing::Test {
 protected:
  void SetUp() override {
    skin_test::Input().MoveTo({1270, 1010}).Play();
    INITCOMMONCONTROLSEX init{sizeof init, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    window_ = std::make_unique<TestWindow>(
        L"controls", SIZE{600, 420}, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, RGB(241, 241, 241));
  }
  HWND Child(const wchar_t* kind, const wchar_t* text, DWORD style, RECT r) {
    HWND child = CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, window_->Handle(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    return child;
  }
  void Show() {
    ShowWindow(window_->Handle(), SW_SHOW);
    SetForegroundWindow(window_->Handle());
    Pump(300);
  }
  Screenshot ShotOf(HWND control) const {
    RECT r{};
    GetWindowRect(control, &r);
    return Screenshot(r);
  }
  std::unique_ptr<TestWindow> window_;
};

TEST_F(SkinnedControls, PushButtonShowsTheNormalHotAndPressedCells) {
  HWND button = Child(L"BUTTON", L"OK", BS_PUSHBUTTON, {40, 40, 140, 63});
  ws::SkinPushButton(button, Look());
  Show();
  const RECT all{0, 0, 100, 23};
  EXPECT_TRUE(CornerShows(ShotOf(button), all, "ButtonImage", 1, 4));
  RECT screen{};
  GetWindowRect(button, &screen);
  skin_test::Input().MoveTo({screen.left + 50, screen.top + 11}).Play();
  Pump();
  EXPECT_TRUE(CornerShows(ShotOf(button), all, "ButtonImage", 2, 4));
  skin_test::Input().LeftDown().Play();
  Pump();
  EXPECT_TRUE(CornerShows(ShotOf(button), all, "ButtonImage", 3, 4));
  skin_test::Input().LeftUp().MoveTo({1270, 1010}).Play();
  Pump();
  EXPECT_TRUE(CornerShows(ShotOf(button), all, "ButtonImage", 1, 4));
  EXPECT_THROW(ws::SkinPushButton(Child(L"BUTTON", L"x", BS_GROUPBOX, {0, 0, 10, 10}), Look()),
               std::runtime_error);
}

TEST_F(SkinnedControls, GroupBoxIsFramedThroughTheMiddleOfItsCaption) {
  HWND box = Child(L"BUTTON", L"Group caption", BS_GROUPBOX, {30, 30, 330, 230});
  ws::SkinGroupBox(box, Look());
  Show();
  const ws::GroupBoxGeometry g = ws::GroupBoxLayout(box, Look());
  const Screenshot shot = ShotOf(box);
  shot.Save("skin_group_box.bmp");
  const int top = g.frame.top;
  EXPECT_GT(top, 2);
  EXPECT_EQ(shot.At(0, 100), kControlBorder);
  EXPECT_EQ(shot.At(299, 100), kControlBorder);
  EXPECT_EQ(shot.At(150, 199), kControlBorder);
  EXPECT_EQ(shot.At(4, top), kControlBorder);
  EXPECT_EQ(shot.At(g.caption.right + 10, top), kControlBorder);
  EXPECT_EQ(g.caption.left, 8);
  // The caption breaks the top line: none of the line's colour along it there.
  for (int x = g.caption.left; x < g.caption.right; ++x)
    EXPECT_NE(shot.At(x, top), kControlBorder) << x;
  EXPECT_EQ(shot.At(150, 100), kFormColor);
  EXPECT_EQ(shot.At(2, 1), kFormColor);
}

TEST_F(SkinnedControls, TabControlDrawsTabsBarAndPageFrameFromTheSkin) {
  HWND tabs = Child(WC_TABCONTROLW, L"", WS_CLIPSIBLINGS, {10, 10, 510, 310});
  const wchar_t* captions[] = {L"Dictionary", L"词典", L"About"};
  for (int i = 0; i < 3; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(captions[i]);
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  ws::SkinTabControl(tabs, Look());
  TabCtrl_SetCurSel(tabs, 1);
  Show();
  const Screenshot shot = ShotOf(tabs);
  shot.Save("skin_tab_control.bmp");
  const int tab_height = Look().Data().Image("TabControlTabImage").height;
  for (int i = 0; i < 3; ++i) {
    RECT r{};
    ASSERT_TRUE(TabCtrl_GetItemRect(tabs, i, &r));
    EXPECT_EQ(r.bottom - r.top, tab_height);
    // Both kept ends, all rows.
    for (int y = 0; y < tab_height; ++y) {
      for (int x = 0; x < 6; ++x) {
        const int cell = vs::TabCell(i == 1);
        ASSERT_EQ(shot.At(r.left + x, r.top + y), OnForm("TabControlTabImage", cell, x, y))
            << "tab " << i << " at " << x << "," << y;
        ASSERT_EQ(shot.At(r.right - 6 + x, r.top + y),
                  OnForm("TabControlTabImage", cell, 12 + x, y))
            << "tab " << i << " at " << x << "," << y;
      }
    }
  }
  const ws::TabControlGeometry g = ws::TabControlLayout(tabs, Look());
  EXPECT_EQ(g.bar.bottom - g.bar.top, vs::kTabBarDepth);
  EXPECT_EQ(g.bar.bottom, g.page_frame.top);
  // The bar, stretched along: each of its rows is the image's row (one colour across, or a
  // column of the image at the least).
  const verbolo::SkinImage& bar = Look().Data().Image("TabControlBarImage");
  for (int y = 0; y < vs::kTabBarDepth; ++y) {
    bool found = false;
    for (int x = 0; x < bar.width && !found; ++x)
      found = shot.At(250, g.bar.top + y) == (bar.Pixel(x, y) & 0xFFFFFF);
    EXPECT_TRUE(found) << "bar row " << y;
  }
  EXPECT_EQ(shot.At(0, g.page_frame.top + 50), kControlBorder);
  EXPECT_EQ(shot.At(499, g.page_frame.top + 50), kControlBorder);
  EXPECT_EQ(shot.At(250, g.page_frame.top), kControlBorder);
  EXPECT_EQ(shot.At(250, 299), kControlBorder);
  EXPECT_EQ(shot.At(250, g.page_frame.top + 50), kFormColor);
  // Pages put where the control says fit inside the frame.
  RECT area{10, 10, 510, 310};
  TabCtrl_AdjustRect(tabs, FALSE, &area);
  EXPECT_EQ(area.left, 10 + g.page.left);
  EXPECT_EQ(area.top, 10 + g.page.top);
  EXPECT_EQ(area.right, 10 + g.page.right);
  EXPECT_EQ(area.bottom, 10 + g.page.bottom);
  // A click on a tab still selects it.
  RECT third{};
  TabCtrl_GetItemRect(tabs, 2, &third);
  RECT screen{};
  GetWindowRect(tabs, &screen);
  skin_test::Input()
      .MoveTo({screen.left + (third.left + third.right) / 2, screen.top + 8})
      .LeftClick()
      .Play();
  Pump();
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), 2);
  RECT r{};
  TabCtrl_GetItemRect(tabs, 2, &r);
  // (the focus mark, 2 pixels in, is left out)
  EXPECT_TRUE(CornerShows(ShotOf(tabs), r, "TabControlTabImage", 1, 2));
}

TEST_F(SkinnedControls, GdiObjectCountStaysFlatOverAThousandRepaints) {
  HWND tabs = Child(WC_TABCONTROLW, L"", WS_CLIPSIBLINGS, {10, 10, 510, 200});
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(L"Page");
  SendMessageW(tabs, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  ws::SkinTabControl(tabs, Look());
  HWND button = Child(L"BUTTON", L"OK", BS_PUSHBUTTON, {40, 250, 140, 273});
  ws::SkinPushButton(button, Look());
  HWND box = Child(L"BUTTON", L"Group", BS_GROUPBOX, {200, 230, 500, 400});
  ws::SkinGroupBox(box, Look());
  Show();
  auto repaint = [&](int count) {
    for (int i = 0; i < count; ++i) {
      for (HWND w : {tabs, button, box})
        RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    Pump(50);
  };
  repaint(10);
  const DWORD before = skin_test::GdiObjectCount();
  ASSERT_GT(before, 0u) << "the count of GDI objects reads nothing";
  repaint(1000);
  EXPECT_EQ(skin_test::GdiObjectCount(), before);
}

}  // namespace
