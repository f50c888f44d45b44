// The skinned frame's geometry without a display: the measures read from the skin, where the
// title bar puts its icon, caption and buttons and which part a point is on, where the client
// area and the border lines go for a window size, and the rounded outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/common/skin/skin_data_error.h"
#include "platform/common/skin/skin_metrics.h"
#include "platform/common/skin/title_bar_layout.h"
#include "platform/common/skin/window_frame.h"
#include "platform/common/skin/window_shape.h"
#include "tests/unit/skin_test_records.h"

namespace {

using namespace verbolo::skin;

// Turns skin entries into measures, the measures into rectangles and hit areas, and compares these
// with numbers worked out by hand. Most of the tests share one set of metrics and build a
// TitleBarLayout for a bar width or a WindowFrame for a window size on top of it, while two tests
// read skins of their own with changed entries. The outline tests need no metrics, since they pass
// corner diameters directly. Rectangles hold x, y, width and height, and right() and bottom() lie
// one past the last pixel, so a rectangle at 729 that is 17 wide ends with pixel 745.
constexpr WindowButtons kMainWindow{.minimize = true, .maximize = false, .close = true};
constexpr WindowButtons kDialog{.minimize = false, .maximize = false, .close = true};
constexpr WindowButtons kAllButtons{.minimize = true, .maximize = true, .close = true};

// The skin is read on the first call and kept for the rest of the run, so a layout or a test may
// hold the reference for as long as it likes. PatternSkin without overrides stores the values from
// the entry table, so changing a layout value there changes the numbers these tests expect.
const SkinMetrics& BuiltInMetrics() {
  static const SkinMetrics metrics = ReadSkinMetrics(PatternSkin());
  return metrics;
}

// Turns a part into a word so that a failed hit test prints "close" and not a bare enum value.
// With no default case in the switch, a compiler can warn when an enumerator is added without a
// name here.
std::string Name(TitleBarPart part) {
  switch (part) {
    case TitleBarPart::Caption:
      return "caption";
    case TitleBarPart::Icon:
      return "icon";
    case TitleBarPart::MinimizeButton:
      return "minimize";
    case TitleBarPart::MaximizeButton:
      return "maximize";
    case TitleBarPart::CloseButton:
      return "close";
  }
  return "?";
}

// Some measures are copied from an entry, others are derived. The caption after an icon starts at
// 27: icon left 9, plus the icon's 16 pixels, plus a gap of 2. Without an icon it starts at 5, the
// plain left offset.
TEST(SkinMetrics, TheSkinsOffsetsBecomeTheFramesPlaces) {
  const SkinMetrics& m = BuiltInMetrics();
  EXPECT_EQ(m.title_bar_height, 23) << "TitleBarLeftImage's height";
  EXPECT_EQ(m.title_left_width, 5);
  EXPECT_EQ(m.title_right_width, 2);
  EXPECT_EQ(m.icon_left, 9) << "TitleBarButtonLeftOffsetInt 5, plus 4";
  EXPECT_EQ(m.button_top, 5);
  EXPECT_EQ(m.button_right_inset, 5) << "TitleBarButtonRightOffsetInt -5 is 5 pixels in";
  EXPECT_EQ(m.button_size, 17) << "one of TitleBarButtonImage's 18 cells";
  EXPECT_EQ(m.caption_left_with_icon, 27);
  EXPECT_EQ(m.caption_left_without_icon, 5);
  EXPECT_EQ(m.border_line, 1);
  EXPECT_EQ(m.top_corner_diameter, 9);
  EXPECT_EQ(m.bottom_corner_diameter, 0);
  EXPECT_EQ(MinimumWindowSize(m), (FrameSize{200, 66}));
}

// Guards against places that are fixed in code instead of following the skin. A left offset of 2
// puts the icon at 2 + 4 = 6 and the caption at 6 + 16 + 2 = 24, and the right offset of -9 puts
// the close button at 400 - 9 - 17 = 374.
TEST(SkinMetrics, OtherOffsetsMoveTheIconCaptionAndButtonsWithThem) {
  const SkinMetrics m = ReadSkinMetrics(PatternSkin({{"TitleBarButtonLeftOffsetInt", 2},
                                                     {"TitleBarButtonRightOffsetInt", -9},
                                                     {"TitleBarButtonTopInt", 3},
                                                     {"FormMinWidthInt", 320}}));
  const TitleBarLayout bar(m, kMainWindow, true, 400);
  EXPECT_EQ(bar.IconRect(), (Rect{6, 3, 16, 16}));
  EXPECT_EQ(bar.CaptionLeft(), 24) << "two pixels after the icon";
  EXPECT_EQ(TitleBarLayout(m, kDialog, false, 400).CaptionLeft(), 2);
  EXPECT_EQ(bar.ButtonRect(TitleBarPart::CloseButton), (Rect{400 - 9 - 17, 3, 17, 17}));
  EXPECT_EQ(MinimumWindowSize(m).width, 320);
}

// One entry is changed per case and the others keep their table values, so the message can only
// come from that entry. The limits are the other measures: the bar is 23 pixels high and the
// border 4 wide, which makes a border line of 5 too wide.
TEST(SkinMetrics, AFrameThatCannotFitTogetherIsRefusedByName) {
  struct Case {
    const char* entry;
    int32_t value;
    const char* names;
  };
  const Case cases[] = {
      {"TitleBarButtonTopInt", 7, "buttons stand outside the title bar"},  // 7 + 17 > 23
      {"TitleBarButtonTopInt", -1, "buttons stand outside the title bar"},
      {"TitleBarButtonRightOffsetInt", 3, "end right of the title bar"},
      {"FormBorderWidthInt", 5, "border line is wider than the border"},
      {"FormRoundCornerInt", -2, "negative diameter"},
      {"FormMinWidthInt", -1, "minimum width"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " = " + std::to_string(c.value));
    try {
      ReadSkinMetrics(PatternSkin({{c.entry, c.value}}));
      // This does not stop the test, so the remaining cases still run when one bad value is
      // accepted.
      ADD_FAILURE() << "accepted";
    } catch (const ESkinDataError& e) {
      // Looks for a fragment of the message, which leaves the wording around it free while still
      // telling one refusal from another.
      EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
    }
  }
}

// Positions are built up from the right edge, so a button that is not shown leaves no hole. With
// three buttons on a 751-pixel bar, close starts at 729, maximise at 710 and minimise at 691.
TEST(TitleBarLayout, ButtonsStandFromTheRightInTheirOrderWithTwoPixelsBetween) {
  const int w = 751;
  struct Case {
    const char* window;
    WindowButtons buttons;
    std::vector<TitleBarPart> from_right;
  };
  const Case cases[] = {
      {"main window", kMainWindow, {TitleBarPart::CloseButton, TitleBarPart::MinimizeButton}},
      {"dialog", kDialog, {TitleBarPart::CloseButton}},
      {"all three",
       kAllButtons,
       {TitleBarPart::CloseButton, TitleBarPart::MaximizeButton, TitleBarPart::MinimizeButton}},
      {"none", WindowButtons{.close = false}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    const TitleBarLayout bar(BuiltInMetrics(), c.buttons, true, w);
    EXPECT_EQ(bar.Buttons(), c.from_right);
    // The right inset of 5 puts the first button's exclusive right edge at 746.
    int right = w - 5;
    for (TitleBarPart button : c.from_right) {
      // The result is an optional, and comparing it directly with a Rect fails cleanly when it is
      // empty, with no need to unwrap it first.
      EXPECT_EQ(bar.ButtonRect(button), (Rect{right - 17, 5, 17, 17})) << Name(button);
      // The next button's right edge lies one button and one gap further left: 746 - 19 = 727.
      right -= 17 + 2;
    }
    // Goes through the three buttons whatever the window shows, because the loop above cannot
    // notice a rectangle handed out for a button that is absent.
    for (TitleBarPart button :
         {TitleBarPart::MinimizeButton, TitleBarPart::MaximizeButton, TitleBarPart::CloseButton}) {
      const bool shown = std::ranges::count(c.from_right, button) > 0;
      EXPECT_EQ(bar.ButtonRect(button).has_value(), shown) << Name(button);
    }
  }
}

// Probes sit on the first and last pixel of an area and just outside it, where an off-by-one
// shows. Row 21 tells the two heights apart: it still belongs to the 17-pixel buttons but is
// already below the 16-pixel icon. Where a window lacks a button or icon, the same point counts as
// caption.
TEST(TitleBarLayout, HitAreasOfTheMainWindowsAndADialogsBar) {
  struct Probe {
    int x, y;
    TitleBarPart main_window;  // icon, minimise and close
    TitleBarPart dialog;       // close only, no icon
  };
  // A 751-pixel bar: close at 729..745, minimise at 710..726, both rows 5..21; icon 9..24.
  const Probe probes[] = {
      {9, 5, TitleBarPart::Icon, TitleBarPart::Caption},
      {24, 20, TitleBarPart::Icon, TitleBarPart::Caption},
      {8, 10, TitleBarPart::Caption, TitleBarPart::Caption},
      {25, 10, TitleBarPart::Caption, TitleBarPart::Caption},
      {9, 21, TitleBarPart::Caption, TitleBarPart::Caption},
      {300, 11, TitleBarPart::Caption, TitleBarPart::Caption},
      {729, 5, TitleBarPart::CloseButton, TitleBarPart::CloseButton},
      {745, 21, TitleBarPart::CloseButton, TitleBarPart::CloseButton},
      {746, 10, TitleBarPart::Caption, TitleBarPart::Caption},
      {737, 4, TitleBarPart::Caption, TitleBarPart::Caption},
      {737, 22, TitleBarPart::Caption, TitleBarPart::Caption},
      {728, 10, TitleBarPart::Caption, TitleBarPart::Caption},  // the gap between the buttons
      {727, 10, TitleBarPart::Caption, TitleBarPart::Caption},
      {726, 10, TitleBarPart::MinimizeButton, TitleBarPart::Caption},
      {710, 21, TitleBarPart::MinimizeButton, TitleBarPart::Caption},
      {709, 10, TitleBarPart::Caption, TitleBarPart::Caption},
      {700, 10, TitleBarPart::Caption, TitleBarPart::Caption},  // where maximise would stand
  };
  const TitleBarLayout main_window(BuiltInMetrics(), kMainWindow, true, 751);
  const TitleBarLayout dialog(BuiltInMetrics(), kDialog, false, 751);
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(Name(main_window.HitTest(p.x, p.y)), Name(p.main_window));
    EXPECT_EQ(Name(dialog.HitTest(p.x, p.y)), Name(p.dialog));
  }
  const TitleBarLayout maximizable(BuiltInMetrics(), kAllButtons, true, 751);
  // With a maximise button, it takes the second place and minimise moves one place left.
  EXPECT_EQ(Name(maximizable.HitTest(726, 10)), "maximize");
  // Minimise now covers 691 to 707, so the point that was caption on the main window's bar hits a
  // button here.
  EXPECT_EQ(Name(maximizable.HitTest(700, 10)), "minimize");
}

// The clip runs from the caption's left edge to two pixels before the leftmost button. With no
// buttons the same gap is kept before the right inset, giving 300 - 5 - 2 - 5 = 288. It spans the
// whole bar height, while CaptionTop centres the text in the icon's rows: 5 + (16 - 14) / 2 = 6.
TEST(TitleBarLayout, CaptionFitsBetweenIconAndButtonsAndTheNaturalWidthShowsItWhole) {
  const TitleBarLayout main_window(BuiltInMetrics(), kMainWindow, true, 751);
  EXPECT_EQ(main_window.CaptionClip(), (Rect{27, 0, 710 - 2 - 27, 23}));
  EXPECT_EQ(main_window.CaptionTop(14), 6) << "centred in the 16 rows from y 5";
  EXPECT_EQ(main_window.CaptionTop(16), 5);
  const TitleBarLayout bare(BuiltInMetrics(), WindowButtons{.close = false}, false, 300);
  EXPECT_EQ(bare.CaptionClip(), (Rect{5, 0, 300 - 5 - 2 - 5, 23}));

  // A bar as wide as it asks to be clips nothing of the caption, and a pixel less clips it.
  for (const WindowButtons& buttons : {kMainWindow, kDialog, kAllButtons, WindowButtons{}}) {
    for (bool icon : {true, false}) {
      for (int caption : {0, 1, 137}) {
        // The bar is built with width 0 because the natural width depends on the buttons, icon and
        // caption, not on the bar's present width. For the main window with an icon and a caption
        // of 137 it is 27 + 137 + 2 + 36 + 5 = 207, where 36 is two buttons and their gap.
        const int natural =
            TitleBarLayout(BuiltInMetrics(), buttons, icon, 0).NaturalWidth(caption);
        EXPECT_EQ(TitleBarLayout(BuiltInMetrics(), buttons, icon, natural).CaptionClip().width,
                  caption);
        // An empty caption on a bar one pixel too narrow would give a width of -1, so this also
        // checks that the clip stops at zero.
        EXPECT_EQ(TitleBarLayout(BuiltInMetrics(), buttons, icon, natural - 1).CaptionClip().width,
                  std::max(0, caption - 1));
      }
    }
  }
}

// The end pieces keep their widths of 5 and 2 and the middle takes the rest. At width 7 the middle
// is empty and the ends touch.
TEST(TitleBarLayout, TheThreeImagesCoverTheBarEndToEnd) {
  for (int width : {751, 200, 7, 3}) {
    SCOPED_TRACE(width);
    const TitleBarPieces pieces =
        TitleBarLayout(BuiltInMetrics(), kMainWindow, true, width).Pieces();
    EXPECT_EQ(pieces.left, (Rect{0, 0, 5, 23}));
    EXPECT_EQ(pieces.right, (Rect{width - 2, 0, 2, 23}));
    EXPECT_EQ(pieces.middle.x, 5);
    EXPECT_EQ(pieces.middle.width, std::max(0, width - 7));
    // Below 7 pixels the right piece overlaps the left one, as at width 3 where it starts at x 1,
    // so the edges no longer meet and are not compared.
    if (width >= 7) {
      EXPECT_EQ(pieces.middle.right(), pieces.right.x);
    }
  }
}

// The border is 4 pixels at the sides and bottom, and the title bar takes the top 23 rows. So 751
// - 8 = 743 and 576 - 23 - 4 = 549, and WindowSizeFor must undo exactly that sum, or a window
// sized for its content would come out wrong.
TEST(WindowFrame, ClientAreaSitsInsideTheBorderBelowTheTitleBar) {
  const SkinMetrics& m = BuiltInMetrics();
  const WindowFrame frame(m, 751, 576);
  EXPECT_EQ(frame.TitleBar(), (Rect{0, 0, 751, 23}));
  EXPECT_EQ(frame.Client(), (Rect{4, 23, 743, 549}));
  EXPECT_EQ(WindowSizeFor(m, 743, 549), (FrameSize{751, 576})) << "and back";
  EXPECT_EQ(WindowFrame(m, 200, 66).Client(), (Rect{4, 23, 192, 39}));
  EXPECT_TRUE(WindowFrame(m, 5, 20).Client().empty()) << "smaller than the frame: no client area";

  // One-pixel lines down both sides below the title bar and along the bottom, inside the band
  // and outside the client area.
  const auto lines = frame.BorderLines();
  EXPECT_EQ(lines[0], (Rect{0, 23, 1, 553}));
  EXPECT_EQ(lines[1], (Rect{750, 23, 1, 553}));
  EXPECT_EQ(lines[2], (Rect{0, 575, 751, 1}));
  EXPECT_EQ(frame.Band(), (Rect{0, 23, 751, 553}));
  // Checking the end pixels is enough for the band, as a rectangle that holds a line's corners
  // holds the whole line. The side lines run down to the last row and share their lowest pixel
  // with the bottom line.
  for (const Rect& line : lines) {
    for (int x : {line.x, line.right() - 1}) {
      for (int y : {line.y, line.bottom() - 1}) {
        EXPECT_TRUE(frame.Band().Contains(x, y));
        EXPECT_FALSE(frame.Client().Contains(x, y));
      }
    }
  }
}

// The bottom corners are the 4 by 4 squares where a side and the bottom border cross: x 3 in row
// 572 is still a corner, x 4 is plain bottom. The bar's own ends stay title bar even at x 0, so
// there is no resizing from the top.
TEST(WindowFrame, SidesBottomAndBottomCornersResizeAndTheTopBelongsToTheTitleBar) {
  const WindowFrame frame(BuiltInMetrics(), 751, 576);
  struct Probe {
    int x, y;
    FramePart resizable;
  };
  const Probe probes[] = {
      {0, 0, FramePart::TitleBar},        {750, 0, FramePart::TitleBar},
      {0, 22, FramePart::TitleBar},       {400, 3, FramePart::TitleBar},
      {0, 23, FramePart::Left},           {3, 300, FramePart::Left},
      {4, 300, FramePart::Client},        {746, 300, FramePart::Client},
      {747, 300, FramePart::Right},       {750, 300, FramePart::Right},
      {300, 571, FramePart::Client},      {300, 572, FramePart::Bottom},
      {300, 575, FramePart::Bottom},      {0, 575, FramePart::BottomLeft},
      {3, 572, FramePart::BottomLeft},    {4, 572, FramePart::Bottom},
      {750, 575, FramePart::BottomRight}, {747, 572, FramePart::BottomRight},
      {4, 23, FramePart::Client},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(frame.HitTest(p.x, p.y, true), p.resizable);
    const FramePart fixed = frame.HitTest(p.x, p.y, false);
    // Turning resizing off changes the answer for border pixels only. Client and title bar must
    // come out the same either way.
    if (p.resizable == FramePart::Client || p.resizable == FramePart::TitleBar) {
      EXPECT_EQ(fixed, p.resizable);
    } else {
      EXPECT_EQ(fixed, FramePart::Border) << "a window that cannot be resized is not";
    }
  }
}

// Entry i is the number of pixels cut from the end of row i, counted from the outer edge, and rows
// that lose nothing are left out. For diameter 16 the cuts are 5, 3, 2, 1, 1. Three rows are cut
// deeper than one pixel, which matches the cut of 3 in row 1.
TEST(WindowShape, CornerRowsFollowTheCircleAndAreTheSameAcrossTheDiagonal) {
  EXPECT_EQ(CornerInsets(9), (std::vector<int>{2, 1}));
  EXPECT_EQ(CornerInsets(16), (std::vector<int>{5, 3, 2, 1, 1}));
  EXPECT_TRUE(CornerInsets(0).empty()) << "a square corner";
  EXPECT_TRUE(CornerInsets(1).empty());
  // The pixels a corner leaves out are the same whether read by rows or by columns, as for any
  // quarter circle: the number of rows cut deeper than column c is the cut of row c.
  for (int diameter = 2; diameter <= 40; ++diameter) {
    SCOPED_TRACE(diameter);
    const std::vector<int> insets = CornerInsets(diameter);
    // Sorting by greater allows equal neighbours, which is needed because several rows can lose
    // the same number of pixels.
    EXPECT_TRUE(std::ranges::is_sorted(insets, std::greater<>()));
    for (size_t c = 0; c < insets.size(); ++c) {
      const auto deeper = std::ranges::count_if(insets, [&](int inset) { return inset > int(c); });
      EXPECT_EQ(deeper, insets[c]) << "column " << c;
    }
  }
}

// The outline is a list of one-row strips for the cut rows with one full-width block between them.
// With both ends rounded, a height of 50 leaves 50 - 2 - 2 = 46 rows for the block, and the bottom
// strips mirror the top ones.
TEST(WindowShape, TopCornersRoundedBottomOnesSquareAndNothingOutsideTheWindow) {
  EXPECT_EQ(WindowShape(751, 576, 9, 0),
            (std::vector<Rect>{{2, 0, 747, 1}, {1, 1, 749, 1}, {0, 2, 751, 574}}));
  EXPECT_EQ(WindowShape(100, 50, 9, 9),
            (std::vector<Rect>{
                {2, 0, 96, 1}, {1, 1, 98, 1}, {0, 2, 100, 46}, {1, 48, 98, 1}, {2, 49, 96, 1}}));
  EXPECT_EQ(WindowShape(100, 50, 0, 0), (std::vector<Rect>{{0, 0, 100, 50}}));
  // A window narrower or lower than its corners: no empty or inverted rectangle, nothing out.
  for (const auto& [w, h] : {std::pair{3, 3}, {1, 1}, {4, 2}, {0, 10}, {10, 0}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    for (const Rect& r : WindowShape(w, h, 9, 9)) {
      EXPECT_FALSE(r.empty());
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.right(), w);
      EXPECT_LE(r.bottom(), h);
    }
  }
  // Row 0 would be 3 - 2 * 2 = -1 pixels wide and is dropped, row 1 keeps its one middle pixel,
  // and row 2 is whole.
  EXPECT_EQ(WindowShape(3, 3, 9, 0), (std::vector<Rect>{{1, 1, 1, 1}, {0, 2, 3, 1}}));
}

}  // namespace
