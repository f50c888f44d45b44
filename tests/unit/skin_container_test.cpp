// The skin container: round trip through the writer and the one reader, typed lookups, cells,
// see-through pixels, and a clear error for every kind of bad input.
#include "platform/common/skin/skin_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/common/skin/skin_data.h"
#include "platform/common/skin/skin_data_error.h"
#include "tests/unit/skin_test_records.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Returns the message of the refusal, or an empty string if the container is accepted. No expected
// text is found in an empty string, so an accepted container fails the caller's check. Exceptions
// of other types pass through and fail the test.
std::string ErrorOf(const Bytes& container) {
  try {
    verbolo::SkinData skin(container);
  } catch (const ESkinDataError& e) {
    return e.what();
  }
  return "";
}

// Covers the container layer alone: names, kinds and raw payloads come back unchanged and in the
// order written, before any of them is decoded.
TEST(SkinContainer, RecordsRoundTripInOrder) {
  const std::vector<verbolo::SkinRecord> records = PatternSkinRecords();
  const std::vector<verbolo::SkinRecord> read =
      verbolo::ReadSkinContainer(verbolo::WriteSkinContainer(records));
  // Has to stop the test on a mismatch, as the loop indexes both lists by the same number.
  ASSERT_EQ(read.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(read[i].name, records[i].name);
    EXPECT_EQ(read[i].kind, records[i].kind);
    EXPECT_EQ(read[i].payload, records[i].payload);
  }
}

TEST(SkinContainer, EveryEntryReadsBackWithItsKindAndTableValue) {
  std::vector<verbolo::SkinRecord> records = PatternSkinRecords();
  const verbolo::SkinData skin(verbolo::WriteSkinContainer(records));
  // Walks the table itself, so an entry added there is checked here without a new case.
  for (const verbolo::SkinEntry& entry : verbolo::kSkinEntries) {
    SCOPED_TRACE(entry.name);
    switch (entry.kind) {
      case verbolo::SkinEntryKind::Integer:
        EXPECT_EQ(skin.Integer(entry.name), entry.value);
        break;
      case verbolo::SkinEntryKind::Color:
        EXPECT_EQ(skin.ColorValue(entry.name), entry.value);
        break;
      case verbolo::SkinEntryKind::Boolean:
        EXPECT_EQ(skin.Boolean(entry.name), entry.value != 0);
        break;
      case verbolo::SkinEntryKind::Image: {
        const verbolo::SkinImage& image = skin.Image(entry.name);
        EXPECT_EQ(image.width, entry.image.width);
        EXPECT_EQ(image.height, entry.image.height);
        EXPECT_EQ(image.bits_per_pixel, entry.image.bits_per_pixel);
        EXPECT_EQ(image.cells, entry.image.cells);
        EXPECT_EQ(image.cell_width(), entry.image.cell_width);
        // The file handed out is the stored bitmap byte for byte, not one encoded again from the
        // decoded pixels.
        const std::span<const uint8_t> file = skin.ImageFile(entry.name);
        EXPECT_TRUE(std::ranges::equal(file, RecordNamed(records, entry.name).payload));
        // Samples every third row and fifth column to keep the test short. Decoded pixels carry
        // 0xFF in the top byte, meaning opaque, whatever the depth of the stored bitmap.
        for (int y = 0; y < image.height; y += 3) {
          for (int x = 0; x < image.width; x += 5) {
            ASSERT_EQ(image.Pixel(x, y), 0xFF000000u | PatternRgb(x, y)) << x << "," << y;
          }
        }
        break;
      }
    }
  }
  // The depth reported stays that of the stored bitmap, although Pixel returns 32-bit values for
  // it as well.
  EXPECT_EQ(skin.Image("SUISKIN_MENU_CHECKED").bits_per_pixel, 4);
}

