// The inactive caption's colour: the contrast measure itself, when the theme's colour is kept,
// and that whatever the theme gives, the caption of an inactive window can be told from the
// active one and read on the bar.
#include "platform/common/skin/caption_colors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr verbolo::SkinRgb kWhite{0xFF, 0xFF, 0xFF};
constexpr verbolo::SkinRgb kBlack{0x00, 0x00, 0x00};
// A mid-blue bar, as the skin's title bar is behind its caption.
constexpr verbolo::SkinRgb kBlueBar{0x4B, 0x7B, 0xC8};

TEST(CaptionColors, ContrastRatioIsTheLuminanceRatioOfTheGuidelines) {
  EXPECT_DOUBLE_EQ(verbolo::RelativeLuminance(kBlack), 0.0);
  EXPECT_DOUBLE_EQ(verbolo::RelativeLuminance(kWhite), 1.0);
  EXPECT_NEAR(verbolo::ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
  EXPECT_NEAR(verbolo::ContrastRatio(kWhite, kBlack), 21.0, 1e-9) << "the order does not matter";
  EXPECT_DOUBLE_EQ(verbolo::ContrastRatio(kBlueBar, kBlueBar), 1.0);
  // Published values: mid grey #777777 on white is 4.48, pure red on white 4.00.
  EXPECT_NEAR(verbolo::ContrastRatio({0x77, 0x77, 0x77}, kWhite), 4.48, 0.01);
  EXPECT_NEAR(verbolo::ContrastRatio({0xFF, 0x00, 0x00}, kWhite), 4.00, 0.01);
  // Green weighs far more than blue in lightness.
  EXPECT_GT(verbolo::RelativeLuminance({0, 0x80, 0}), 5 * verbolo::RelativeLuminance({0, 0, 0x80}));
}

TEST(CaptionColors, MeanColorAveragesEachChannel) {
  const std::vector<verbolo::SkinRgb> pixels = {{0x10, 0x20, 0x30}, {0x30, 0x40, 0x51}};
  EXPECT_EQ(verbolo::MeanColor(pixels), (verbolo::SkinRgb{0x20, 0x30, 0x41}));
  EXPECT_EQ(verbolo::MeanColor(std::vector<verbolo::SkinRgb>{kBlueBar}), kBlueBar);
  EXPECT_EQ(verbolo::MeanColor({}), (verbolo::SkinRgb{})) << "no pixels, no colour";
}

TEST(CaptionColors, ThemeColourIsKeptOnlyWhereItIsApartAndReadable) {
  struct Case {
    const char* theme;
    verbolo::SkinRgb inactive;
    bool kept;
  };
  const Case cases[] = {
      // A light theme's nearly white inactive title bar (Adwaita): cannot be told from white.
      {"light theme", {0xF6, 0xF5, 0xF4}, false},
      {"white", kWhite, false},
      // Windows' own grey-blue for inactive title bars: apart from white, readable on blue.
      {"classic grey-blue", {0xBF, 0xCD, 0xDB}, true},
      // A dark theme's dark grey stands well apart and is still read on the bar.
      {"dark theme", {0x20, 0x20, 0x20}, true},
      // The bar's own colour, or one close to it, would hide the caption.
      {"the bar's colour", kBlueBar, false},
      {"near the bar", {0x55, 0x80, 0xC0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theme);
    const verbolo::SkinRgb chosen = verbolo::InactiveCaptionColor(c.inactive, kWhite, kBlueBar);
    EXPECT_EQ(chosen == c.inactive, c.kept);
  }
}

TEST(CaptionColors, WhateverTheThemeGivesTheInactiveCaptionIsApartAndReadable) {
  // Every theme colour on a coarse grid of the colour cube, on three bars a skin might have.
  const verbolo::SkinRgb bars[] = {kBlueBar, {0x2B, 0x5C, 0xAE}, {0x60, 0x60, 0x60}};
  for (const verbolo::SkinRgb& bar : bars) {
    SCOPED_TRACE(testing::Message()
                 << "bar " << int(bar.red) << "," << int(bar.green) << "," << int(bar.blue));
    int replaced = 0;
    for (int r = 0; r < 256; r += 15) {
      for (int g = 0; g < 256; g += 15) {
        for (int b = 0; b < 256; b += 15) {
          const verbolo::SkinRgb theme{uint8_t(r), uint8_t(g), uint8_t(b)};
          const verbolo::SkinRgb chosen = verbolo::InactiveCaptionColor(theme, kWhite, bar);
          ASSERT_GE(verbolo::ContrastRatio(chosen, kWhite), verbolo::kCaptionStateContrast)
              << r << "," << g << "," << b;
          ASSERT_GE(verbolo::ContrastRatio(chosen, bar), verbolo::kCaptionReadableContrast)
              << r << "," << g << "," << b;
          replaced += !(chosen == theme);
        }
      }
    }
    EXPECT_GT(replaced, 0) << "some theme colours fail on this bar and are replaced";
  }
}

TEST(CaptionColors, ReplacementIsTheActiveCaptionFadedTowardTheBarJustEnough) {
  const verbolo::SkinRgb chosen =
      verbolo::InactiveCaptionColor({0xF6, 0xF5, 0xF4}, kWhite, kBlueBar);
  // Between white and the bar in every channel: a faded caption, not some other hue.
  EXPECT_LE(chosen.red, kWhite.red);
  EXPECT_GE(chosen.red, kBlueBar.red);
  EXPECT_GE(chosen.green, kBlueBar.green);
  EXPECT_GE(chosen.blue, kBlueBar.blue);
  EXPECT_GE(verbolo::ContrastRatio(chosen, kWhite), verbolo::kCaptionStateContrast);
  // Just enough: little more than the step that is asked for, so as readable as it can be.
  EXPECT_LT(verbolo::ContrastRatio(chosen, kWhite), verbolo::kCaptionStateContrast + 0.02);
  EXPECT_GE(verbolo::ContrastRatio(chosen, kBlueBar), verbolo::kCaptionReadableContrast);
}

TEST(CaptionColors, BarTooCloseToTheActiveCaptionLeavesTheThemesChoice) {
  // A skin whose bar is as light as its caption leaves no faded colour that stands apart.
  const verbolo::SkinRgb theme{0x80, 0x80, 0x80};
  EXPECT_EQ(verbolo::InactiveCaptionColor(theme, kWhite, {0xF8, 0xF8, 0xF8}), theme);
}

}  // namespace
