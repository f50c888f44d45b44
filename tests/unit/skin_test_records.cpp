// Patterned skin records for the container tests.
#include "tests/unit/skin_test_records.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Sixteen distinct colours, none of them magenta or white, so no pattern pixel is see-through.
constexpr uint32_t kPattern[16] = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0x112233, 0x445566,
                                   0x778899, 0xAABBCC, 0x203010, 0x506040, 0x809070, 0xB0C0A0,
                                   0x332211, 0x665544, 0x998877, 0xCCBBAA};

// A step right moves 1 colour on and a step down moves 7, so neighbours always differ and swapped
// axes or a shifted row show up. At 3,2 the index is (3 + 14) % 16 = 1. Coordinates must not be
// negative, or the index could fall outside the table.
int PatternIndex(int x, int y) { return (x + 7 * y) % 16; }

}  // namespace

uint32_t PatternRgb(int x, int y) { return kPattern[PatternIndex(x, y)]; }

// Pixels are stored row by row from y 0, as palette indices up to 8 bits per pixel and as packed
// colours above that. The indices reach 15, so a paletted format needs at least 4 bits.
verbolo::SkinBitmap PatternBitmap(const verbolo::SkinImageFormat& format) {
  verbolo::SkinBitmap bitmap{format.width, format.height, format.bits_per_pixel, {}, {}};
  const bool paletted = format.bits_per_pixel <= 8;
  if (paletted) bitmap.palette.assign(std::begin(kPattern), std::end(kPattern));
  for (int y = 0; y < format.height; ++y) {
    for (int x = 0; x < format.width; ++x) {
      bitmap.pixels.push_back(paletted ? PatternIndex(x, y) : PatternRgb(x, y));
    }
  }
  return bitmap;
}

// Keeps the order of the entry table with the menu tick image last, the same order the generated
// skin is tested for.
std::vector<verbolo::SkinRecord> PatternSkinRecords() {
  std::vector<verbolo::SkinRecord> records;
  auto add_image = [&records](const verbolo::SkinEntry& entry) {
    records.push_back({std::string(entry.name), verbolo::SkinRecordKind::Image,
                       verbolo::EncodeSkinBmp(PatternBitmap(entry.image))});
  };
  for (const verbolo::SkinEntry& entry : verbolo::kSkinEntries) {
    if (entry.kind == verbolo::SkinEntryKind::Image) {
      add_image(entry);
    } else {
      records.push_back(verbolo::MakeSkinValueRecord(entry, entry.value));
    }
  }
  add_image(verbolo::kMenuCheckedImage);
  return records;
}

// Overrides replace records in place, so the order does not change. The result is written to
// container bytes and parsed again, which takes tests through the real reading path.
verbolo::SkinData PatternSkin(std::initializer_list<std::pair<std::string_view, int32_t>> values) {
  std::vector<verbolo::SkinRecord> records = PatternSkinRecords();
  for (const auto& [name, value] : values) {
    const verbolo::SkinEntry* entry = nullptr;
    for (const verbolo::SkinEntry& candidate : verbolo::kSkinEntries) {
      if (candidate.name == name) entry = &candidate;
    }
    // A misspelt name throws, so a test cannot quietly run on the unchanged skin.
    if (!entry) throw std::logic_error("no skin entry " + std::string(name));
    RecordNamed(records, name) = verbolo::MakeSkinValueRecord(*entry, value);
  }
  return verbolo::SkinData(verbolo::WriteSkinContainer(records));
}

// The reference points into the caller's vector and is valid only until that vector grows or is
// destroyed.
verbolo::SkinRecord& RecordNamed(std::vector<verbolo::SkinRecord>& records, std::string_view name) {
  for (verbolo::SkinRecord& record : records) {
    if (record.name == name) return record;
  }
  // Recorded before throwing, so the test fails even if the exception is caught further up.
  ADD_FAILURE() << "no record " << name;
  throw std::logic_error("no record " + std::string(name));
}

std::vector<size_t> RecordOffsets(const std::vector<verbolo::SkinRecord>& records) {
  std::vector<size_t> offsets;
  size_t offset = verbolo::kSkinContainerHeaderSize;
  for (const verbolo::SkinRecord& record : records) {
    offsets.push_back(offset);
    // A record takes six bytes besides its name and payload: a 20-letter name with a 4-byte
    // payload moves the next offset on by 30. This sum must match what WriteSkinContainer writes.
    offset += 1 + record.name.size() + 1 + 4 + record.payload.size();
  }
  return offsets;
}