// Cells are counted from 1, so cell n starts at column (n - 1) * width. The second cell of the
// 36-pixel tab image starts at column 18.
TEST(SkinContainer, CellsCutTheImageIntoEqualPiecesFromTheLeft) {
  const verbolo::SkinData skin(verbolo::WriteSkinContainer(PatternSkinRecords()));
  struct Case {
    std::string_view name;
    int cells, width, height;
  };
  const Case cases[] = {{"TitleBarButtonImage", 18, 17, 17},
                        {"ButtonImage", 3, 84, 23},
                        {"TabControlTabImage", 2, 18, 17},
                        {"ScrollBarButtonImage", 6, 16, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const verbolo::SkinImage& image = skin.Image(c.name);
    ASSERT_EQ(image.cells, c.cells);
    for (int number = 1; number <= c.cells; ++number) {
      const verbolo::SkinImage cell = image.Cell(number);
      ASSERT_EQ(cell.width, c.width);
      ASSERT_EQ(cell.height, c.height);
      for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
          ASSERT_EQ(cell.Pixel(x, y), image.Pixel((number - 1) * c.width + x, y))
              << "cell " << number << " at " << x << "," << y;
        }
      }
    }
    // Numbers just outside the range are refused rather than moved to the nearest cell.
    EXPECT_THROW(image.Cell(0), ESkinDataError);
    EXPECT_THROW(image.Cell(c.cells + 1), ESkinDataError);
  }
}

// Three rules show in the table: the button image is clear at magenta only when the stored Boolean
// says so, the tab image is clear at magenta even when it is false, and the menu tick is clear at
// white but not at magenta. The check box and title button images stay opaque at both colours with
// the Boolean set.
TEST(SkinContainer, SeeThroughPixelsBecomeTransparentOnlyWhereTheEntrySaysSo) {
  constexpr uint32_t kMagenta = 0xFF00FF, kWhite = 0xFFFFFF;
  struct Case {
    std::string_view image;
    bool button_transparent;  // the stored ButtonTransparentBool
    bool magenta_clear;
    bool white_clear;
  };
  const Case cases[] = {
      {"ButtonImage", true, true, false},          {"ButtonImage", false, false, false},
      {"RadioButtonImage", true, true, false},     {"TabControlTabImage", false, true, false},
      {"CheckBoxImage", true, false, false},       {"TitleBarButtonImage", true, false, false},
      {"SUISKIN_MENU_CHECKED", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.image << " ButtonTransparentBool=" << c.button_transparent);
    std::vector<verbolo::SkinRecord> records = PatternSkinRecords();
    const verbolo::SkinImageFormat& format = verbolo::FindSkinEntry(c.image)->image;
    verbolo::SkinBitmap bitmap = PatternBitmap(format);
    // Bitmaps of up to 8 bits hold palette indexes, so the colour is changed in the palette. This
    // relies on the pattern using entries 0 and 1 for the first two pixels, which are the ones
    // read below. Deeper bitmaps take the colour directly in the pixel.
    if (format.bits_per_pixel <= 8) {
      bitmap.palette[0] = kMagenta;
      bitmap.palette[1] = kWhite;
    } else {
      bitmap.pixels[0] = kMagenta;
      bitmap.pixels[1] = kWhite;
    }
    RecordNamed(records, c.image).payload = verbolo::EncodeSkinBmp(bitmap);
    RecordNamed(records, "ButtonTransparentBool") = verbolo::MakeSkinValueRecord(
        *verbolo::FindSkinEntry("ButtonTransparentBool"), c.button_transparent);
    const verbolo::SkinData skin(verbolo::WriteSkinContainer(records));
    const verbolo::SkinImage& image = skin.Image(c.image);
    // A clear pixel is 0 as a whole: its colour is dropped along with its opacity.
    EXPECT_EQ(image.Pixel(0, 0), c.magenta_clear ? 0u : 0xFF000000u | kMagenta);
    EXPECT_EQ(image.Pixel(1, 0), c.white_clear ? 0u : 0xFF000000u | kWhite);
    // The next pixel keeps its pattern colour, so clearing depends on the colour and doesn't
    // spread over the image.
    EXPECT_EQ(image.Pixel(2, 0), 0xFF000000u | PatternRgb(2, 0));
  }
}

