// Uncompressed Windows bitmap files (BITMAPFILEHEADER + 40-byte BITMAPINFOHEADER, 1/4/8-bit
// with a palette or 24-bit direct), the form in which the skin stores every image.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace verbolo {

struct SkinBitmap {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 0;
  std::vector<uint32_t> palette;  // 0x00RRGGBB; only for 1, 4 and 8 bits per pixel
  // Row by row from the top: palette indices for paletted depths, else 0x00RRGGBB.
  std::vector<uint32_t> pixels;

  // The colour of a pixel as 0x00RRGGBB, whatever the depth.
  uint32_t Rgb(int x, int y) const;
};

// A complete bitmap file, bottom-up rows padded to 4 bytes. Throws ESkinDataError when the
// bitmap is inconsistent (a depth it cannot store, a palette too big, an index beyond it).
std::vector<uint8_t> EncodeSkinBmp(const SkinBitmap& bitmap);

// Reads a complete bitmap file; `context` names it in error messages. Throws ESkinDataError for
// anything but a well-formed uncompressed bitmap whose data lies inside `file`.
SkinBitmap DecodeSkinBmp(std::span<const uint8_t> file, const std::string& context);

}  // namespace verbolo
