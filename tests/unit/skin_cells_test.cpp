// Which cell each skinned part shows in each state, checked against the skin's own images (the
// cell must exist and be one the skin means for that part), how an image is cut to be stretched
// with its edges kept, and where the tab control's frame and bar go.
#include "platform/common/skin/skin_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/common/skin/tab_control_layout.h"
#include "tests/unit/skin_test_records.h"

namespace {

using namespace verbolo::skin;

const verbolo::SkinData& Skin() {
  static const verbolo::SkinData skin = PatternSkin();
  return skin;
}

TEST(SkinCells, TitleButtonsShowTheirOwnThreeCellsAndMaximiseTurnsIntoRestore) {
  struct Case {
    TitleBarPart button;
    bool maximized_or_minimized;
    int normal, hot, pressed;  // TitleBarButtonImage, counted from 1
  };
  // 1-3 are not drawn, 4-6 help, 7-9 maximise, 10-12 restore, 13-15 minimise, 16-18 close.
  const Case cases[] = {
      {TitleBarPart::MinimizeButton, false, 13, 14, 15},
      {TitleBarPart::MinimizeButton, true, 13, 14, 15},
      {TitleBarPart::MaximizeButton, false, 7, 8, 9},
      {TitleBarPart::MaximizeButton, true, 10, 11, 12},
      {TitleBarPart::CloseButton, false, 16, 17, 18},
      {TitleBarPart::CloseButton, true, 16, 17, 18},
  };
  const int cells = Skin().Image("TitleBarButtonImage").cells;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.button)) +
                 (c.maximized_or_minimized ? " maximised" : " normal"));
    const TitleButton face = TitleButtonFace(c.button, c.maximized_or_minimized);
    EXPECT_EQ(TitleButtonCell(face, ButtonState::Normal), c.normal);
    EXPECT_EQ(TitleButtonCell(face, ButtonState::Hot), c.hot);
    EXPECT_EQ(TitleButtonCell(face, ButtonState::Pressed), c.pressed);
    EXPECT_LE(c.pressed, cells) << "a cell the image has";
    EXPECT_EQ(TitleButtonPlace(face), c.button) << "restore stands where maximise does";
  }
  EXPECT_THROW(TitleButtonFace(TitleBarPart::Caption, false), std::invalid_argument);
  EXPECT_THROW(TitleButtonFace(TitleBarPart::Icon, false), std::invalid_argument);
}

TEST(SkinCells, PressedShowsOnlyUnderThePointerForTitleButtonsAndWheneverPushedInForPushButtons) {
  struct Case {
    bool pointer_over, held;
    ButtonState title_button, push_button;
  };
  const Case cases[] = {
      {false, false, ButtonState::Normal, ButtonState::Normal},
      {true, false, ButtonState::Hot, ButtonState::Hot},
      {true, true, ButtonState::Pressed, ButtonState::Pressed},
      // Dragged off while held: the title button lets go of its pressed look (releasing there
      // gives nothing); a push button held by the keyboard stays pushed in.
      {false, true, ButtonState::Normal, ButtonState::Pressed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pointer_over ? "over" : "away") + (c.held ? ", held" : ""));
    EXPECT_EQ(TitleButtonState(c.pointer_over, c.held), c.title_button);
    EXPECT_EQ(PushButtonState(c.held, c.pointer_over), c.push_button);
  }
}

TEST(SkinCells, PushButtonsAndTabsUseTheCellsOfTheirImagesInOrder) {
  const int button_cells = Skin().Image(kPushButtonImage.entry).cells;
  EXPECT_EQ(PushButtonCell(ButtonState::Normal), 1);
  EXPECT_EQ(PushButtonCell(ButtonState::Hot), 2);
  EXPECT_EQ(PushButtonCell(ButtonState::Pressed), 3);
  EXPECT_EQ(button_cells, 3);
  EXPECT_EQ(TabCell(true), 1) << "the page in front";
  EXPECT_EQ(TabCell(false), 2);
  EXPECT_EQ(Skin().Image(kTabImage.entry).cells, 2);
  // The stretched images are entries of the skin, and what they keep fits in one cell.
  for (const StretchedImage& image : {kTitleBarMiddle, kPushButtonImage, kTabImage, kTabBarImage}) {
    SCOPED_TRACE(std::string(image.entry));
    const verbolo::SkinImage& entry = Skin().Image(image.entry);
    EXPECT_LE(image.kept.left + image.kept.right, entry.cell_width());
    EXPECT_LE(image.kept.top + image.kept.bottom, entry.height);
  }
}

