// Writes icon images and icon files: little-endian headers, bottom-up rows, AND mask last.
#include "tools/icon/icon_bitmap.h"

#include <stdexcept>
#include <string>

#include "tools/icon/median_cut.h"

namespace {

// Turns a square picture into the bytes of one icon image and joins finished images into an icon
// file. EncodeIconImage checks the format first, then appends header, palette, colour rows and
// mask to one growing vector, so the order of the calls is the layout. Palette, indexed rows and
// mask share one opacity test, which keeps index 0 and a set mask bit together on the same pixels.
// EncodeIconFile computes offsets from the format table before it appends the images, so each
// image must have exactly the size its format states.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}

// Low half first, so 296 (0x128) is stored as 28 01 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

bool Opaque(const Rgba& pixel) { return pixel.a >= kMaskAlphaThreshold; }

std::string Describe(const IconImageFormat& format) {
  return "icon image " + std::to_string(format.id) + " (" + std::to_string(format.size) + " px, " +
         std::to_string(format.bits_per_pixel) + " bpp)";
}

// Runs before a byte is written. The row writers rely on it: they index pixels without a bounds
// check, and PutIndexedRows treats each depth other than 8 as 4.
void CheckFormat(const IconImageFormat& format, const Picture& picture) {
  if (picture.size != format.size ||
      picture.pixels.size() != static_cast<std::size_t>(format.size) * format.size) {
    throw std::invalid_argument(Describe(format) + ": picture is " + std::to_string(picture.size) +
                                " px with " + std::to_string(picture.pixels.size()) + " pixels");
  }
  // 4 bits give 16 entries and 8 bits give 256; a 32-bit image must state 0.
  int expected_palette = format.bits_per_pixel <= 8 ? 1 << format.bits_per_pixel : 0;
  if ((format.bits_per_pixel != 4 && format.bits_per_pixel != 8 && format.bits_per_pixel != 32) ||
      format.palette_entries != expected_palette) {
    throw std::invalid_argument(Describe(format) + ": unsupported depth or palette size " +
                                std::to_string(format.palette_entries));
  }
  // For 16 px at 4 bits: 40 header + 64 palette + 128 colour + 64 mask = 296 bytes.
  if (ImageBytes(format) != format.bytes) {
    throw std::invalid_argument(Describe(format) + ": layout needs " +
                                std::to_string(ImageBytes(format)) + " bytes, the set says " +
                                std::to_string(format.bytes));
  }
}

// The palette of a palette image: black first, for the colour bits under transparent pixels
// (the screen is ANDed with the mask, then XORed with them), then the picture's own colours.
std::vector<Rgb> MakePalette(const IconImageFormat& format, const Picture& picture) {
  // Transparent pixels are left out so that their hidden colours take no palette entries.
  std::vector<Rgb> opaque;
  for (const Rgba& pixel : picture.pixels) {
    if (Opaque(pixel)) opaque.push_back(pixel.rgb());
  }
  std::vector<Rgb> palette{{0, 0, 0}};
  // Black holds index 0, which leaves 15 or 255 entries for the picture. With no opaque pixel the
  // reduction returns nothing and the palette is all black.
  for (Rgb colour : MedianCutPalette(opaque, format.palette_entries - 1)) palette.push_back(colour);
  // The header announces a full palette, so unused entries must still be present. This black
  // filler is never picked, because the nearest-entry search keeps the first of equal matches,
  // index 0.
  palette.resize(format.palette_entries, Rgb{0, 0, 0});
  return palette;
}

void PutIndexedRows(std::vector<std::uint8_t>& out, const IconImageFormat& format,
                    const Picture& picture, const std::vector<Rgb>& palette) {
  const std::size_t row_bytes = RowBytes(format.size, format.bits_per_pixel);
  for (int y = format.size - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(row_bytes, 0);
    for (int x = 0; x < format.size; ++x) {
      const Rgba& pixel = picture.at(x, y);
      // The cast loses nothing, as the palette has at most 256 entries.
      auto index =
          static_cast<std::uint8_t>(Opaque(pixel) ? NearestPaletteIndex(palette, pixel.rgb()) : 0);
      if (format.bits_per_pixel == 8) {
        row[x] = index;
      } else {
        // Two pixels share a byte, so the value is ORed into a row that starts zeroed: indexes 3
        // and 10 give 0x3A.
        row[x / 2] |= (x % 2 == 0) ? index << 4 : index;  // the left pixel in the high nibble
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

// Four bytes per pixel always fill whole 32-bit words, so these rows need no padding. Pixels the
// mask marks transparent keep their colour and alpha here.
void PutBgraRows(std::vector<std::uint8_t>& out, const Picture& picture) {
  for (int y = picture.size - 1; y >= 0; --y) {
    for (int x = 0; x < picture.size; ++x) {
      const Rgba& pixel = picture.at(x, y);
      out.insert(out.end(), {pixel.b, pixel.g, pixel.r, pixel.a});
    }
  }
}

void PutMask(std::vector<std::uint8_t>& out, const Picture& picture) {
  // At 16 px the mask needs 2 bytes a row but takes 4; the zeroed row supplies the padding.
  const std::size_t row_bytes = RowBytes(picture.size, 1);
  for (int y = picture.size - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(row_bytes, 0);
    for (int x = 0; x < picture.size; ++x) {
      // A set bit means transparent, leftmost pixel in the top bit: x = 10 sets 0x20 in byte 1.
      if (!Opaque(picture.at(x, y))) row[x / 8] |= 0x80 >> (x % 8);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeIconImage(const IconImageFormat& format, const Picture& picture) {
  CheckFormat(format, picture);
  std::vector<std::uint8_t> out;
  out.reserve(format.bytes);

  Put32(out, kBitmapHeaderBytes);
  Put32(out, format.size);
  Put32(out, 2 * format.size);  // colour bits and mask stacked, as icon images are stored
  Put16(out, 1);                // planes
  Put16(out, format.bits_per_pixel);
  Put32(out, 0);  // uncompressed
  // The palette is not counted: 128 + 64 = 192 for 16 px at 4 bits.
  Put32(out, ColourBitsBytes(format) + MaskBytes(format));
  Put32(out, 0);  // horizontal resolution
  Put32(out, 0);  // vertical resolution
  Put32(out, 0);  // colours used: the full palette of the depth
  Put32(out, 0);  // important colours: all

  if (format.palette_entries > 0) {
    std::vector<Rgb> palette = MakePalette(format, picture);
    // Each entry takes four bytes, the last one an unused zero.
    for (Rgb colour : palette) out.insert(out.end(), {colour.b, colour.g, colour.r, 0});
    PutIndexedRows(out, format, picture, palette);
  } else {
    PutBgraRows(out, picture);
  }
  PutMask(out, picture);

  // CheckFormat compared the table with the size formulas; this compares it with what the writers
  // really produced.
  if (out.size() != format.bytes) {
    throw std::logic_error(Describe(format) + ": wrote " + std::to_string(out.size()) +
                           " bytes instead of " + std::to_string(format.bytes));
  }
  return out;
}

std::vector<std::uint8_t> EncodeIconFile(std::span<const IconImageFormat> formats,
                                         std::span<const std::vector<std::uint8_t>> images) {
  if (formats.size() != images.size() || formats.empty()) {
    throw std::invalid_argument("icon file: " + std::to_string(formats.size()) + " entries for " +
                                std::to_string(images.size()) + " images");
  }
  std::vector<std::uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // type: icon
  Put16(out, formats.size());

  // Offsets count from the start of the file. With nine images the first is at 6 + 9 * 16 = 150,
  // and after its 296 bytes the second is at 446.
  std::size_t offset = kIconHeaderBytes + kIconDirEntryBytes * formats.size();
  for (std::size_t i = 0; i < formats.size(); ++i) {
    const IconImageFormat& format = formats[i];
    // A wrong length here would shift every later image away from its recorded offset.
    if (images[i].size() != format.bytes) {
      throw std::invalid_argument(Describe(format) + ": image has " +
                                  std::to_string(images[i].size()) + " bytes, the set says " +
                                  std::to_string(format.bytes));
    }
    out.push_back(format.size);
    out.push_back(format.size);
    out.push_back(format.colour_count);
    out.push_back(0);  // reserved
    Put16(out, 1);     // planes
    Put16(out, format.bits_per_pixel);
    Put32(out, format.bytes);
    Put32(out, offset);
    offset += format.bytes;
  }
  // Same order as the directory entries, with no gaps, as the running offset assumed.
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}
