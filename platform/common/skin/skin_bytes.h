// Little-endian reading and writing of the skin's binary formats (the container and the bitmap
// files inside it). Reading is bounds-checked: running past the end is reported, never read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace verbolo {

class SkinByteReader {
 public:
  // `context` starts every error message, e.g. "skin data" or "bitmap of ButtonImage".
  SkinByteReader(std::span<const uint8_t> data, std::string context);

  uint8_t U8(std::string_view what);
  uint16_t U16(std::string_view what);
  uint32_t U32(std::string_view what);
  int32_t I32(std::string_view what);
  std::span<const uint8_t> Bytes(size_t count, std::string_view what);

  size_t offset() const { return offset_; }
  size_t remaining() const { return data_.size() - offset_; }
  const std::string& context() const { return context_; }

  // Throws ESkinDataError with the context prepended.
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  std::span<const uint8_t> data_;
  size_t offset_ = 0;
  std::string context_;
};

void AppendSkinU8(std::vector<uint8_t>& out, uint8_t value);
void AppendSkinU16(std::vector<uint8_t>& out, uint16_t value);
void AppendSkinU32(std::vector<uint8_t>& out, uint32_t value);
void AppendSkinI32(std::vector<uint8_t>& out, int32_t value);

}  // namespace verbolo
