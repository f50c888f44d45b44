// Writing and reading the record chain of the skin container.
#include "platform/common/skin/skin_container.h"

#include <algorithm>
#include <limits>

#include "platform/common/skin/skin_bytes.h"
#include "platform/common/skin/skin_data_error.h"

namespace verbolo {

namespace {

// The length is stored in a single byte, so a longer name could not be written without cutting its
// length.
constexpr size_t kMaxNameLength = 255;

// The range leaves out the space (0x20) and DEL (0x7F). An empty span passes, which is why both
// callers test for an empty name themselves.
bool IsPrintableAscii(std::span<const uint8_t> bytes) {
  for (uint8_t c : bytes) {
    if (c < 0x21 || c > 0x7E) return false;
  }
  return true;
}

// Works on the raw byte so that the reader can refuse it before casting it to the enum.
bool IsKnownKind(uint8_t kind) {
  return kind == static_cast<uint8_t>(SkinRecordKind::Image) ||
         kind == static_cast<uint8_t>(SkinRecordKind::Integer) ||
         kind == static_cast<uint8_t>(SkinRecordKind::Boolean);
}

}  // namespace

// Integers and colours share one stored kind, so a record alone cannot tell them apart; only the
// entry table can.
SkinRecordKind StoredKindOf(SkinEntryKind kind) {
  switch (kind) {
    case SkinEntryKind::Image:
      return SkinRecordKind::Image;
    case SkinEntryKind::Integer:
    case SkinEntryKind::Color:
      return SkinRecordKind::Integer;
    case SkinEntryKind::Boolean:
      return SkinRecordKind::Boolean;
  }
  throw ESkinDataError("unknown skin entry kind");
}

SkinRecord MakeSkinValueRecord(const SkinEntry& entry, int32_t value) {
  SkinRecord record{std::string(entry.name), StoredKindOf(entry.kind), {}};
  switch (record.kind) {
    case SkinRecordKind::Integer:
      AppendSkinI32(record.payload, value);
      return record;
    case SkinRecordKind::Boolean:
      // Any nonzero value is stored as 1, because decoding refuses a Boolean byte above 1.
      record.payload.push_back(value != 0 ? 1 : 0);
      return record;
    case SkinRecordKind::Image:
      break;
  }
  throw ESkinDataError("skin entry " + record.name + " is an image, not a value");
}

// Each record is checked before its own bytes are appended, and a throw discards the whole buffer,
// so no partial container is returned. An integer record named "A" takes 11 bytes: 1 for the name
// length, 1 for the name, 1 for the kind, 4 for the payload length and 4 for the value. Repeated
// names are not looked for here; SkinData refuses them.
std::vector<uint8_t> WriteSkinContainer(std::span<const SkinRecord> records) {
  std::vector<uint8_t> out(kSkinContainerMagic.begin(), kSkinContainerMagic.end());
  AppendSkinU32(out, kSkinContainerVersion);
  AppendSkinU32(out, static_cast<uint32_t>(records.size()));
  for (const SkinRecord& record : records) {
    const std::span<const uint8_t> name(reinterpret_cast<const uint8_t*>(record.name.data()),
                                        record.name.size());
    if (name.empty() || name.size() > kMaxNameLength || !IsPrintableAscii(name)) {
      throw ESkinDataError("cannot write skin record \"" + record.name +
                           "\": a name is 1 to 255 printable ASCII characters");
    }
    // The payload length field has 32 bits, so a larger size would be cut by the cast below.
    if (record.payload.size() > std::numeric_limits<uint32_t>::max()) {
      throw ESkinDataError("cannot write skin record " + record.name + ": payload too large");
    }
    AppendSkinU8(out, static_cast<uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    AppendSkinU8(out, static_cast<uint8_t>(record.kind));
    AppendSkinU32(out, static_cast<uint32_t>(record.payload.size()));
    out.insert(out.end(), record.payload.begin(), record.payload.end());
  }
  return out;
}

// Reads the fields in the order WriteSkinContainer appends them; the first fault throws and no
// records are returned.
std::vector<SkinRecord> ReadSkinContainer(std::span<const uint8_t> data) {
  SkinByteReader in(data, "skin data");
  const auto magic = in.Bytes(kSkinContainerMagic.size(), "the magic");
  if (!std::equal(magic.begin(), magic.end(), kSkinContainerMagic.begin())) {
    in.Fail("wrong magic: this is not a Verbolo skin container");
  }
  const uint32_t version = in.U32("the version");
  if (version != kSkinContainerVersion) {
    in.Fail("unsupported container version " + std::to_string(version) + " (this program reads " +
            std::to_string(kSkinContainerVersion) + ")");
  }
  const uint32_t count = in.U32("the record count");
  // Nothing is reserved from count, which comes from the data: an overstated count ends in a
  // truncation error at the first record that is not there, not in a huge allocation.
  std::vector<SkinRecord> records;
  for (uint32_t i = 0; i < count; ++i) {
    const std::string where = "record " + std::to_string(i + 1) + " of " + std::to_string(count);
    // Kept because the reader has already moved past the name when a bad one is reported.
    const size_t start = in.offset();
    const uint8_t name_length = in.U8(where + "'s name length");
    const auto name = in.Bytes(name_length, where + "'s name");
    if (name.empty() || !IsPrintableAscii(name)) {
      in.Fail(where + " at offset " + std::to_string(start) + " has an empty or non-ASCII name");
    }
    SkinRecord record;
    record.name.assign(name.begin(), name.end());
    // Built only after the name has passed its check, so later messages can quote it.
    const std::string label = where + " (" + record.name + ")";
    const uint8_t kind = in.U8(label + "'s kind");
    if (!IsKnownKind(kind)) {
      in.Fail(label + " has unknown kind " + std::to_string(kind) +
              " (1 image, 2 integer, 3 Boolean)");
    }
    record.kind = static_cast<SkinRecordKind>(kind);
    const uint32_t payload_length = in.U32(label + "'s payload length");
    const auto payload = in.Bytes(payload_length, label + "'s payload");
    // Copies the bytes, so the records stay valid after the container's buffer is gone.
    record.payload.assign(payload.begin(), payload.end());
    records.push_back(std::move(record));
  }
  if (in.remaining() != 0) {
    in.Fail(std::to_string(in.remaining()) +
            " bytes of trailing garbage after the last record, "
            "at offset " +
            std::to_string(in.offset()));
  }
  return records;
}

}  // namespace verbolo
