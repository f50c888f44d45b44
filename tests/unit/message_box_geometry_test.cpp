// Where a message box goes: centred over its owner or the work area, and kept inside the work
// area when the owner stands near or past its edge; and the widest it may grow.
#include "platform/common/message_box_geometry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct PlacementCase {
  const char* name;
  std::optional<verbolo::BoxRect> owner;
  int width, height;
  verbolo::BoxRect work_area;
  int x, y;
};

TEST(MessageBoxGeometryTest, PlacesTheBoxCentredAndInsideTheWorkArea) {
  const verbolo::BoxRect screen{0, 0, 1280, 1024};
  const verbolo::BoxRect panel_left{64, 0, 1216, 1000};  // a panel on the left, one at the bottom
  const PlacementCase cases[] = {
      {"over the screen", std::nullopt, 300, 120, screen, 490, 452},
      {"over a work area that does not start at 0", std::nullopt, 300, 120, panel_left, 522, 440},
      {"over the owner", verbolo::BoxRect{100, 50, 800, 600}, 300, 120, screen, 350, 290},
      {"odd spare pixels round down", verbolo::BoxRect{0, 0, 301, 121}, 200, 60, screen, 50, 30},
      {"wider than the owner", verbolo::BoxRect{400, 300, 100, 80}, 301, 120, screen, 299, 280},
      {"owner past the left and top", verbolo::BoxRect{-500, -400, 600, 500}, 300, 120, screen, 0,
       0},
      {"owner past the right and bottom", verbolo::BoxRect{1100, 900, 600, 500}, 300, 120, screen,
       980, 904},
      {"owner under the left panel", verbolo::BoxRect{0, 0, 100, 100}, 300, 120, panel_left, 64, 0},
      {"larger than the work area", std::nullopt, 1400, 1100, screen, 0, 0},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [x, y] = verbolo::CentredPlacement(c.owner, c.width, c.height, c.work_area);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST(MessageBoxGeometryTest, TheWidestBoxIsTwoThirdsOfTheWorkArea) {
  EXPECT_EQ(verbolo::WidestMessageBox({0, 0, 1280, 1024}), 853);
  EXPECT_EQ(verbolo::WidestMessageBox({64, 0, 1216, 1000}), 810);
  EXPECT_EQ(verbolo::WidestMessageBox({0, 0, 0, 0}), 0);
}

TEST(MessageBoxGeometryTest, MeasuresScaleWithTheDisplaysResolution) {
  EXPECT_EQ(verbolo::ScaledToDisplay(75, 96), 75);
  EXPECT_EQ(verbolo::ScaledToDisplay(75, 144), 113);  // 112.5 rounds up
  EXPECT_EQ(verbolo::ScaledToDisplay(23, 120), 29);
  EXPECT_EQ(verbolo::ScaledToDisplay(32, 192), 64);
}

}  // namespace
