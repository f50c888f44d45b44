// The colours a skinned window is drawn in: fixed colours as the skin stores them, system
// colours from the backend's lookup, and the inactive caption chosen against the part of the
// title bar that is behind the caption, not the whole bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/skin/caption_colors.h"
#include "platform/common/skin/skin_bmp.h"
#include "platform/common/skin/skin_data_error.h"
#include "platform/common/skin/skin_palette.h"
#include "tests/unit/skin_test_records.h"

namespace {

using namespace verbolo::skin;

constexpr verbolo::SkinRgb kWhite{0xFF, 0xFF, 0xFF};
constexpr verbolo::SkinRgb kBlue{0x4B, 0x7B, 0xC8};
constexpr verbolo::SkinRgb kBlack{0, 0, 0};
constexpr verbolo::SkinRgb kBorderGradient{0xD7, 0xE4,
                                           0xF2};  // what the lookup gives for colour 28

// The skin with a title bar middle that is blue in the caption's rows (5 to 20) and black above
// and below them, so the bar behind the caption differs from the bar as a whole.
verbolo::SkinData SkinWithBlueCaptionRows() {
  std::vector<verbolo::SkinRecord> records = PatternSkinRecords();
  verbolo::SkinBitmap middle{23, 23, 24, {}, {}};
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 23; ++x)
      middle.pixels.push_back(verbolo::PackSkinRgb(y >= 5 && y < 21 ? kBlue : kBlack));
  }
  RecordNamed(records, "TitleBarClientImage").payload = verbolo::EncodeSkinBmp(middle);
  return verbolo::SkinData(verbolo::WriteSkinContainer(records));
}

verbolo::SkinSystemColorLookup Theme(verbolo::SkinRgb inactive_caption) {
  return [inactive_caption](int index) {
    if (index == 3) return inactive_caption;
    if (index == 28) return kBorderGradient;
    throw ESkinDataError("no system colour " + std::to_string(index));
  };
}

TEST(SkinPalette, FixedColoursAsStoredAndTheBorderFromTheUsersColours) {
  const SkinPalette p = ReadSkinPalette(PatternSkin(), Theme({0xBF, 0xCD, 0xDB}));
  EXPECT_EQ(p.form_background, (verbolo::SkinRgb{0xF1, 0xF1, 0xF1}));
  EXPECT_EQ(p.form_border, kBorderGradient) << "system colour 28";
  EXPECT_EQ(p.control_border, (verbolo::SkinRgb{0x68, 0x68, 0x68}));
  EXPECT_EQ(p.title_font, kWhite);
  EXPECT_EQ(p.menu_background, (verbolo::SkinRgb{0xF1, 0xF1, 0xF1}));
  EXPECT_EQ(p.menu_font, kBlack);
  EXPECT_EQ(p.menu_bar, (verbolo::SkinRgb{0xF1, 0xF1, 0xF1}));
  EXPECT_EQ(p.menu_selected_background, (verbolo::SkinRgb{0x33, 0x6A, 0xBC}));
  EXPECT_EQ(p.menu_selected_border, (verbolo::SkinRgb{0x33, 0x6A, 0xBC}));
  EXPECT_EQ(p.menu_selected_font, kWhite);
  EXPECT_EQ(CaptionColor(p, true), kWhite);
  EXPECT_EQ(CaptionColor(p, false), p.inactive_title_font);
}

TEST(SkinPalette, InactiveCaptionIsJudgedAgainstTheBarBehindTheCaption) {
  const verbolo::SkinData skin = SkinWithBlueCaptionRows();
  // The classic grey-blue stands apart from white and reads on blue: kept as it is.
  const verbolo::SkinRgb grey_blue{0xBF, 0xCD, 0xDB};
  EXPECT_EQ(ReadSkinPalette(skin, Theme(grey_blue)).inactive_title_font, grey_blue);
  // A light theme's nearly white colour cannot be told from white: the caption fades toward
  // the blue behind it, not toward the bar's black top and bottom rows.
  const verbolo::SkinRgb light{0xF6, 0xF5, 0xF4};
  const verbolo::SkinRgb chosen = ReadSkinPalette(skin, Theme(light)).inactive_title_font;
  EXPECT_EQ(chosen, verbolo::InactiveCaptionColor(light, kWhite, kBlue));
  std::vector<verbolo::SkinRgb> whole_bar(16 * 23, kBlue);
  whole_bar.insert(whole_bar.end(), 7 * 23, kBlack);
  ASSERT_NE(chosen, verbolo::InactiveCaptionColor(light, kWhite, verbolo::MeanColor(whole_bar)))
      << "the fixture tells the two bars apart";
}

TEST(SkinPalette, ASystemColourWithoutALookupOrUnknownToItIsAClearError) {
  try {
    ReadSkinPalette(PatternSkin(), {});
    ADD_FAILURE() << "read without a lookup";
  } catch (const ESkinDataError& e) {
    EXPECT_NE(std::string(e.what()).find("system colour 28"), std::string::npos) << e.what();
  }
  const verbolo::SkinSystemColorLookup knows_only_28 = [](int index) {
    if (index == 28) return kBorderGradient;
    throw ESkinDataError("no system colour " + std::to_string(index));
  };
  EXPECT_THROW(ReadSkinPalette(PatternSkin(), knows_only_28), ESkinDataError)
      << "the inactive caption asks for colour 3";
}

}  // namespace
