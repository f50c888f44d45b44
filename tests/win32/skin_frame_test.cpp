// The skin's frame on a top-level window the size of the main window, under Wine on a virtual
// display: where the title bar's images, icon, caption and buttons appear on screen, the band
// and border, the see-through corners, what the system is told each point is, the buttons'
// states under real input, the caption's colours, the window menu, the size limits, and that
// painting leaks no GDI object.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/skin/skin_choice.h"
#include "platform/common/skin/skin_cells.h"
#include "platform/common/skin/window_shape.h"
#include "platform/win32/skin/skinned_frame.h"
#include "tests/win32/skin_test_support.h"

namespace {

namespace vs = verbolo::skin;
namespace ws = verbolo::win32::skin;
using skin_test::Look;
using skin_test::Pump;
using skin_test::Screenshot;
using skin_test::TestWindow;

constexpr COLORREF kClientColor = RGB(0, 0, 200);
constexpr COLORREF kIconColor = RGB(0, 128, 255);
constexpr COLORREF kBackdropColor = RGB(230, 0, 0);
// The main window's outer size with the skin's frame.
constexpr int kWidth = 751, kHeight = 576;
const wchar_t kCaption[] = L"Verbolo 3.0.2 Beta 2 20101111.2222";

// Cell 0 stands for the whole image; a positive number picks one piece of it. The mask drops the
// top byte, so the result compares directly with the 24-bit colour from Screenshot::At.
uint32_t ImagePixel(std::string_view entry, int cell, int x, int y) {
  const verbolo::SkinImage& image = Look().Data().Image(entry);
  const verbolo::SkinImage piece = cell > 0 ? image.Cell(cell) : image;
  return piece.Pixel(x, y) & 0xFFFFFF;
}

vs::FrameStyle MainWindowStyle() {
  return *vs::FrameFor(vs::WindowKind::EnginesForm, 0, true, vs::SkinSwitches{.disabled_tag = 9999});
}

// Each test gets fresh windows and starts with the pointer in the same far place, so a hot button
// or a count of closes cannot carry over from another test.
class SkinnedMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer away from where any window of the test will be.
    skin_test::Input().MoveTo({1270, 1010}).Play();
    // A red window behind shows through wherever the skinned window is see-through.
    backdrop_ = std::make_unique<TestWindow>(L"backdrop", SIZE{kWidth + 100, kHeight + 100},
                                             WS_POPUP, kBackdropColor, POINT{50, 50});
    ShowWindow(backdrop_->Handle(), SW_SHOWNOACTIVATE);
    // A window away from the others, to take the activation.
    other_ = std::make_unique<TestWindow>(L"other", SIZE{100, 60}, WS_OVERLAPPED | WS_CAPTION,
                                          RGB(0, 160, 0), POINT{1100, 900});
    ShowWindow(other_->Handle(), SW_SHOWNOACTIVATE);
    // The size given is the client area's: 751 - 8 = 743 wide and 576 - 27 = 549 high. The frame
    // adds 4 on the left, right and bottom and 23 on top to reach the outer size.
    window_ = std::make_unique<TestWindow>(
        kCaption, SIZE{kWidth - 8, kHeight - 27},
        (WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX), kClientColor);
    icon_ = skin_test::SolidIcon(kIconColor);
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
    // Attached before the window is shown, so the system's frame does not appear first, and after
    // the icon is set.
    ws::AttachSkinnedFrame(Handle(), MainWindowStyle(), Look());
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    Pump(400);
  }
  void TearDown() override {
    // The window still refers to the icon, as WM_SETICON hands over no ownership, so the window
    // goes first and the icon after it.
    window_.reset();
    other_.reset();
    backdrop_.reset();
    DestroyIcon(icon_);
    Pump(50);
  }
  HWND Handle() const { return window_->Handle(); }
  Screenshot Shot() const { return Screenshot(window_->ScreenRect()); }
  POINT At(int x, int y) const { return window_->ScreenPoint(x, y); }
  // Whether the 17 x 17 button at r shows this cell of TitleBarButtonImage.
  static ::testing::AssertionResult ShowsCell(const Screenshot& shot, const RECT& r, int cell) {
    for (int y = 0; y < r.bottom - r.top; ++y) {
      for (int x = 0; x < r.right - r.left; ++x) {
        const uint32_t want = ImagePixel("TitleBarButtonImage", cell, x, y);
        const uint32_t got = shot.At(r.left + x, r.top + y);
        if (want != got) {
          return ::testing::AssertionFailure()
                 << "cell " << cell << " differs at " << x << "," << y << ": " << std::hex
                 << got << " instead of " << want;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  // Pixels of the caption's clip that are the given colour and not the bar's own.
  int CaptionPixelsOf(uint32_t color) const {
    const Screenshot shot = Shot();
    const ws::FrameGeometry g = ws::SkinnedFrameGeometry(Handle());
    // With the minimise button at 710 this is column 690, and the count below runs from 27, past
    // the icon's last column 24, to 649. Comparing with the same row of plain bar leaves out rows
    // where the bar itself has the colour.
    const int bar_column = g.minimize_button.left - 20;  // plain bar, right of the caption
    int count = 0;
    for (int y = 0; y < 23; ++y) {
      for (int x = 27; x < bar_column - 40; ++x) {
        if (shot.At(x, y) == color && shot.At(bar_column, y) != color) ++count;
      }
    }
    return count;
  }

  std::unique_ptr<TestWindow> backdrop_, other_, window_;
  HICON icon_ = nullptr;
};

TEST_F(SkinnedMainWindow, KeepsItsClientAreaAndGrowsTheFrameAroundIt) {
  RECT client{};
  GetClientRect(Handle(), &client);
  EXPECT_EQ(client.right, kWidth - 8);
  EXPECT_EQ(client.bottom, kHeight - 27);
  const RECT outer = window_->ScreenRect();
  EXPECT_EQ(outer.right - outer.left, kWidth);
  EXPECT_EQ(outer.bottom - outer.top, kHeight);
  POINT origin{0, 0};
  ClientToScreen(Handle(), &origin);
  EXPECT_EQ(origin.x - outer.left, 4);
  EXPECT_EQ(origin.y - outer.top, 23);
  EXPECT_EQ(GetWindowLongW(Handle(), GWL_STYLE) & WS_SYSMENU, 0) << "the system menu style stays";
}

TEST_F(SkinnedMainWindow, TitleBarShowsTheSkinsImagesIconAndButtonsWhereTheSkinPutsThem) {
  const Screenshot shot = Shot();
  shot.Save("skin_main_window.bmp");
  // The left end, row by row (its top-left pixels are cut by the rounded corner).
  for (int y = 5; y < 23; ++y) {
    for (int x = 0; x < 5; ++x) {
      ASSERT_EQ(shot.At(x, y), ImagePixel("TitleBarLeftImage", 0, x, y)) << x << "," << y;
    }
  }
  for (int y = 5; y < 23; ++y) {
    for (int x = 0; x < 2; ++x) {
      ASSERT_EQ(shot.At(kWidth - 2 + x, y), ImagePixel("TitleBarRightImage", 0, x, y))
          << x << "," << y;
    }
  }
  // The middle, stretched: a column of the bar right of the caption is a column of the image.
  const int column = kWidth - 60;
  // The stretching decides which image column lands on screen column 691, so each is tried and one
  // has to match on all 23 rows. The column lies between the caption's clip and the minimise
  // button at 710.
  const verbolo::SkinImage& middle = Look().Data().Image("TitleBarClientImage");
  bool matches_a_column = false;
  for (int c = 0; c < middle.width && !matches_a_column; ++c) {
    bool all = true;
    for (int y = 0; y < 23 && all; ++y) all = shot.At(column, y) == (middle.Pixel(c, y) & 0xFFFFFF);
    matches_a_column = all;
  }
  EXPECT_TRUE(matches_a_column);

  // From the right end inwards: the close button covers 729 to 745, a gap of 2 follows, and the
  // minimise button covers 710 to 726. A further button would start 19 to the left, at 691.
  const ws::FrameGeometry g = ws::SkinnedFrameGeometry(Handle());
  EXPECT_EQ(g.close_button.right, kWidth - 5);
  EXPECT_EQ(g.close_button.top, 5);
  EXPECT_EQ(g.minimize_button.right, g.close_button.left - 2);
  EXPECT_EQ(g.maximize_button.right - g.maximize_button.left, 0) << "no maximise button";
  EXPECT_TRUE(ShowsCell(shot, g.close_button, 16));
  EXPECT_TRUE(ShowsCell(shot, g.minimize_button, 13));
  // Where a maximise button would stand, the bar's middle shows.
  EXPECT_FALSE(ShowsCell(shot, {g.minimize_button.left - 19, 5, g.minimize_button.left - 2, 22}, 7));

  ASSERT_TRUE(g.shows_icon);
  EXPECT_EQ(g.icon.left, 9);
  EXPECT_EQ(g.icon.top, 5);
  for (int y = 5; y < 21; ++y) {
    for (int x = 9; x < 25; ++x) ASSERT_EQ(shot.At(x, y), skin_test::Rgb(kIconColor)) << x << "," << y;
  }
  // The columns on either side of 9 to 24 must differ, or an icon drawn wider than 16 pixels would
  // pass.
  EXPECT_NE(shot.At(8, 10), skin_test::Rgb(kIconColor));
  EXPECT_NE(shot.At(25, 10), skin_test::Rgb(kIconColor));
}

TEST_F(SkinnedMainWindow, BorderLineAndBandSurroundTheClientArea) {
  const Screenshot shot = Shot();
  const uint32_t band = skin_test::Rgb(Look().Palette().form_background);
  // The line comes from the system's colours and not from the skin's palette, so it is read at run
  // time instead of being written as a constant.
  const uint32_t line = skin_test::Rgb(GetSysColor(28));
  EXPECT_EQ(band, 0xF1F1F1u);
  const int mid_y = kHeight / 2, mid_x = kWidth / 2;
  EXPECT_EQ(shot.At(0, mid_y), line);
  EXPECT_EQ(shot.At(kWidth - 1, mid_y), line);
  EXPECT_EQ(shot.At(mid_x, kHeight - 1), line);
  EXPECT_EQ(shot.At(0, 23), line);
  for (int x = 1; x < 4; ++x) EXPECT_EQ(shot.At(x, mid_y), band) << x;
  // Columns 747 to 749, with the line at 750. On the left the line is at 0 and the band at 1 to 3,
  // so each side takes 4 pixels.
  for (int x = kWidth - 4; x < kWidth - 1; ++x) EXPECT_EQ(shot.At(x, mid_y), band) << x;
  for (int y = kHeight - 4; y < kHeight - 1; ++y) EXPECT_EQ(shot.At(mid_x, y), band) << y;
  EXPECT_EQ(shot.At(3, 23), band);
  // The client area is the window's own, untouched by the frame.
  EXPECT_EQ(shot.At(4, 23), skin_test::Rgb(kClientColor));
  EXPECT_EQ(shot.At(kWidth - 5, kHeight - 5), skin_test::Rgb(kClientColor));
}

TEST_F(SkinnedMainWindow, TopCornersAreRoundedAndSeeThroughBottomCornersSquare) {
  const Screenshot shot = Shot();
  const uint32_t backdrop = skin_test::Rgb(kBackdropColor);
  const std::vector<int> insets = vs::CornerInsets(9);
  ASSERT_FALSE(insets.empty());
  for (int row = 0; row < static_cast<int>(insets.size()); ++row) {
    // The number of pixels cut from each end of this row. With 3, columns 0 to 2 and 748 to 750
    // show the backdrop, and 3 and 747 are the outermost drawn ones.
    const int in = insets[row];
    EXPECT_EQ(shot.At(in - 1, row), backdrop) << "left, row " << row;
    EXPECT_NE(shot.At(in, row), backdrop) << "left, row " << row;
    EXPECT_EQ(shot.At(kWidth - in, row), backdrop) << "right, row " << row;
    EXPECT_NE(shot.At(kWidth - in - 1, row), backdrop) << "right, row " << row;
  }
  EXPECT_NE(shot.At(0, static_cast<int>(insets.size())), backdrop);
  EXPECT_NE(shot.At(0, kHeight - 1), backdrop);
  EXPECT_NE(shot.At(kWidth - 1, kHeight - 1), backdrop);
}

TEST_F(SkinnedMainWindow, TellsTheSystemWhatEachPointIs) {
  const ws::FrameGeometry g = ws::SkinnedFrameGeometry(Handle());
  // The centre is (710 + 727) / 2 = 718. The table also uses the point 19 to its left, 699, which
  // is the middle of the empty slot from 691 to 707.
  const int minimize_x = (g.minimize_button.left + g.minimize_button.right) / 2;
  const int close_x = (g.close_button.left + g.close_button.right) / 2;
  struct Case {
    int x, y;
    LRESULT code;
  } cases[] = {
      {200, 10, HTCAPTION},       {12, 10, HTSYSMENU},
      {close_x, 13, HTCLOSE},     {minimize_x, 13, HTMINBUTTON},
      {minimize_x - 19, 13, HTCAPTION},  // where a maximise button would be
      {kWidth - 2, 2, HTCAPTION},  // the bar takes the whole top: no resizing from it
      {1, 300, HTLEFT},           {kWidth - 2, 300, HTRIGHT},
      {300, kHeight - 2, HTBOTTOM}, {1, kHeight - 1, HTBOTTOMLEFT},
      {kWidth - 1, kHeight - 1, HTBOTTOMRIGHT}, {4, 23, HTCLIENT},
      {300, 300, HTCLIENT},
  };
  for (const Case& c : cases) {
    // WM_NCHITTEST takes screen coordinates, so the window-relative points of the table are
    // converted first. Sending the message asks for the answer without moving the pointer or
    // starting what a click there would do.
    const POINT p = At(c.x, c.y);
    EXPECT_EQ(SendMessageW(Handle(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), c.code)
        << "at " << c.x << "," << c.y;
  }
}

TEST_F(SkinnedMainWindow, CloseButtonIsHotUnderThePointerPressedWhileHeldAndClosesOnRelease) {
  const ws::FrameGeometry g = ws::SkinnedFrameGeometry(Handle());
  const RECT& close = g.close_button;
  const POINT centre = At((close.left + close.right) / 2, (close.top + close.bottom) / 2);
  // Cells 16, 17 and 18 are the close button at rest, hot and pressed. The minimise button is
  // checked too, as hovering over one button must leave the other at rest.
  skin_test::Input().MoveTo(centre).Play();
  Pump();
  EXPECT_TRUE(ShowsCell(Shot(), close, 17)) << "hot";
  EXPECT_TRUE(ShowsCell(Shot(), g.minimize_button, 13));
  skin_test::Input().LeftDown().Play();
  Pump();
  EXPECT_TRUE(ShowsCell(Shot(), close, 18)) << "pressed";
  // Moved off while held: normal again, and a release there gives nothing.
  skin_test::Input().MoveTo(At(300, 10)).Play();
  Pump();
  EXPECT_TRUE(ShowsCell(Shot(), close, 16));
  // The press began on the close button but ends on the bar, which cancels it. The count stays 0,
  // so the 1 at the end belongs to the last click alone.
  skin_test::Input().LeftUp().Play();
  Pump();
  EXPECT_EQ(window_->Closes(), 0);
  // Pointer gone from the bar: nothing hot.
  skin_test::Input().MoveTo(centre).Play();
  skin_test::Input().MoveTo(At(300, 300)).Play();
  Pump();
  EXPECT_TRUE(ShowsCell(Shot(), close, 16));
  // A real click closes.
  skin_test::Input().MoveTo(centre).LeftClick().Play();
  EXPECT_EQ(window_->Closes(), 1);
}

TEST_F(SkinnedMainWindow, MinimizeButtonMinimizes) {
  const ws::FrameGeometry g = ws::SkinnedFrameGeometry(Handle());
  skin_test::Input().MoveTo(At((g.minimize_button.left + g.minimize_button.right) / 2, 13)).LeftClick().Play();
  Pump(300);
  EXPECT_TRUE(IsIconic(Handle()));
  // Minimising and restoring changes the window's size, and the client area has to come back 743
  // wide with the skin's frame still counted in.
  ShowWindow(Handle(), SW_RESTORE);
  Pump(300);
  RECT client{};
  GetClientRect(Handle(), &client);
  EXPECT_EQ(client.right, kWidth - 8);
}

TEST_F(SkinnedMainWindow, CaptionIsWhiteWhileActiveAndTheInactiveColourOtherwise) {
  const uint32_t active = skin_test::Rgb(Look().CaptionColor(true));
  const uint32_t inactive = skin_test::Rgb(Look().CaptionColor(false));
  ASSERT_EQ(active, 0xFFFFFFu);
  ASSERT_NE(active, inactive);
  ASSERT_EQ(GetActiveWindow(), Handle());
  EXPECT_GT(CaptionPixelsOf(active), 30);
  EXPECT_EQ(CaptionPixelsOf(inactive), 0);

  SetForegroundWindow(other_->Handle());
  Pump(300);
  ASSERT_NE(GetActiveWindow(), Handle());
  Shot().Save("skin_main_window_inactive.bmp");
  EXPECT_GT(CaptionPixelsOf(inactive), 30);
  EXPECT_EQ(CaptionPixelsOf(active), 0);

  SetForegroundWindow(Handle());
  Pump(300);
  EXPECT_GT(CaptionPixelsOf(active), 30);
}

TEST_F(SkinnedMainWindow, NewCaptionIsDrawnBySkinAlone) {
  // The system's own handling of a new window text repaints its title bar. A close button that
  // still matches its cell shows that this did not cover the skin's bar.
  SetWindowTextW(Handle(), L"Another caption, somewhat longer than the first one was");
  Pump();
  const ws::FrameGeometry g = ws::SkinnedFrameGeometry(Handle());
  EXPECT_TRUE(ShowsCell(Shot(), g.close_button, 16));
  EXPECT_GT(CaptionPixelsOf(0xFFFFFF), 30);
}

TEST_F(SkinnedMainWindow, DoubleClickOnTheTitleBarChangesNothing) {
  // The window was made without WS_MAXIMIZEBOX, so the double click has nothing to maximise. The
  // full rectangle is compared, so a small drag between the two clicks would show too.
  const RECT before = window_->ScreenRect();
  skin_test::Input().MoveTo(At(300, 10)).LeftClick().LeftClick().Play();
  Pump(300);
  const RECT after = window_->ScreenRect();
  EXPECT_FALSE(IsZoomed(Handle()));
  EXPECT_FALSE(IsIconic(Handle()));
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_EQ(window_->Closes(), 0);
}

TEST_F(SkinnedMainWindow, DoubleClickOnTheTitleBarRestoresAMaximisedWindow) {
  ShowWindow(Handle(), SW_MAXIMIZE);
  Pump(300);
  ASSERT_TRUE(IsZoomed(Handle()));
  skin_test::Input().MoveTo(At(300, 10)).LeftClick().LeftClick().Play();
  Pump(300);
  EXPECT_FALSE(IsZoomed(Handle())) << "the skin's double click restores a maximised window";
  if (IsZoomed(Handle())) ShowWindow(Handle(), SW_RESTORE);
  EXPECT_EQ(window_->Closes(), 0);
}

TEST_F(SkinnedMainWindow, DraggingTheTitleBarMovesTheWindow) {
  const RECT before = window_->ScreenRect();
  // The steps are measured from this fixed screen point, taken before the window starts to move.
  // The last is 40 right and 32 down, which is how far the window has to have gone.
  const POINT p = At(300, 10);
  skin_test::Input drag;
  drag.MoveTo(p).LeftDown();
  for (int step = 1; step <= 4; ++step) drag.MoveTo({p.x + 10 * step, p.y + 8 * step});
  drag.LeftUp().Play();
  Pump(300);
  const RECT after = window_->ScreenRect();
  EXPECT_EQ(after.left - before.left, 40);
  EXPECT_EQ(after.top - before.top, 32);
  EXPECT_EQ(after.right - after.left, kWidth);
}

TEST_F(SkinnedMainWindow, EdgesResizeNoSmallerThanTheSkinsLimits) {
  const RECT before = window_->ScreenRect();
  skin_test::Input()
      .MoveTo(At(kWidth - 1, 300))
      .LeftDown()
      .MoveTo({before.left + 30, before.top + 300})
      .MoveTo({before.left + 20, before.top + 300})
      .LeftUp()
      .Play();
  Pump(300);
  RECT r = window_->ScreenRect();
  EXPECT_EQ(r.right - r.left, 200);
  // The new rectangle is used, as the window is now 200 wide. 100 in from the left is the middle
  // of the bottom edge, away from the corners that would resize both ways. The height asked for is
  // about 21 and stops at 66.
  skin_test::Input()
      .MoveTo({r.left + 100, r.bottom - 1})
      .LeftDown()
      .MoveTo({r.left + 100, r.top + 40})
      .MoveTo({r.left + 100, r.top + 20})
      .LeftUp()
      .Play();
  Pump(300);
  r = window_->ScreenRect();
  EXPECT_EQ(r.bottom - r.top, 66);
  // The frame follows: the close button stays 5 pixels in from the new right end.
  const ws::FrameGeometry g = ws::SkinnedFrameGeometry(Handle());
  EXPECT_EQ(g.close_button.right, 200 - 5);
  EXPECT_TRUE(ShowsCell(Screenshot(r), g.close_button, 16));
}

// What the window menu showed while it was open, read from inside its loop.
struct OpenMenuRecord {
  bool seen = false;
  RECT place{};
  // Entry i of texts, states and types describes the same menu item; a separator adds an entry to
  // each as well.
  std::vector<std::wstring> texts;
  std::vector<UINT> states, types;
};
// A timer procedure gets no pointer of the caller's, so the record reaches ReadOpenMenu through
// this global. WhileMenuOpens sets it for the length of one call.
OpenMenuRecord* g_menu_record = nullptr;

void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  // #32768 is the window class of the system's menus. While none is visible the timer keeps
  // running and the next tick looks again.
  HWND menu_window = FindWindowW(L"#32768", nullptr);
  if (!menu_window || !IsWindowVisible(menu_window)) return;
  KillTimer(nullptr, timer);
  OpenMenuRecord& r = *g_menu_record;
  r.seen = true;
  GetWindowRect(menu_window, &r.place);
  auto menu = reinterpret_cast<HMENU>(SendMessageW(menu_window, 0x01E1 /* MN_GETHMENU */, 0, 0));
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = {};
    // Filled in anew for each item, since GetMenuItemInfoW writes the text's length back into cch.
    // The 63 leaves room for the closing zero in text.
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_STATE | MIIM_FTYPE;
    info.dwTypeData = text;
    info.cch = 63;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    r.texts.emplace_back(text);
    r.states.push_back(info.fState);
    r.types.push_back(info.fType);
  }
  // Ends the menu's own message loop, so that the call that opened the menu can return.
  EndMenu();
}

// The timer has to be set before open() runs: an open menu keeps the thread in its own loop, where
// timer messages are still dispatched and let ReadOpenMenu read and close it. If no menu appears,
// the record comes back with seen false.
OpenMenuRecord WhileMenuOpens(const std::function<void()>& open) {
  OpenMenuRecord record;
  g_menu_record = &record;
  // Read once the input that opens it has all been given.
  const UINT_PTR timer = SetTimer(nullptr, 0, 300, ReadOpenMenu);
  open();
  Pump(200);
  // Stopped before the pointer is cleared, because ReadOpenMenu uses the pointer unchecked. If the
  // callback has already stopped the timer, this call merely fails.
  KillTimer(nullptr, timer);
  g_menu_record = nullptr;
  return record;
}

void ExpectTheSkinsMenuItems(const OpenMenuRecord& menu) {
  ASSERT_EQ(menu.texts.size(), 4u);
  EXPECT_EQ(menu.texts[0], L"Mi&nimize");
  EXPECT_EQ(menu.texts[1], L"Ma&ximize/Restore");
  EXPECT_TRUE(menu.types[2] & MFT_SEPARATOR);
  EXPECT_EQ(menu.texts[3], L"&Close");
  EXPECT_FALSE(menu.states[0] & MFS_GRAYED);
  EXPECT_TRUE(menu.states[1] & MFS_GRAYED) << "the main window has no maximise button";
  EXPECT_FALSE(menu.states[3] & MFS_GRAYED);
}

TEST_F(SkinnedMainWindow, IconPressOpensTheWindowMenuAtOnceAtTheClientAreasCorner) {
  const OpenMenuRecord menu = WhileMenuOpens([&] {
    skin_test::Input().MoveTo(At(15, 12)).LeftDown().LeftUp().Play();
  });
  ASSERT_TRUE(menu.seen);
  POINT origin{0, 0};
  ClientToScreen(Handle(), &origin);
  EXPECT_EQ(menu.place.left, origin.x);
  EXPECT_EQ(menu.place.top, origin.y);
  ExpectTheSkinsMenuItems(menu);
  EXPECT_EQ(window_->Closes(), 0);
}

// No movement is sent, so the click lands where the pointer already rests. The procedure stops its
// own timer first, so that only one click is added.
void CALLBACK ClickIconInOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menu_window = FindWindowW(L"#32768", nullptr);
  if (!menu_window || !IsWindowVisible(menu_window)) return;
  KillTimer(nullptr, timer);
  // The second click of a double click, on the icon that opened the menu.
  INPUT click[2]{};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, click, sizeof(INPUT));
}

