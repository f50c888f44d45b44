// The tests' own reader of icon files and images.
#include "tests/unit/ico_reader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/unit/byte_reader.h"

// Turns the path of an icon file into bytes, the bytes into a directory with one block per image,
// and a block into header, palette, pixels and mask. Fields are taken in stored order through a
// ByteReader, so dropping or moving one read shifts those after it. Files that cannot be opened,
// entries past the end and unsupported bitmaps end in exceptions.
std::vector<std::uint8_t> ReadBinaryFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

IcoFile ReadIcoFile(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes, "icon file");
  IcoFile file;
  file.reserved = in.U16();
  file.type = in.U16();
  file.count = in.U16();
  for (int i = 0; i < file.count; ++i) {
    IcoDirEntry e;
    e.width = in.U8();
    e.height = in.U8();
    e.colour_count = in.U8();
    e.reserved = in.U8();
    e.planes = in.U16();
    e.bits_per_pixel = in.U16();
    e.bytes = in.U32();
    e.offset = in.U32();
    // Testing the offset first keeps the subtraction from wrapping. In a 100-byte file, offset 90
    // with 20 bytes fails because 20 > 10; adding the two 32-bit fields instead could overflow.
    if (e.offset > bytes.size() || e.bytes > bytes.size() - e.offset) {
      throw std::out_of_range("icon file: entry " + std::to_string(i) + " runs past the end");
    }
    file.entries.push_back(e);
    file.images.emplace_back(bytes.begin() + e.offset, bytes.begin() + e.offset + e.bytes);
  }
  return file;
}

IconImage ReadIconImage(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes, "icon image");
  IconImage image;
  BitmapHeader& h = image.header;
  h.header_size = in.U32();
  h.width = static_cast<std::int32_t>(in.U32());
  h.height = static_cast<std::int32_t>(in.U32());
  h.planes = in.U16();
  h.bits_per_pixel = in.U16();
  h.compression = in.U32();
  h.image_size = in.U32();
  h.x_resolution = in.U32();
  h.y_resolution = in.U32();
  h.colours_used = in.U32();
  h.colours_important = in.U32();
  // The stored height covers picture and mask together, so a 32-pixel icon has height 64.
  if (h.header_size != 40 || h.width <= 0 || h.height != 2 * h.width || h.compression != 0) {
    throw std::runtime_error("icon image: not an uncompressed icon bitmap");
  }
  const int size = h.width;
  const int bpp = h.bits_per_pixel;
  if (bpp != 4 && bpp != 8 && bpp != 32) throw std::runtime_error("icon image: unexpected depth");

  if (bpp <= 8) {
    // Zero colours used stands for the full palette of the depth: 16 entries at 4 bits, 256 at 8.
    std::size_t entries = h.colours_used != 0 ? h.colours_used : 1u << bpp;
    for (std::size_t i = 0; i < entries; ++i) {
      auto bgr0 = in.Take(4);
      image.palette.push_back({bgr0[2], bgr0[1], bgr0[0]});
    }
  }

  image.picture.size = size;
  image.picture.pixels.resize(static_cast<std::size_t>(size) * size);
  // Rows are padded to whole 32-bit units: 20 pixels at 4 bits are 80 bits, which gives 12 bytes,
  // 10 of them in use.
  const std::size_t row_bytes = (static_cast<std::size_t>(size) * bpp + 31) / 32 * 4;
  for (int y = size - 1; y >= 0; --y) {  // stored bottom row first
    auto row = in.Take(row_bytes);
    for (int x = 0; x < size; ++x) {
      Rgba& pixel = image.picture.pixels[static_cast<std::size_t>(y) * size + x];
      if (bpp == 32) {
        pixel = {row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]};
        continue;
      }
      // At 4 bits the left pixel of a pair is in the high half: byte 3A gives index 3 for even x
      // and 10 for odd x.
      std::size_t index = bpp == 8 ? row[x] : (x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
      // A palette may hold fewer colours than the depth can index.
      if (index >= image.palette.size()) throw std::runtime_error("icon image: index past palette");
      Rgb c = image.palette[index];
      pixel = {c.r, c.g, c.b, 255};
    }
  }

  image.transparent.resize(static_cast<std::size_t>(size) * size);
  const std::size_t mask_row_bytes = (static_cast<std::size_t>(size) + 31) / 32 * 4;
  for (int y = size - 1; y >= 0; --y) {
    auto row = in.Take(mask_row_bytes);
    for (int x = 0; x < size; ++x) {
      // The highest bit is the leftmost pixel: x = 10 is read from byte 1, shifted right by 5.
      image.transparent[static_cast<std::size_t>(y) * size + x] = (row[x / 8] >> (7 - x % 8)) & 1;
    }
  }
  image.bytes_read = in.offset();
  return image;
}
