// Palettes of the skin generator: exact when the colours fit, a close median cut when they do
// not, and a see-through colour that never mixes with its neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "tools/skin/palette.h"

namespace {

int Channel(uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

int WorstChannelError(const std::vector<uint32_t>& pixels, const IndexedPixels& indexed) {
  int worst = 0;
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t got = indexed.palette.at(indexed.indices.at(i));
    for (int shift : {0, 8, 16}) {
      worst = std::max(worst, std::abs(Channel(pixels[i], shift) - Channel(got, shift)));
    }
  }
  return worst;
}

TEST(SkinPalette, KeepsEveryColourWhenTheyFit) {
  const std::vector<uint32_t> pixels = {0x336ABC, 0xF1F1F1, 0x336ABC, 0x686868, 0xFF00FF};
  const IndexedPixels indexed = QuantizePixels(pixels, 16, 0xFF00FF);
  EXPECT_EQ(indexed.palette.size(), 4u);
  EXPECT_EQ(WorstChannelError(pixels, indexed), 0);
}

TEST(SkinPalette, CutsManyColoursCloselyIntoTheBudget) {
  struct Case {
    size_t budget;
    int tolerance;  // the worst error a channel may show
  };
  std::vector<uint32_t> pixels;  // a red-to-blue ramp over a grey ramp: 1024 colours
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) pixels.push_back(((x * 8) << 16) | ((y * 8) << 8) | (255 - x * 8));
  }
  for (const Case& c : {Case{256, 12}, Case{16, 48}}) {
    SCOPED_TRACE(c.budget);
    const IndexedPixels indexed = QuantizePixels(pixels, c.budget, std::nullopt);
    EXPECT_LE(indexed.palette.size(), c.budget);
    EXPECT_GT(indexed.palette.size(), c.budget / 2);
    EXPECT_LE(WorstChannelError(pixels, indexed), c.tolerance);
    // The same input always gives the same palette, so builds are reproducible.
    const IndexedPixels again = QuantizePixels(pixels, c.budget, std::nullopt);
    EXPECT_EQ(again.palette, indexed.palette);
    EXPECT_EQ(again.indices, indexed.indices);
  }
}

TEST(SkinPalette, SeeThroughColourStaysExactAndApart) {
  std::vector<uint32_t> pixels;
  for (int i = 0; i < 200; ++i) pixels.push_back(0xF0F0F0 + (i % 16) * 0x010101 - 0x101010);
  pixels.push_back(0xFFFFFF);  // see-through, among many near-whites
  const IndexedPixels indexed = QuantizePixels(pixels, 4, 0xFFFFFF);
  ASSERT_LE(indexed.palette.size(), 4u);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const bool see_through = pixels[i] == 0xFFFFFF;
    EXPECT_EQ(indexed.palette.at(indexed.indices[i]) == 0xFFFFFF, see_through) << i;
  }
}

}  // namespace