TEST_F(SkinnedMainWindow, DoubleClickOnTheIconClosesTheWindow) {
  skin_test::Input().MoveTo(At(15, 12)).Play();
  // The tick is short so that the second click comes within the system's double-click time after
  // the first. The pointer is placed before the timer starts.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, ClickIconInOpenMenu);
  skin_test::Input().LeftClick().Play();
  Pump(200);
  KillTimer(nullptr, timer);
  EXPECT_EQ(window_->Closes(), 1);
  EXPECT_EQ(FindWindowW(L"#32768", nullptr) && IsWindowVisible(FindWindowW(L"#32768", nullptr)),
            false);
}

TEST_F(SkinnedMainWindow, RightPressOnTheTitleBarOpensTheWindowMenuAtThePointer) {
  const POINT pointer = At(320, 11);
  const OpenMenuRecord menu = WhileMenuOpens([&] {
    skin_test::Input().MoveTo(pointer).RightClick().Play();
  });
  ASSERT_TRUE(menu.seen);
  EXPECT_EQ(menu.place.left, pointer.x);
  EXPECT_EQ(menu.place.top, pointer.y);
  ExpectTheSkinsMenuItems(menu);
  // Not on the buttons.
  const ws::FrameGeometry g = ws::SkinnedFrameGeometry(Handle());
  const OpenMenuRecord none = WhileMenuOpens([&] {
    skin_test::Input().MoveTo(At(g.close_button.left + 8, 13)).RightClick().Play();
  });
  EXPECT_FALSE(none.seen);
}

