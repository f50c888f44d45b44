// The skin container: the file that carries all skin entries, generated at build time and
// embedded in the program.
//
// Layout (all numbers little-endian):
//   magic    8 bytes  "VRBLSKIN"
//   version  u32      1
//   count    u32      number of records that follow
//   record × count:
//     name length  u8, then the name (printable ASCII, 1..255 bytes)
//     kind         u8   1 image, 2 integer (colours too), 3 Boolean
//     payload      u32 length, then the payload: an image is a complete uncompressed bitmap
//                  file ("BM..."), an integer 4 bytes signed, a Boolean 1 byte (0 or 1)
// Nothing may follow the last record.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/common/skin/skin_entries.h"

namespace verbolo {

inline constexpr std::array<char, 8> kSkinContainerMagic{'V', 'R', 'B', 'L', 'S', 'K', 'I', 'N'};
inline constexpr uint32_t kSkinContainerVersion = 1;
inline constexpr size_t kSkinContainerHeaderSize = 16;

enum class SkinRecordKind : uint8_t { Image = 1, Integer = 2, Boolean = 3 };

struct SkinRecord {
  std::string name;
  SkinRecordKind kind;
  std::vector<uint8_t> payload;
};

// How an entry of the given kind is stored: colours are stored as integers.
SkinRecordKind StoredKindOf(SkinEntryKind kind);

// The record of a value entry (integer, colour or Boolean) carrying the given value.
SkinRecord MakeSkinValueRecord(const SkinEntry& entry, int32_t value);

// The container holding these records in this order. Throws ESkinDataError for a record that
// the reader would refuse on its own (bad name, payload too large).
std::vector<uint8_t> WriteSkinContainer(std::span<const SkinRecord> records);

// The records of a container, checking its structure only (magic, version, kinds, lengths,
// nothing after the end); SkinData checks the records against the entry tables.
std::vector<SkinRecord> ReadSkinContainer(std::span<const uint8_t> data);

}  // namespace verbolo