TEST(SkinContainer, LookupsTakeExactNamesOfTheRightKind) {
  const verbolo::SkinData skin(verbolo::WriteSkinContainer(PatternSkinRecords()));
  const verbolo::SkinSystemColorLookup theme = [](int index) {
    return verbolo::SkinRgb{static_cast<uint8_t>(index), 0, 0};
  };
  EXPECT_EQ(skin.Color("FormBorderColor", theme), (verbolo::SkinRgb{28, 0, 0}));
  EXPECT_EQ(skin.Color("MenuSelectedBackgroundColor"), (verbolo::SkinRgb{0x33, 0x6A, 0xBC}));
  // Held as functions so that each lookup runs inside the EXPECT_THROW below. The first two differ
  // from a real name only by case and by a trailing space.
  const std::function<void()> bad[] = {
      [&] { skin.Image("buttonimage"); },
      [&] { skin.Image("ButtonImage "); },
      [&] { skin.Integer("NoSuchInt"); },
      [&] { skin.Integer("FormBackgroundColor"); },  // a colour, not an integer
      [&] { skin.ColorValue("ControlFontColor"); },  // an integer, despite its name
      [&] { skin.Boolean("ButtonImage"); },
      [&] { skin.Image("ButtonTransparentBool"); },
      [&] { skin.Color("FormBorderColor"); },  // a system colour needs the theme
  };
  for (size_t i = 0; i < std::size(bad); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(bad[i](), ESkinDataError);
  }
}

// Each function takes the valid records and returns a container that must be refused.
struct BadInput {
  std::string what;
  // Takes the records by value, so a case may change them freely without affecting the next one.
  std::function<Bytes(std::vector<verbolo::SkinRecord>)> make;
  // Text that must occur somewhere in the message, which ties each case to its own reason for
  // refusal.
  std::string message_part;
};

// The writer has to let missing, repeated and wrongly sized records through, since these cases
// exist to reach the reader. An exception thrown while a case is being built is outside ErrorOf
// and fails the test.
Bytes Written(const std::vector<verbolo::SkinRecord>& records) {
  return verbolo::WriteSkinContainer(records);
}

std::vector<verbolo::SkinRecord> Without(std::vector<verbolo::SkinRecord> records,
                                         std::string_view name) {
  std::erase_if(records, [name](const verbolo::SkinRecord& r) { return r.name == name; });
  return records;
}

Bytes WithImage(std::vector<verbolo::SkinRecord> records, std::string_view name,
                const verbolo::SkinBitmap& bitmap) {
  RecordNamed(records, name).payload = verbolo::EncodeSkinBmp(bitmap);
  return Written(records);
}

// Changes only size and depth. The encoded bitmap is therefore valid in itself and can be refused
// only for not matching the table.
verbolo::SkinImageFormat Resized(std::string_view name, int width, int height, int bpp) {
  verbolo::SkinImageFormat format = verbolo::FindSkinEntry(name)->image;
  format.width = width;
  format.height = height;
  format.bits_per_pixel = bpp;
  return format;
}

