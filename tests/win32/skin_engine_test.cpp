// The skin engine on the live main window in the test's own process, under Wine on a virtual
// display: the window is framed by the skin before it is first shown and takes the skin's form
// colour, its tab control and group boxes wear their skins and the pages fit the skin's page
// area, the default error report is skinned as it is activated, another top-level window of
// the program gets the plain frame with the caption buttons it has (tool windows and pop-ups
// none), and switching the engine off gives everything the system's look back until it is
// switched on again, a box open meanwhile too.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "platform/application.h"
#include "platform/static_controls.h"
#include "platform/win32/control_peer.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/skin/dialog_skin.h"
#include "platform/win32/skin/skinned_controls.h"
#include "platform/win32/skin/skinned_frame.h"
#include "platform/win32/skin/skinned_tab_control.h"
#include "platform/win32/skin_engine_peer.h"
#include "skin_test_support.h"
#include "tests/win32/support/error_box_watch.h"
#include "tests/win32/support/window_probe.h"
#include "ui/main_window/form1.h"

namespace {
namespace ws = verbolo::win32::skin;
using skin_test::Rgb;
using skin_test::Screenshot;
using verbolo::win32::WindowOf;

// Given in the form that Screenshot::At and skin_test::Rgb return, so both pixels and converted
// COLORREFs compare with it directly.
constexpr uint32_t kSkinFormColor = 0xF1F1F1;

// What the window wore when it was first shown: the skin comes before that.
struct FirstShow {
  // These defaults stand until the hook meets the window's first show, so a hook that never saw it
  // fails the first test at its check of seen.
  bool seen = false;
  bool framed = false;
  COLORREF color = 0;
} first_show;
// WH_CALLWNDPROCRET calls this after the window procedure has handled a message. WM_SHOWWINDOW is
// sent while the window is still about to appear, so the frame and colour read here are those it
// has before it can be seen.
LRESULT CALLBACK WatchFirstShow(int code, WPARAM wparam, LPARAM lparam) {
  const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
  // A non-zero wParam means the window is being shown and not hidden. Form1 is tested before
  // Handle() is called on it because the hook is set before CreateForm runs, and seen keeps later
  // shows from overwriting the first.
  if (code == HC_ACTION && call->message == WM_SHOWWINDOW && call->wParam && Form1 &&
      !first_show.seen && call->hwnd == static_cast<HWND>(Form1->Handle())) {
    first_show = {true, ws::HasSkinnedFrame(call->hwnd), Form1->GetPeer().look.background_color};
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// One main window serves all the tests below, so a test that switches the engine off or moves the
// activation elsewhere has to put it back before it ends.
class MainWindowEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The hook must stand before Initialize and CreateForm, or a show during start-up would be
    // missed. It covers this thread alone and its procedure is in this process, so no module
    // handle is needed.
    const HHOOK watch =
        SetWindowsHookExW(WH_CALLWNDPROCRET, WatchFirstShow, nullptr, GetCurrentThreadId());
    Application->Initialize();
    Application->SetTitle("Verbolo");
    Application->CreateForm(Form1);
    Form1->Show();
    skin_test::Pump(500);
    UnhookWindowsHookEx(watch);
  }
  void TearDown() override { Application->ShutDown(); }
};
// The initialiser runs during static initialisation, in time for the environment to be registered
// before the tests run. GoogleTest takes ownership and deletes the object, so nothing here may.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment);

HWND FormWindow() { return static_cast<HWND>(Form1->Handle()); }
const ws::SkinLook& EngineLook() { return Form1->suiSkinEngine1->GetPeer().Look(); }
HWND GroupBoxWindow(TGroupBox* box) { return WindowOf(*box); }

RECT ScreenRectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// The about page in front, drawn.
void ShowAboutPage() {
  // The page is changed first so that the forced redraw covers it. RDW_UPDATENOW paints before
  // RedrawWindow returns, and the pump lets messages posted meanwhile run before a screenshot is
  // taken.
  Form1->PageControl1->SetActivePage(Form1->TabSheet9);
  RedrawWindow(FormWindow(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  skin_test::Pump(300);
}

TEST(SkinEngine, FramesTheMainWindowBeforeItIsShownWithoutTheSystemMenu) {
  const HWND form = FormWindow();
  ASSERT_TRUE(first_show.seen);
  EXPECT_TRUE(first_show.framed) << "the window was shown before it wore the skin";
  EXPECT_EQ(Rgb(first_show.color), kSkinFormColor) << "it never shows the layout's colour";
  ASSERT_TRUE(ws::HasSkinnedFrame(form));
  EXPECT_EQ(GetWindowLongW(form, GWL_STYLE) & WS_SYSMENU, 0);
  const ws::FrameGeometry g = ws::SkinnedFrameGeometry(form);
  EXPECT_TRUE(g.shows_icon);
  // A button the frame does not have is reported as a rectangle of no width, so equal left and
  // right mean absent and right beyond left means present.
  EXPECT_GT(g.minimize_button.right, g.minimize_button.left);
  EXPECT_EQ(g.maximize_button.right, g.maximize_button.left) << "no maximise button";
  EXPECT_GT(g.close_button.right, g.close_button.left);
  EXPECT_FALSE(Form1->Scaled);
  EXPECT_FALSE(Form1->AutoScroll);
}

TEST(SkinEngine, SkinsTheTabControlAndGroupBoxesOnTheSkinsFormColour) {
  const HWND tabs = WindowOf(*Form1->PageControl1);
  ASSERT_TRUE(ws::HasSkinnedTabs(tabs));
  for (TGroupBox* box : {Form1->GroupBox1, Form1->GroupBox2, Form1->GroupBox3}) {
    EXPECT_TRUE(ws::HasSkinnedGroupBox(GroupBoxWindow(box))) << box->Name();
  }
  // Each page stands in the area the skin's frame leaves, not the system tab control's.
  const ws::TabControlGeometry layout = ws::TabControlLayout(tabs, EngineLook());
  for (TTabSheet* page : {Form1->TabSheet2, Form1->TabSheet9}) {
    RECT area = ScreenRectOf(WindowOf(*page));
    // From screen to the tab control's client coordinates, which the layout uses. Passing the RECT
    // as two points converts right and bottom too: with the client area's origin at 100,40, a page
    // at 110,70 to 510,370 becomes 10,30 to 410,330.
    MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&area), 2);
    EXPECT_EQ(area.top, layout.page.top) << page->Name();
    EXPECT_EQ(area.left, layout.page.left) << page->Name();
    EXPECT_EQ(area.right, layout.page.right) << page->Name();
    EXPECT_EQ(area.bottom, layout.page.bottom) << page->Name();
  }

  ShowAboutPage();
  const RECT about = ScreenRectOf(WindowOf(*Form1->TabSheet9));
  const Screenshot page(about);
  page.Save("skin_engine_about_page.bmp");
  // The page's ground is the skin's form colour, never the layout's.
  EXPECT_EQ(page.At(2, 2), kSkinFormColor);
  EXPECT_EQ(page.At(page.Width() - 3, page.Height() - 3), kSkinFormColor);
  // A group box's frame: its left line in the skin's control-border colour.
  const RECT box = ScreenRectOf(GroupBoxWindow(Form1->GroupBox1));
  const ws::GroupBoxGeometry g = ws::GroupBoxLayout(GroupBoxWindow(Form1->GroupBox1), EngineLook());
  // The layout is relative to the group box's window and the screenshot to the page, so the
  // difference of their screen positions is added. With the box 40 below the page's top and a
  // frame from 6 to 86, the row is 40 + 46 = 86.
  const int middle = box.top - about.top + (g.frame.top + g.frame.bottom) / 2;
  EXPECT_EQ(page.At(box.left - about.left + g.frame.left, middle),
            Rgb(EngineLook().Palette().control_border));
  EXPECT_EQ(page.At(box.left - about.left + g.frame.left + 3, middle), kSkinFormColor);

  // The tab bar below the tabs is drawn from the skin's bar image.
  const RECT tab_screen = ScreenRectOf(tabs);
  // The + 1 takes in the page frame's top line as the last row: with page_frame.top at 24 the
  // capture is 25 rows high, and row 24 can be read below.
  const Screenshot row({tab_screen.left, tab_screen.top, tab_screen.right,
                        tab_screen.top + layout.page_frame.top + 1});
  EXPECT_EQ(row.At(layout.page_frame.left + 1, layout.page_frame.top),
            Rgb(EngineLook().Palette().control_border));
  EXPECT_EQ(row.At(0, 0), kSkinFormColor) << "the tab row's ground";
}

TEST(SkinEngine, SkinsTheDefaultErrorReportAsItIsActivated) {
  const HWND form = FormWindow();
  SetForegroundWindow(form);
  // framed and shows_icon start at the values the checks reject, so a callback that never ran or a
  // box without a frame cannot pass.
  struct Seen {
    bool framed = false;
    bool shows_icon = true;
    LONG style = 0;
  } seen;
  {
    verbolo::win32_test::ErrorBoxWatch watch(form, [&seen](HWND box) {
      seen.framed = ws::HasSkinnedFrame(box);
      seen.style = GetWindowLongW(box, GWL_STYLE);
      if (seen.framed) seen.shows_icon = ws::SkinnedFrameGeometry(box).shows_icon;
    });
    Application->HandleException(Application, Exception("Cannot open the page"));
    ASSERT_EQ(watch.Seen().size(), 1u);
  }
  EXPECT_TRUE(seen.framed);
  EXPECT_FALSE(seen.shows_icon) << "a dialog box's title bar shows no icon";
  EXPECT_EQ(seen.style & WS_SYSMENU, 0);
}

// A top-level window of the program's own class, shown and activated as the browser's new
// windows are.
HWND MakeTopLevel(DWORD style, DWORD ex_style = 0) {
  // The lambda runs on the first call only. A second RegisterClassW with the same name would fail,
  // and later calls need no more than the class already registered.
  static ATOM atom = [] {
    WNDCLASSW c{};
    c.lpfnWndProc = DefWindowProcW;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"SkinEngineTestWindow";
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    c.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    return RegisterClassW(&c);
  }();
  EXPECT_NE(atom, 0);
  HWND window = CreateWindowExW(ex_style, L"SkinEngineTestWindow", L"another window", style, 60,
                                60, 300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  EXPECT_NE(window, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  // The engine frames a window as it is activated, so showing it is not enough. The check below
  // guards the cases where no frame is expected: a tool window that was never activated would lack
  // one for the wrong reason.
  SetForegroundWindow(window);
  skin_test::Pump(200);
  EXPECT_EQ(GetActiveWindow(), window) << "the window was not activated";
  return window;
}

TEST(SkinEngine, FramesOtherTopLevelWindowsAsTheyAreActivatedButNotPopUps) {
  const HWND plain = MakeTopLevel(WS_OVERLAPPEDWINDOW);
  ASSERT_TRUE(ws::HasSkinnedFrame(plain));
  const ws::FrameGeometry g = ws::SkinnedFrameGeometry(plain);
  EXPECT_TRUE(g.shows_icon);
  EXPECT_GT(g.maximize_button.right, g.maximize_button.left) << "a sizeable window can maximise";
  DestroyWindow(plain);

  // Only the caption buttons the window has.
  struct Case {
    DWORD style;
    bool minimize, maximize, close;
  };
  // WS_SYSMENU without the box styles gives the close button and nothing else, and without
  // WS_SYSMENU the caption has no buttons at all. The third row has a maximise button standing
  // without a minimise one.
  const Case cases[] = {
      {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, true, false, true},
      {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, false, false, true},
      {WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MAXIMIZEBOX, false, true, true},
      {WS_OVERLAPPED | WS_CAPTION, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.style));
    const HWND window = MakeTopLevel(c.style);
    ASSERT_TRUE(ws::HasSkinnedFrame(window));
    const ws::FrameGeometry f = ws::SkinnedFrameGeometry(window);
    EXPECT_EQ(f.minimize_button.right > f.minimize_button.left, c.minimize);
    EXPECT_EQ(f.maximize_button.right > f.maximize_button.left, c.maximize);
    EXPECT_EQ(f.close_button.right > f.close_button.left, c.close);
    EXPECT_EQ((GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZEBOX) != 0, c.minimize)
        << "the skin adds no minimise box";
    DestroyWindow(window);
  }

  // The same style as plain, which was framed, so the extended style alone accounts for the
  // missing frame.
  const HWND tool = MakeTopLevel(WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW);
  EXPECT_FALSE(ws::HasSkinnedFrame(tool));
  DestroyWindow(tool);
  const HWND popup = MakeTopLevel(WS_POPUP | WS_BORDER);
  EXPECT_FALSE(ws::HasSkinnedFrame(popup));
  DestroyWindow(popup);
  // The window just destroyed had taken the activation; the main window gets it back for the tests
  // that follow.
  SetForegroundWindow(FormWindow());
  skin_test::Pump(200);
}

TEST(SkinEngine, ABoxOpenWhileTheEngineIsSwitchedOffAndOnLosesAndRegainsTheSkin) {
  const HWND form = FormWindow();
  SetForegroundWindow(form);
  struct Seen {
    // Every field starts at the value its check rejects, so the test fails if the callback does
    // not run.
    bool framed = false, button_skinned = false;
    bool framed_when_off = true, button_skinned_when_off = true, owner_drawn_when_off = true;
    bool framed_again = false, button_skinned_again = false;
  } seen;
  {
    verbolo::win32_test::ErrorBoxWatch watch(form, [&seen](HWND box) {
      const HWND button = FindWindowExW(box, nullptr, L"Button", nullptr);
      seen.framed = ws::HasSkinnedFrame(box);
      seen.button_skinned = button && ws::HasSkinnedPushButton(button);
      // Both switches happen inside the callback, while the box is still open, and the readings
      // follow each switch with no pump between.
      Form1->suiSkinEngine1->SetActive(false);
      seen.framed_when_off = ws::HasSkinnedFrame(box);
      seen.button_skinned_when_off = button && ws::HasSkinnedPushButton(button);
      // Button types are numbers in the low four bits and not flags, so they are masked and
      // compared whole. A default push button is 1 and an owner-drawn one 0xB; testing with &
      // alone would take the first for the second.
      seen.owner_drawn_when_off =
          button && (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
      Form1->suiSkinEngine1->SetActive(true);
      seen.framed_again = ws::HasSkinnedFrame(box);
      seen.button_skinned_again = button && ws::HasSkinnedPushButton(button);
    });
    Application->HandleException(Application, Exception("Cannot open the page"));
    ASSERT_EQ(watch.Seen().size(), 1u);
  }
  EXPECT_TRUE(seen.framed);
  EXPECT_TRUE(seen.button_skinned);
  EXPECT_FALSE(seen.framed_when_off);
  EXPECT_FALSE(seen.button_skinned_when_off);
  EXPECT_FALSE(seen.owner_drawn_when_off) << "the button is the system's push button again";
  EXPECT_TRUE(seen.framed_again) << "an open box gets the skin back at once";
  EXPECT_TRUE(seen.button_skinned_again);
  EXPECT_TRUE(ws::HasSkinnedFrame(form));
}

TEST(SkinEngine, SwitchedOffGivesTheSystemsLookBackAndSwitchedOnSkinsAgain) {
  const HWND form = FormWindow();
  const HWND tabs = WindowOf(*Form1->PageControl1);
  const HWND box = GroupBoxWindow(Form1->GroupBox2);
  RECT client_before{};
  // Taken while the skin is on, as the size that both switches must keep although the frame around
  // it changes.
  GetClientRect(form, &client_before);
  ShowAboutPage();

  Form1->suiSkinEngine1->SetActive(false);
  ShowAboutPage();
  EXPECT_FALSE(ws::HasSkinnedFrame(form));
  EXPECT_NE(GetWindowLongW(form, GWL_STYLE) & WS_SYSMENU, 0) << "the system's menu is back";
  EXPECT_FALSE(ws::HasSkinnedTabs(tabs));
  EXPECT_FALSE(ws::HasSkinnedGroupBox(box));
  RECT client{};
  GetClientRect(form, &client);
  EXPECT_EQ(client.right, client_before.right) << "the client area keeps its size";
  EXPECT_EQ(client.bottom, client_before.bottom);
  const Screenshot off(ScreenRectOf(WindowOf(*Form1->TabSheet9)));
  const uint32_t layout_color = Rgb(RGB(Form1->Properties().Color.red,
                                        Form1->Properties().Color.green,
                                        Form1->Properties().Color.blue));
  EXPECT_EQ(off.At(2, 2), layout_color) << "the page shows the layout's colour again";
  // A window activated meanwhile keeps the system's frame.
  const HWND plain = MakeTopLevel(WS_OVERLAPPEDWINDOW);
  EXPECT_FALSE(ws::HasSkinnedFrame(plain));
  DestroyWindow(plain);

  // This also leaves the shared window skinned for whatever test runs next.
  Form1->suiSkinEngine1->SetActive(true);
  ShowAboutPage();
  EXPECT_TRUE(ws::HasSkinnedFrame(form));
  EXPECT_EQ(GetWindowLongW(form, GWL_STYLE) & WS_SYSMENU, 0);
  EXPECT_TRUE(ws::HasSkinnedTabs(tabs));
  EXPECT_TRUE(ws::HasSkinnedGroupBox(box));
  GetClientRect(form, &client);
  EXPECT_EQ(client.right, client_before.right);
  EXPECT_EQ(client.bottom, client_before.bottom);
  const Screenshot on(ScreenRectOf(WindowOf(*Form1->TabSheet9)));
  EXPECT_EQ(on.At(2, 2), kSkinFormColor);
}

}  // namespace