// The open menu's pixels, before and after the keyboard has highlighted its first item.
struct MenuColours {
  // Tells the two visits of ReadMenuColours apart: on 1 it counts and sends the key, on 2 it
  // counts the highlight and closes the menu.
  int ticks = 0;
  int ground = 0, strip_rows = 0, text = 0, highlighted = 0, highlighted_text = 0;
  RECT first_item{};
};
MenuColours* g_colours = nullptr;

void CALLBACK ReadMenuColours(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menu_window = FindWindowW(L"#32768", nullptr);
  if (!menu_window || !IsWindowVisible(menu_window)) return;
  MenuColours& c = *g_colours;
  RECT place{};
  GetWindowRect(menu_window, &place);
  const Screenshot shot(place);
  const uint32_t ground = skin_test::Rgb(Look().Palette().menu_background);
  const uint32_t highlight = skin_test::Rgb(Look().Palette().menu_selected_background);
  const uint32_t font = skin_test::Rgb(Look().Palette().menu_font);
  const uint32_t selected_font = skin_test::Rgb(Look().Palette().menu_selected_font);
  if (++c.ticks == 1) {
    shot.Save("skin_window_menu.bmp");
    for (int y = 0; y < shot.Height(); ++y) {
      for (int x = 0; x < shot.Width(); ++x) {
        c.ground += shot.At(x, y) == ground;
        c.text += shot.At(x, y) == font;
      }
    }
    // The down arrow highlights the first item.
    INPUT key[2]{};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = VK_DOWN;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, key, sizeof(INPUT));
    // The timer is left running. The key is handled only after this procedure returns to the
    // menu's loop, so the highlight is there to be read on the next tick.
    return;
  }
  KillTimer(nullptr, timer);
  shot.Save("skin_window_menu_highlighted.bmp");
  for (int y = 0; y < shot.Height(); ++y) {
    for (int x = 0; x < shot.Width(); ++x) {
      c.highlighted += shot.At(x, y) == highlight;
      c.highlighted_text += shot.At(x, y) == selected_font;
    }
  }
  EndMenu();
}