// Cases that patch bytes rely on the layout: the magic from byte 0, the version at 8, the record
// count at 12, then the records. A record is a one-byte name length, the name, a kind byte, a
// four-byte payload length and the payload.
TEST(SkinContainer, RefusesBadInputWithAClearMessage) {
  const BadInput cases[] = {
      {"empty", [](auto) { return Bytes{}; }, "truncated: the magic"},
      {"wrong magic",
       [](auto r) {
         Bytes b = Written(r);
         b[0] = 'S';
         return b;
       },
       "wrong magic"},
      {"another format", [](auto) { return Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}; },
       "wrong magic"},
      {"newer version",
       [](auto r) {
         Bytes b = Written(r);
         b[8] = 2;
         return b;
       },
       "version 2"},
      {"unknown kind",
       [](auto r) {
         Bytes b = Written(r);
         // The record's start plus the length byte plus the name leads to the kind byte.
         b[RecordOffsets(r)[3] + 1 + r[3].name.size()] = 7;
         return b;
       },
       "unknown kind 7"},
      {"kind zero",
       [](auto r) {
         Bytes b = Written(r);
         b[RecordOffsets(r)[0] + 1 + r[0].name.size()] = 0;
         return b;
       },
       "unknown kind 0"},
      {"missing value", [](auto r) { return Written(Without(r, "FormBorderColor")); },
       "missing entries \"FormBorderColor\""},
      {"missing image", [](auto r) { return Written(Without(r, "TitleBarMinimizedImage")); },
       "missing entries \"TitleBarMinimizedImage\""},
      {"missing menu tick", [](auto r) { return Written(Without(r, "SUISKIN_MENU_CHECKED")); },
       "missing entries \"SUISKIN_MENU_CHECKED\""},
      {"no records", [](auto) { return Written({}); }, "missing entries \"ButtonImage\""},
      {"duplicate",
       [](auto r) {
         // Copied before the push_back, which may move the vector's storage and leave a reference
         // into it dangling. The copy is identical, so repetition alone is enough for refusal.
         const verbolo::SkinRecord copy = RecordNamed(r, "FormBackgroundColor");
         r.push_back(copy);
         return Written(r);
       },
       "\"FormBackgroundColor\" appears twice"},
      {"unknown entry",
       [](auto r) {
         // Built from a real entry and then renamed, which leaves the name as the only thing wrong
         // with the record.
         r.push_back(verbolo::MakeSkinValueRecord(*verbolo::FindSkinEntry("FormMinWidthInt"), 1));
         r.back().name = "FormMaxWidthInt";
         return Written(r);
       },
       "unknown entry \"FormMaxWidthInt\""},
      {"colour stored as Boolean",
       [](auto r) {
         RecordNamed(r, "FormBackgroundColor") = {
             "FormBackgroundColor", verbolo::SkinRecordKind::Boolean, {1}};
         return Written(r);
       },
       "must be stored as colour"},
      {"image stored as integer",
       [](auto r) {
         RecordNamed(r, "ButtonImage") = {
             "ButtonImage", verbolo::SkinRecordKind::Integer, {0, 0, 0, 0}};
         return Written(r);
       },
       "\"ButtonImage\" must be stored as image"},
      {"short integer",
       [](auto r) {
         RecordNamed(r, "FormMinWidthInt").payload.pop_back();
         return Written(r);
       },
       "integer payload is 4 bytes, not 3"},
      {"long Boolean",
       [](auto r) {
         RecordNamed(r, "ButtonTransparentBool").payload.push_back(0);
         return Written(r);
       },
       "Boolean payload is 1 bytes, not 2"},
      {"Boolean neither 0 nor 1",
       [](auto r) {
         RecordNamed(r, "ButtonTransparentBool").payload = {2};
         return Written(r);
       },
       "a Boolean is 0 or 1, not 2"},
      {"image not a bitmap",
       [](auto r) {
         RecordNamed(r, "CheckBoxImage").payload = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
         return Written(r);
       },
       "bitmap of skin entry CheckBoxImage"},
      {"empty image",
       [](auto r) {
         RecordNamed(r, "ProgressBarImage").payload.clear();
         return Written(r);
       },
       "bitmap of skin entry ProgressBarImage: truncated"},
      {"bitmap one pixel narrower",
       [](auto r) {
         // Bitmap rows are padded to a multiple of 4 bytes, so 251 and 252 pixels at 8 bits take
         // equal space. Only the width in the header tells them apart.
         return WithImage(r, "ButtonImage", PatternBitmap(Resized("ButtonImage", 251, 23, 8)));
       },
       "is 251 x 23 at 8 bits per pixel; it must be 252 x 23 at 8"},
      {"bitmap of another height",
       [](auto r) {
         return WithImage(r, "TitleBarLeftImage",
                          PatternBitmap(Resized("TitleBarLeftImage", 5, 22, 24)));
       },
       "must be 5 x 23 at 24"},
      {"8-bit title buttons",
       [](auto r) {
         return WithImage(r, "TitleBarButtonImage",
                          PatternBitmap(Resized("TitleBarButtonImage", 306, 17, 8)));
       },
       "must be 306 x 17 at 24"},
      {"24-bit menu tick",
       [](auto r) {
         return WithImage(r, "SUISKIN_MENU_CHECKED",
                          PatternBitmap(Resized("SUISKIN_MENU_CHECKED", 16, 16, 24)));
       },
       "must be 16 x 16 at 4"},
      {"compressed bitmap",
       [](auto r) {
         // Byte 30 is the low byte of the compression field: 14 bytes of file header, then 16 into
         // the info header.
         RecordNamed(r, "TabControlBarImage").payload[30] = 1;  // BI_RLE8
         return Written(r);
       },
       "compressed"},
      {"bitmap with a bad header size",
       [](auto r) {
         // Byte 14 starts the info header with its own size. 12 is the size of the older core
         // header, whose fields are laid out differently.
         RecordNamed(r, "RadioButtonImage").payload[14] = 12;
         return Written(r);
       },
       "info header"},
      {"trailing garbage",
       [](auto r) {
         Bytes b = Written(r);
         b.push_back(0);
         return b;
       },
       "1 bytes of trailing garbage"},
      {"more records announced than stored",
       [](auto r) {
         Bytes b = Written(r);
         // Raises the count from 47 to 48. All the stored records read well, and the data runs out
         // at the first field of the one that isn't there.
         b[12] += 1;
         return b;
       },
       "record 48 of 48's name length"},
      {"empty name",
       [](auto r) {
         Bytes b = Written(r);
         // The writer refuses an empty name, so a valid record is written first and patched
         // afterwards. Its last 8 bytes are the whole record: 1 for the length, 1 for the name, 1
         // for the kind, 4 for the payload length and 1 of payload.
         r.push_back({"x", verbolo::SkinRecordKind::Boolean, {0}});
         const Bytes extra = Written(r);
         b.insert(b.end(), extra.end() - 8, extra.end());
         b[b.size() - 8] = 0;  // name length 0: the name's byte is read as the kind
         // Without the higher count the added bytes would be trailing garbage and the name would
         // never be read.
         b[12] += 1;
         return b;
       },
       "empty or non-ASCII name"},
      {"non-ASCII name",
       [](auto r) {
         Bytes b = Written(r);
         // Lands on the third character of the name, as the length byte comes first. The name
         // keeps its length, so the rest of the record still lines up.
         b[RecordOffsets(r)[5] + 3] = 0xE9;
         return b;
       },
       "empty or non-ASCII name"},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = ErrorOf(c.make(PatternSkinRecords()));
    EXPECT_NE(message.find(c.message_part), std::string::npos) << "message: " << message;
  }
}

