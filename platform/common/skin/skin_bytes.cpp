// Bounds-checked little-endian byte access for the skin's binary formats.
#include "platform/common/skin/skin_bytes.h"

#include <utility>

#include "platform/common/skin/skin_data_error.h"

namespace verbolo {

SkinByteReader::SkinByteReader(std::span<const uint8_t> data, std::string context)
    : data_(data), context_(std::move(context)) {}

void SkinByteReader::Fail(const std::string& message) const {
  throw ESkinDataError(context_ + ": " + message);
}

// The numeric readers all draw their bytes from here, so this one check covers them. The span
// returned views the caller's buffer without copying, so it must not outlive that buffer.
std::span<const uint8_t> SkinByteReader::Bytes(size_t count, std::string_view what) {
  // Comparing with what is left, instead of adding count to the offset, keeps a huge count from
  // wrapping around.
  if (count > remaining()) {
    Fail("truncated: " + std::string(what) + " needs " + std::to_string(count) +
         " bytes at offset " + std::to_string(offset_) + ", only " + std::to_string(remaining()) +
         " left");
  }
  const std::span<const uint8_t> bytes = data_.subspan(offset_, count);
  // Moves only after the check, so a failed read leaves the offset where it was.
  offset_ += count;
  return bytes;
}

uint8_t SkinByteReader::U8(std::string_view what) { return Bytes(1, what)[0]; }

uint16_t SkinByteReader::U16(std::string_view what) {
  const auto b = Bytes(2, what);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t SkinByteReader::U32(std::string_view what) {
  const auto b = Bytes(4, what);
  // Each byte is widened to unsigned first; as an int, a byte of 0x80 or more would be shifted
  // into the sign bit.
  return uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
}

int32_t SkinByteReader::I32(std::string_view what) { return static_cast<int32_t>(U32(what)); }

void AppendSkinU8(std::vector<uint8_t>& out, uint8_t value) { out.push_back(value); }

void AppendSkinU16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendSkinU32(std::vector<uint8_t>& out, uint32_t value) {
  // The lowest byte goes first: 0x11223344 is written as 44 33 22 11.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendSkinI32(std::vector<uint8_t>& out, int32_t value) {
  AppendSkinU32(out, static_cast<uint32_t>(value));
}

}  // namespace verbolo
