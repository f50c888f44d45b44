// Colour reduction: few colours survive exactly, many are spread evenly over the palette, and
// each pixel goes to its nearest entry.
#include "tools/icon/median_cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

int ChannelError(Rgb a, Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST(MedianCutTest, KeepsEveryColourWhenThereAreFewEnough) {
  // Repeats of one colour must not take up entries of their own.
  const std::vector<Rgb> colours{{255, 255, 255}, {10, 40, 200}, {10, 40, 200}, {10, 40, 200},
                                 {10, 40, 201},   {90, 90, 90},  {0, 0, 0}};
  for (std::size_t max_colours : {5u, 16u, 256u}) {
    SCOPED_TRACE(max_colours);
    std::vector<Rgb> palette = MedianCutPalette(colours, max_colours);
    EXPECT_EQ(palette.size(), 5u);
    for (Rgb c : colours) EXPECT_EQ(palette[NearestPaletteIndex(palette, c)], c);
  }
}

TEST(MedianCutTest, SpreadsAGradientEvenly) {
  struct Case {
    std::size_t max_colours;
    int max_error;  // half of an equal share of the ramp, rounded up
  };
  std::vector<Rgb> ramp;
  for (int v = 0; v < 256; ++v)
    ramp.push_back({static_cast<std::uint8_t>(v), 128, static_cast<std::uint8_t>(255 - v)});
  for (Case c : {Case{4, 32}, Case{16, 8}, Case{64, 2}}) {
    SCOPED_TRACE(c.max_colours);
    std::vector<Rgb> palette = MedianCutPalette(ramp, c.max_colours);
    EXPECT_EQ(palette.size(), c.max_colours);
    int worst = 0;
    for (Rgb colour : ramp)
      worst = std::max(worst, ChannelError(palette[NearestPaletteIndex(palette, colour)], colour));
    EXPECT_LE(worst, c.max_error);
  }
}

TEST(MedianCutTest, FollowsWhereTheColoursAre) {
  // Mostly blues and a little white: the blues get nearly all the entries.
  std::vector<Rgb> colours(10, Rgb{255, 255, 255});
  for (int v = 0; v < 200; ++v) colours.push_back({20, static_cast<std::uint8_t>(v), 220});
  std::vector<Rgb> palette = MedianCutPalette(colours, 8);
  auto blues = std::count_if(palette.begin(), palette.end(), [](Rgb c) { return c.r < 100; });
  EXPECT_GE(blues, 6);
  EXPECT_EQ(palette[NearestPaletteIndex(palette, {255, 255, 255})], (Rgb{255, 255, 255}));
}

TEST(MedianCutTest, RejectsImpossibleRequests) {
  const std::vector<Rgb> one{{1, 2, 3}};
  EXPECT_THROW(MedianCutPalette(one, 0), std::invalid_argument);
  EXPECT_TRUE(MedianCutPalette({}, 16).empty());
  EXPECT_THROW(NearestPaletteIndex({}, Rgb{0, 0, 0}), std::invalid_argument);
}

}  // namespace
