// Little-endian reading over a byte buffer for the tests' file readers; running past the end
// throws instead of reading garbage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes, std::string what)
      : bytes_(bytes), what_(std::move(what)) {}

  std::uint8_t U8() { return Take(1)[0]; }
  std::uint16_t U16() {
    auto b = Take(2);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
  }
  std::uint32_t U32() {
    auto b = Take(4);
    return static_cast<std::uint32_t>(b[0]) | b[1] << 8 | b[2] << 16 |
           static_cast<std::uint32_t>(b[3]) << 24;
  }
  std::span<const std::uint8_t> Take(std::size_t count) {
    if (count > bytes_.size() - offset_) {
      throw std::out_of_range(what_ + ": needs " + std::to_string(count) + " bytes at offset " +
                              std::to_string(offset_) + ", has " +
                              std::to_string(bytes_.size() - offset_));
    }
    auto taken = bytes_.subspan(offset_, count);
    offset_ += count;
    return taken;
  }
  // Skips to the next multiple of four from the buffer's start.
  void AlignTo4() { Take((4 - offset_ % 4) % 4); }

  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return bytes_.size() - offset_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::string what_;
  std::size_t offset_ = 0;
};