// Whether the rectangles cover area exactly, each pixel once.
bool Tile(const std::vector<Rect>& pieces, const Rect& area) {
  std::vector<int> covered(area.width * area.height, 0);
  for (const Rect& piece : pieces) {
    for (int y = piece.y; y < piece.bottom(); ++y) {
      for (int x = piece.x; x < piece.right(); ++x) {
        if (!area.Contains(x, y)) return false;
        ++covered[(y - area.y) * area.width + (x - area.x)];
      }
    }
  }
  return std::ranges::all_of(covered, [](int n) { return n == 1; });
}

TEST(StretchSlices, KeptEdgesStayAtTheirSizeAndTheRestIsStretchedOverTheWholePart) {
  // A push button's cell (84 x 23) over a 100 x 30 button with 4-pixel corners kept.
  const Rect button{10, 20, 100, 30};
  const std::vector<StretchSlice> slices = StretchSlices(84, 23, button, kPushButtonImage.kept);
  ASSERT_EQ(slices.size(), 9u);
  std::vector<Rect> sources, dests;
  for (const StretchSlice& s : slices) {
    sources.push_back(s.source);
    dests.push_back(s.dest);
  }
  EXPECT_TRUE(Tile(sources, {0, 0, 84, 23})) << "every pixel of the cell is drawn once";
  EXPECT_TRUE(Tile(dests, button)) << "every pixel of the button is drawn once";
  EXPECT_EQ(slices.front(), (StretchSlice{{0, 0, 4, 4}, {10, 20, 4, 4}})) << "top-left corner";
  EXPECT_EQ(slices.back(), (StretchSlice{{80, 19, 4, 4}, {106, 46, 4, 4}})) << "bottom-right";
  EXPECT_EQ(slices[4], (StretchSlice{{4, 4, 76, 15}, {14, 24, 92, 22}})) << "the stretched middle";

  // Nothing kept: the whole image over the whole part, as the title bar's middle is drawn.
  EXPECT_EQ(StretchSlices(23, 23, {5, 0, 744, 23}, kTitleBarMiddle.kept),
            (std::vector<StretchSlice>{{{0, 0, 23, 23}, {5, 0, 744, 23}}}));
  // A tab: ends kept across the full height.
  const auto tab = StretchSlices(18, 17, {0, 0, 60, 17}, kTabImage.kept);
  EXPECT_EQ(tab, (std::vector<StretchSlice>{{{0, 0, 6, 17}, {0, 0, 6, 17}},
                                            {{6, 0, 6, 17}, {6, 0, 48, 17}},
                                            {{12, 0, 6, 17}, {54, 0, 6, 17}}}));
  // Narrower than its kept ends: each end cut to its half, never squeezed, nothing drawn
  // outside the part.
  EXPECT_EQ(
      StretchSlices(18, 17, {0, 0, 10, 17}, kTabImage.kept),
      (std::vector<StretchSlice>{{{0, 0, 5, 17}, {0, 0, 5, 17}}, {{13, 0, 5, 17}, {5, 0, 5, 17}}}));
  EXPECT_EQ(StretchSlices(84, 23, {0, 0, 7, 3}, kPushButtonImage.kept),
            (std::vector<StretchSlice>{{{0, 0, 3, 1}, {0, 0, 3, 1}},
                                       {{80, 0, 4, 1}, {3, 0, 4, 1}},
                                       {{0, 21, 3, 2}, {0, 1, 3, 2}},
                                       {{80, 21, 4, 2}, {3, 1, 4, 2}}}));
  EXPECT_TRUE(StretchSlices(18, 17, {0, 0, 0, 17}, kTabImage.kept).empty());
}

TEST(TabControlLayout, FrameOnePixelOutsideThePageAndTheBarRightAboveIt) {
  const Rect page{12, 40, 700, 480};
  const Rect frame = PageFrame(page);
  EXPECT_EQ(frame, (Rect{11, 39, 702, 482}));
  const Rect bar = TabBar(frame);
  EXPECT_EQ(bar, (Rect{11, 32, 702, 7}));
  EXPECT_EQ(bar.bottom(), frame.y) << "the bar touches the frame";
  EXPECT_EQ(TabWidth(40), 56) << "8 pixels each side of the caption";
}

}  // namespace