TEST_F(SkinnedMainWindow, WindowMenuIsDrawnInTheSkinsMenuColours) {
  MenuColours colours;
  g_colours = &colours;
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, ReadMenuColours);
  // Does not return until the menu closes, which ReadMenuColours brings about on its second tick.
  // The timer therefore has to be running already.
  ws::OpenSkinnedWindowMenu(Handle(), At(100, 100));
  KillTimer(nullptr, timer);
  g_colours = nullptr;
  ASSERT_EQ(colours.ticks, 2);
  EXPECT_GT(colours.ground, 1000) << "the menu's ground";
  EXPECT_GT(colours.text, 30) << "black item text";
  EXPECT_GT(colours.highlighted, 500) << "the highlighted item's fill";
  EXPECT_GT(colours.highlighted_text, 20) << "the highlighted item's white text";
}

void CALLBACK PressCloseKeyInOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  if (!FindWindowW(L"#32768", nullptr)) return;
  // Stopped before the key is sent, so that a later tick cannot press it again. The key down and
  // the key up go out as two events made from the same structure.
  KillTimer(nullptr, timer);
  INPUT key{};
  key.type = INPUT_KEYBOARD;
  key.ki.wVk = 'C';
  SendInput(1, &key, sizeof key);
  key.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &key, sizeof key);
}

