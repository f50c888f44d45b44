// Byte layout of one icon image (a bottom-up bitmap with a doubled height and an AND mask) and
// of the icon file that holds several of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/icon/icon_images.h"
#include "tools/icon/picture.h"

inline constexpr std::size_t kBitmapHeaderBytes = 40;
inline constexpr std::size_t kIconHeaderBytes = 6;
inline constexpr std::size_t kIconDirEntryBytes = 16;

// A pixel whose alpha is below this is transparent in the AND mask.
inline constexpr std::uint8_t kMaskAlphaThreshold = 128;

// Bitmap rows are padded to whole 32-bit words.
constexpr std::size_t RowBytes(int width, int bits_per_pixel) {
  return (static_cast<std::size_t>(width) * bits_per_pixel + 31) / 32 * 4;
}
constexpr std::size_t ColourBitsBytes(const IconImageFormat& format) {
  return RowBytes(format.size, format.bits_per_pixel) * format.size;
}
constexpr std::size_t MaskBytes(const IconImageFormat& format) {
  return RowBytes(format.size, 1) * format.size;
}
constexpr std::size_t PaletteBytes(const IconImageFormat& format) {
  return static_cast<std::size_t>(format.palette_entries) * 4;
}
constexpr std::size_t ImageBytes(const IconImageFormat& format) {
  return kBitmapHeaderBytes + PaletteBytes(format) + ColourBitsBytes(format) + MaskBytes(format);
}

// The picture as one icon image of the given depth. Palette images get a palette made for this
// picture (index 0 black, the colour under transparent pixels); 32-bit images keep the alpha.
// Throws std::invalid_argument when picture and format disagree or the layout would not come to
// the table's byte count.
std::vector<std::uint8_t> EncodeIconImage(const IconImageFormat& format, const Picture& picture);

// An icon file holding the images in the given order; formats[i] describes images[i].
std::vector<std::uint8_t> EncodeIconFile(std::span<const IconImageFormat> formats,
                                         std::span<const std::vector<std::uint8_t>> images);
