// The scaling of a stored layout on a display with another pixels-per-inch setting: the
// rounding of its arithmetic, and when it scales at all.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/common/layout_scaling.h"

namespace {

TEST(LayoutScaling, RoundsLikeTheLayoutArithmetic) {
  struct Case {
    int a, b, c, result;
  } cases[] = {{11, 144, 96, 17}, {-11, 144, 96, -17}, {11, 120, 96, 14}, {11, 96, 96, 11},
               {5, 1, 2, 3},      {-5, 1, 2, -3},      {709, 16, 13, 873}, {0, 7, 3, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(verbolo::MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
  }
  EXPECT_THROW(verbolo::MulDiv(1, 1, 0), std::domain_error);
}

TEST(LayoutScaling, ScalesOnlyAwayFromTheLayoutsSettingAndWhenTheFontMeasuresDifferently) {
  // The "0" height the font measures, as the form's measuring would report it.
  auto measures = [](int height) { return [height] { return height; }; };
  EXPECT_FALSE(verbolo::LayoutScaleFor(96, 96, measures(16), 13).Scales()) << "96 dpi never scales";
  // Measuring waits for the font system, so at the layout's own setting it is not asked for.
  EXPECT_FALSE(verbolo::LayoutScaleFor(
                   96, 96,
                   [] {
                     ADD_FAILURE() << "measured at 96 dpi";
                     return 13;
                   },
                   13)
                   .Scales());
  EXPECT_FALSE(verbolo::LayoutScaleFor(144, 96, measures(13), 13).Scales());
  const verbolo::LayoutScale scale = verbolo::LayoutScaleFor(144, 96, measures(20), 13);
  ASSERT_TRUE(scale.Scales());
  EXPECT_EQ(scale.Apply(16), 25);   // 16 * 20 / 13 = 24.6
  EXPECT_EQ(scale.Apply(467), 718);  // 467 * 20 / 13 = 718.46
}

}  // namespace