// Every cut must be reported as truncated, even one that falls exactly between two records: the
// count in the header shows that more should follow, so it must not come out as missing entries.
TEST(SkinContainer, RefusesDataCutShortAnywhere) {
  const std::vector<verbolo::SkinRecord> records = PatternSkinRecords();
  const Bytes container = verbolo::WriteSkinContainer(records);
  // Every byte of the header, then around each record's start and inside its fields.
  std::vector<size_t> cuts;
  for (size_t i = 0; i <= verbolo::kSkinContainerHeaderSize; ++i) cuts.push_back(i);
  const std::vector<size_t> offsets = RecordOffsets(records);
  for (size_t i = 0; i < records.size(); ++i) {
    // Position of the kind byte. The cuts below fall after the length byte, after one character,
    // before and after the kind, inside the payload length, right after it and halfway through the
    // payload. For a one-byte Boolean the last two are the same place, which does no harm.
    const size_t name_end = offsets[i] + 1 + records[i].name.size();
    for (size_t cut : {offsets[i] + 1, offsets[i] + 2, name_end, name_end + 1, name_end + 3,
                       name_end + 5, name_end + 5 + records[i].payload.size() / 2}) {
      cuts.push_back(cut);
    }
    // The first record starts where the header ends, a cut the header loop has already added.
    if (i > 0) cuts.push_back(offsets[i]);
  }
  cuts.push_back(container.size() - 1);
  for (size_t cut : cuts) {
    SCOPED_TRACE(cut);
    // A cut at the full size would leave the container whole, and one beyond it would run past the
    // end of the vector.
    ASSERT_LT(cut, container.size());
    const std::string message = ErrorOf(Bytes(container.begin(), container.begin() + cut));
    EXPECT_NE(message.find("truncated"), std::string::npos) << "message: " << message;
  }
}

// Besides the empty and non-ASCII names, a space is refused, and so are 256 characters, one more
// than the single length byte can hold.
TEST(SkinContainer, WriterRefusesNamesTheReaderWouldRefuse) {
  for (const std::string& name : {std::string(), std::string("two words"), std::string(256, 'a'),
                                  std::string("caf\xC3\xA9")}) {
    SCOPED_TRACE(name);
    // Kind and payload are valid, so only the name can cause the refusal.
    const verbolo::SkinRecord record{name, verbolo::SkinRecordKind::Boolean, {1}};
    EXPECT_THROW(verbolo::WriteSkinContainer(std::span(&record, 1)), ESkinDataError);
  }
}

}  // namespace
