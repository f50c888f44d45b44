// The tests' own reader of version resources.
#include "tests/unit/version_info_reader.h"

#include <stdexcept>

#include "tests/unit/byte_reader.h"
#include "tests/unit/utf16.h"

namespace {

std::vector<std::uint16_t> Units(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint16_t> units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    units.push_back(bytes[i] | bytes[i + 1] << 8);
  return units;
}

std::size_t Align4(std::size_t offset) { return (offset + 3) / 4 * 4; }

// Reads the block at `start`; `bytes` is the whole resource, as alignment counts from its start.
VersionBlock ReadBlock(std::span<const std::uint8_t> bytes, std::size_t start) {
  ByteReader in(bytes, "version block");
  in.Take(start);
  VersionBlock block;
  block.length = in.U16();
  block.value_length = in.U16();
  block.type = in.U16();
  std::vector<std::uint16_t> key;
  for (std::uint16_t unit = in.U16(); unit != 0; unit = in.U16()) key.push_back(unit);
  block.key = Utf16LeToUtf8(key);
  const std::size_t end = start + block.length;
  if (block.length < 6 || end > bytes.size()) {
    throw std::runtime_error("version block \"" + block.key + "\" has a bad length " +
                             std::to_string(block.length));
  }
  in.AlignTo4();
  // Text values are counted in 16-bit units, binary ones in bytes.
  auto value = in.Take(block.type == 1 ? 2u * block.value_length : block.value_length);
  block.value.assign(value.begin(), value.end());
  std::size_t position = in.offset();
  if (position > end) {
    throw std::runtime_error("version block \"" + block.key + "\": value runs past its length");
  }
  // Children start on four-byte boundaries; what is left after the last one is padding.
  while (Align4(position) < end) {
    block.children.push_back(ReadBlock(bytes, Align4(position)));
    position = Align4(position) + block.children.back().length;
    if (position > end) {
      throw std::runtime_error("version block \"" + block.key + "\": children run past its length");
    }
  }
  return block;
}

}  // namespace

std::string VersionBlock::Text() const {
  std::vector<std::uint16_t> units = Units(value);
  if (units.empty() || units.back() != 0) {
    throw std::runtime_error("version block \"" + key + "\": text value is not null-terminated");
  }
  units.pop_back();
  return Utf16LeToUtf8(units);
}

VersionBlock ReadVersionInfo(std::span<const std::uint8_t> bytes) {
  VersionBlock root = ReadBlock(bytes, 0);
  if (root.length != bytes.size()) {
    throw std::runtime_error("version resource: root block covers " + std::to_string(root.length) +
                             " of " + std::to_string(bytes.size()) + " bytes");
  }
  return root;
}