TEST_F(SkinnedMainWindow, AltSpaceOpensTheWindowMenuWhoseAccessKeysGiveTheirCommands) {
  // "C" is the close item's access key.
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, PressCloseKeyInOpenMenu);
  // The wait outlasts several 100 ms ticks, which gives the menu time to open and the C key time
  // to reach it.
  skin_test::Input().Chord(VK_MENU, VK_SPACE).Wait(400).Play();
  KillTimer(nullptr, timer);
  Pump();
  EXPECT_EQ(window_->Closes(), 1);
}

TEST_F(SkinnedMainWindow, DetachingGivesTheWindowItsOwnFrameBackAroundTheSameClientArea) {
  ws::DetachSkinnedFrame(Handle());
  Pump();
  EXPECT_FALSE(ws::HasSkinnedFrame(Handle()));
  RECT client{};
  GetClientRect(Handle(), &client);
  EXPECT_EQ(client.right, kWidth - 8);
  EXPECT_EQ(client.bottom, kHeight - 27);
  EXPECT_NE(GetWindowLongW(Handle(), GWL_STYLE) & WS_SYSMENU, 0);
  RECT region{};
  // For a window without a region GetWindowRgnBox returns ERROR, which here is the wanted result:
  // the shape that cut the rounded corners must go together with the frame.
  EXPECT_EQ(GetWindowRgnBox(Handle(), &region), ERROR) << "no window region left";
  const POINT caption = At(200, 10);
  EXPECT_NE(SendMessageW(Handle(), WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTSYSMENU);
}

TEST_F(SkinnedMainWindow, GdiObjectCountStaysFlatOverAThousandRepaintsAndActivations) {
  ASSERT_GT(skin_test::GdiObjectCount(), 0u);
  auto round = [&](int count) {
    for (int i = 0; i < count; ++i) {
      // The message switches the drawn state between inactive and active on each pass without
      // moving the real activation. That is done on every fiftieth pass: to the other window at 0,
      // back at 50, and so on.
      SendMessageW(Handle(), WM_NCACTIVATE, i % 2 == 0 ? FALSE : TRUE, 0);
      RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      if (i % 50 == 0) {
        SetForegroundWindow(i % 100 == 0 ? other_->Handle() : Handle());
        Pump(5);
      }
    }
    Pump(50);
  };
  round(20);  // the skin's bitmaps are made on first use
  const DWORD before = skin_test::GdiObjectCount();
  round(1000);
  const DWORD after = skin_test::GdiObjectCount();
  EXPECT_EQ(after, before);

  // Nothing of all that painting lands outside the window: a ring around it shows the backdrop.
  RECT ring = window_->ScreenRect();
  // Three more pixels on each side make the capture 757 by 582, with the window at 3 to 753 across
  // and 3 to 578 down. What lies outside that has to be backdrop, while the see-through corners
  // count as inside.
  InflateRect(&ring, 3, 3);
  const Screenshot shot(ring);
  const uint32_t backdrop = skin_test::Rgb(kBackdropColor);
  int outside = 0;
  for (int y = 0; y < shot.Height(); ++y) {
    for (int x = 0; x < shot.Width(); ++x) {
      const bool in_window = x >= 3 && y >= 3 && x < shot.Width() - 3 && y < shot.Height() - 3;
      if (!in_window && shot.At(x, y) != backdrop) ++outside;
    }
  }
  EXPECT_EQ(outside, 0) << "pixels drawn outside the window";
}

}  // namespace
