// The skin drawn at build time: every entry as the tables give it, in the generated file and in
// the copy embedded as a resource, with the design's cells and see-through pixels in place.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "platform/common/skin/skin_bmp.h"
#include "platform/common/skin/skin_container.h"
#include "platform/common/skin/skin_data.h"
#include "platform/skin_resource.h"

namespace {

// Reads the generated skin from disk and checks it on three levels: raw records in stored order,
// values and images looked up by name, and the bytes in the program's resource. The fixture parses
// the file once and its tests share the result read-only, so none of them depends on another
// having run. The record order and resource tests read the file again because they need what
// parsing by name hides. A file that cannot be opened is reported here without stopping, and the
// caller goes on with an empty vector.
std::vector<uint8_t> GeneratedFile() {
  std::ifstream in(VERBOLO_SKIN_FILE, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << VERBOLO_SKIN_FILE;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parsed skin exists only between the suite's set-up and tear-down, so skin() may be called
// from test bodies but not from static initialisers or another suite. Holding it by pointer delays
// the parsing until the test framework is running, where an exception is reported as a failure of
// this suite.
class GeneratedSkin : public testing::Test {
 protected:
  static void SetUpTestSuite() { skin_ = new verbolo::SkinData(GeneratedFile()); }
  static void TearDownTestSuite() {
    delete skin_;
    // Cleared so that the pointer does not dangle and a later set-up starts from the same state as
    // the first.
    skin_ = nullptr;
  }
  static const verbolo::SkinData& skin() { return *skin_; }

 private:
  static inline verbolo::SkinData* skin_ = nullptr;
};

// Looking entries up by name would not notice two records that changed places, so this one reads
// the container directly. The menu tick image is not part of kSkinEntries and comes last, which
// accounts for the extra record.
TEST_F(GeneratedSkin, RecordsFollowTheTablesStoredOrder) {
  const std::vector<verbolo::SkinRecord> records = verbolo::ReadSkinContainer(GeneratedFile());
  // Must stop the test on a mismatch, since the loop below indexes the records by table position.
  ASSERT_EQ(records.size(), verbolo::kSkinEntries.size() + 1);
  for (size_t i = 0; i < verbolo::kSkinEntries.size(); ++i) {
    EXPECT_EQ(records[i].name, verbolo::kSkinEntries[i].name);
    // The table and the container use different kind enumerations, so the table's kind is
    // converted before comparing.
    EXPECT_EQ(records[i].kind, verbolo::StoredKindOf(verbolo::kSkinEntries[i].kind));
  }
  EXPECT_EQ(records.back().name, verbolo::kMenuCheckedImage.name);
}

// Pointers to the table entries let the separate menu tick image go through the same checks as the
// rest.
TEST_F(GeneratedSkin, EveryEntryHasItsTableValueSizeDepthAndCells) {
  std::vector<const verbolo::SkinEntry*> entries;
  for (const verbolo::SkinEntry& entry : verbolo::kSkinEntries) entries.push_back(&entry);
  entries.push_back(&verbolo::kMenuCheckedImage);
  for (const verbolo::SkinEntry* entry : entries) {
    SCOPED_TRACE(entry->name);
    switch (entry->kind) {
      case verbolo::SkinEntryKind::Integer:
        EXPECT_EQ(skin().Integer(entry->name), entry->value);
        break;
      case verbolo::SkinEntryKind::Color:
        EXPECT_EQ(skin().ColorValue(entry->name), entry->value);
        break;
      case verbolo::SkinEntryKind::Boolean:
        EXPECT_EQ(skin().Boolean(entry->name), entry->value != 0);
        break;
      case verbolo::SkinEntryKind::Image: {
        const verbolo::SkinImage& image = skin().Image(entry->name);
        EXPECT_EQ(image.width, entry->image.width);
        EXPECT_EQ(image.height, entry->image.height);
        EXPECT_EQ(image.bits_per_pixel, entry->image.bits_per_pixel);
        EXPECT_EQ(image.cells, entry->image.cells);
        EXPECT_EQ(image.cell_width(), entry->image.cell_width);
        // The stored file is decoded a second time because the palette size is checked on the
        // bitmap as stored.
        const verbolo::SkinBitmap stored =
            verbolo::DecodeSkinBmp(skin().ImageFile(entry->name), "stored");
        if (entry->image.bits_per_pixel <= 8) {
          EXPECT_GE(stored.palette.size(), 2u);
          // A palette may not have more colours than its pixels can index: 16 for 4 bits, 256 for
          // 8.
          EXPECT_LE(stored.palette.size(), size_t{1} << entry->image.bits_per_pixel);
        } else {
          EXPECT_TRUE(stored.palette.empty());
        }
        // Drawn, not left blank: more than one colour shows.
        const std::set<uint32_t> colours(image.argb.begin(), image.argb.end());
        EXPECT_GE(colours.size(), 2u);
        break;
      }
    }
  }
}

// Compares the stored files, headers and palettes included, so images that merely look alike would
// not pass.
TEST_F(GeneratedSkin, MinimizedTitleBarIsTheButtonStripByteForByte) {
  const auto buttons = skin().ImageFile("TitleBarButtonImage");
  const auto minimized = skin().ImageFile("TitleBarMinimizedImage");
  EXPECT_TRUE(std::ranges::equal(buttons, minimized));
}

// Cells are numbered from 1 and the last number equals the cell count. The title-bar strip is
// checked from cell 4, which leaves five buttons with three states, 15 pictures that must all
// differ.
TEST_F(GeneratedSkin, CaptionButtonAndPushButtonCellsAreDistinctStates) {
  struct Case {
    std::string_view name;
    int first_cell, cells, width, height;
  };
  // Title-bar cells 4 to 18: help, maximize, restore, minimize, close, each normal, hot, pressed.
  const Case cases[] = {{"TitleBarButtonImage", 4, 18, 17, 17},
                        {"ButtonImage", 1, 3, 84, 23},
                        {"TabControlTabImage", 1, 2, 18, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const verbolo::SkinImage& image = skin().Image(c.name);
    // Stops here on a wrong count, so that Cell is never asked for a number beyond the strip.
    ASSERT_EQ(image.cells, c.cells);
    std::vector<std::vector<uint32_t>> seen;
    for (int number = c.first_cell; number <= c.cells; ++number) {
      const verbolo::SkinImage cell = image.Cell(number);
      EXPECT_EQ(cell.width, c.width);
      EXPECT_EQ(cell.height, c.height);
      // Compares with the cells already seen, not just the previous one, so a state copied from a
      // different button is caught too.
      EXPECT_EQ(std::count(seen.begin(), seen.end(), cell.argb), 0) << "cell " << number;
      seen.push_back(cell.argb);
    }
  }
}

// Coordinates are those of the whole strip. ButtonImage has three cells of 84 by 23, so 251,22 is
// the bottom right corner of the last one, and x 27 in the tab image is column 9 of the second
// 18-pixel cell.
TEST_F(GeneratedSkin, SeeThroughCornersWhereTheTableSaysAndNowhereElse) {
  struct Case {
    std::string_view name;
    int x, y;
    bool clear;
  };
  const Case cases[] = {
      {"ButtonImage", 0, 0, true},          {"ButtonImage", 42, 11, false},
      {"ButtonImage", 251, 22, true},       {"RadioButtonImage", 0, 0, true},
      {"RadioButtonImage", 8, 8, false},    {"TabControlTabImage", 0, 0, true},
      {"TabControlTabImage", 9, 8, false},  {"TabControlTabImage", 27, 0, true},
      {"SUISKIN_MENU_CHECKED", 0, 0, true}, {"SUISKIN_MENU_CHECKED", 15, 15, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.x << "," << c.y);
    // A see-through pixel is expected to be zero in its colour bytes as well as in alpha.
    EXPECT_EQ(skin().Image(c.name).Pixel(c.x, c.y) == 0, c.clear);
  }
  // Opaque images never turn a pixel see-through, whatever colour it has.
  for (std::string_view name : {"TitleBarButtonImage", "TitleBarLeftImage", "CheckBoxImage"}) {
    SCOPED_TRACE(name);
    const auto& argb = skin().Image(name).argb;
    EXPECT_TRUE(std::ranges::all_of(argb, [](uint32_t p) { return p >> 24 == 0xFF; }));
  }
  // The tick itself is drawn.
  const auto& tick = skin().Image("SUISKIN_MENU_CHECKED").argb;
  // Without this a completely clear image would satisfy the corner checks above.
  EXPECT_GT(std::ranges::count_if(tick, [](uint32_t p) { return p != 0; }), 10);
}

// The resource is a copy made at build time, so comparing it with the file on disk shows up a
// binary that embeds an older skin. The bytes object owns the data and is released at the end of
// the scope, after the comparison has used the pointer.
TEST(BuiltInSkin, ResourceHoldsTheGeneratedFile) {
  g_autoptr(GBytes) bytes = g_resources_lookup_data(std::string(verbolo::kSkinResourcePath).c_str(),
                                                    G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  ASSERT_NE(bytes, nullptr);
  gsize size = 0;
  const auto* data = static_cast<const uint8_t*>(g_bytes_get_data(bytes, &size));
  EXPECT_TRUE(std::ranges::equal(std::span(data, size), GeneratedFile()));
  // Goes through the loader the program uses, to show that the embedded bytes also parse and yield
  // the table's value.
  EXPECT_EQ(verbolo::LoadBuiltInSkin().Integer("FormRoundCornerInt"),
            verbolo::FindSkinEntry("FormRoundCornerInt")->value);
}

}  // namespace
