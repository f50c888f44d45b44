// Decoding of skin colours: byte order of fixed colours, system colours through the lookup, and
// values that are neither.
#include "platform/common/skin/skin_color.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/skin/skin_data_error.h"
#include "platform/common/skin/skin_entries.h"

namespace {

// The stored number reads as blue, green, red from high to low byte: 12347955 is 0xBC6A33, which
// gives red 0x33, green 0x6A and blue 0xBC. The last two rows set one channel each, so swapped
// bytes can't go unnoticed as they would with the greys.
TEST(SkinColor, FixedColoursKeepRedInTheLowByte) {
  struct Case {
    int32_t stored;
    verbolo::SkinRgb expected;
  };
  // Decimal values as the skin stores them, beside the colour each stands for.
  const Case cases[] = {
      {15856113, {0xF1, 0xF1, 0xF1}}, {12347955, {0x33, 0x6A, 0xBC}}, {6842472, {0x68, 0x68, 0x68}},
      {13554646, {0xD6, 0xD3, 0xCE}}, {16777215, {0xFF, 0xFF, 0xFF}}, {0, {0x00, 0x00, 0x00}},
      {0x0000FF, {0xFF, 0x00, 0x00}}, {0xFF0000, {0x00, 0x00, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_FALSE(verbolo::IsSkinSystemColor(c.stored));
    EXPECT_EQ(verbolo::ResolveSkinColor(c.stored), c.expected);
    // A fixed colour never consults the theme.
    EXPECT_EQ(verbolo::ResolveSkinColor(
                  c.stored, [](int) -> verbolo::SkinRgb { throw std::logic_error("asked"); }),
              c.expected);
  }
}

TEST(SkinColor, SystemColoursFollowTheLookup) {
  // The number is 0xFF00001C read as a signed value: 0xFF in the top byte marks a system colour
  // and the low part, 0x1C, is index 28. The assertion stops the test if the table changes, since
  // the 28s below depend on it.
  const int32_t border = verbolo::FindSkinEntry("FormBorderColor")->value;
  ASSERT_EQ(border, -16777188);
  EXPECT_TRUE(verbolo::IsSkinSystemColor(border));
  EXPECT_EQ(verbolo::SkinSystemColorIndex(border), 28);

  std::vector<int> asked;
  // Returns the index as red, so the resolved colour itself shows which index was asked for.
  auto theme = [&asked](int index) {
    asked.push_back(index);
    return verbolo::SkinRgb{static_cast<uint8_t>(index), 0x80, 0x40};
  };
  EXPECT_EQ(verbolo::ResolveSkinColor(border, theme), (verbolo::SkinRgb{28, 0x80, 0x40}));
  EXPECT_EQ(verbolo::ResolveSkinColor(static_cast<int32_t>(0xFF000003u), theme),
            (verbolo::SkinRgb{3, 0x80, 0x40}));
  // One request for each colour resolved, in order, with the marker byte already removed.
  EXPECT_EQ(asked, (std::vector<int>{28, 3}));
}

TEST(SkinColor, RejectsValuesThatAreNoColour) {
  struct Case {
    uint32_t stored;
    std::string message_part;
  };
  const Case cases[] = {
      {0xFF00001Cu, "no system colour lookup"},  // a system colour, but nothing to resolve it
      {0x80000000u, "neither a fixed colour"},
      {0x01000000u, "neither a fixed colour"},
      {0x1FFFFFFFu, "neither a fixed colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Caught by hand because the message matters too: a missing lookup and a value that is no
    // colour raise the same exception type.
    try {
      verbolo::ResolveSkinColor(static_cast<int32_t>(c.stored));
      ADD_FAILURE() << "accepted";
    } catch (const ESkinDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
    }
  }
  const auto theme = [](int) { return verbolo::SkinRgb{}; };
  // The marker is right but the index is 0x11C, or 284. This lookup accepts any index, so the
  // refusal has to come from the decoding.
  EXPECT_THROW(verbolo::ResolveSkinColor(static_cast<int32_t>(0xFF00011Cu), theme), ESkinDataError);
  EXPECT_THROW(verbolo::SkinSystemColorIndex(15856113), ESkinDataError);
}

}  // namespace
