// The tests' own reader of compiled resource files.
#include "tests/unit/res_reader.h"

#include <stdexcept>

#include "tests/unit/byte_reader.h"
#include "tests/unit/utf16.h"

namespace {

// Records are read one after another until the bytes run out, and each header is checked against
// the size it states. A type or name starts with a 16-bit unit: 0xFFFF means a number follows,
// anything else is already the first character of a string that ends with a zero unit. The loop
// consumes that zero, so the next field starts right behind it.
ResName ReadName(ByteReader& in) {
  std::uint16_t first = in.U16();
  if (first == 0xFFFF) return {true, in.U16(), {}};
  std::vector<std::uint16_t> units;
  for (std::uint16_t unit = first; unit != 0; unit = in.U16()) units.push_back(unit);
  return {false, 0, Utf16LeToUtf8(units)};
}

}  // namespace

std::vector<ResRecord> ReadResFile(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes, "resource file");
  std::vector<ResRecord> records;
  while (in.remaining() > 0) {
    const std::size_t start = in.offset();
    ResRecord r;
    r.data_size = in.U32();
    r.header_size = in.U32();
    r.type = ReadName(in);
    r.name = ReadName(in);
    // Names vary in length: "AB" with its zero takes 6 bytes, so 2 bytes of padding follow if the
    // type was a number.
    in.AlignTo4();
    r.data_version = in.U32();
    r.memory_flags = in.U16();
    r.language = in.U16();
    r.version = in.U32();
    r.characteristics = in.U32();
    // The stated size covers the padding after the names too. With two numbers it is 32 bytes.
    if (in.offset() - start != r.header_size) {
      throw std::runtime_error("resource file: record at " + std::to_string(start) +
                               " states a header of " + std::to_string(r.header_size) +
                               " bytes but has " + std::to_string(in.offset() - start));
    }
    auto data = in.Take(r.data_size);
    r.data.assign(data.begin(), data.end());
    // The padding is not part of data_size: 5 bytes of data are followed by 3 to skip.
    in.AlignTo4();
    records.push_back(std::move(r));
  }
  return records;
}
