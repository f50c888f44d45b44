/*
 * Moves pictures between an X server's screen, bitmap files and the in-memory Picture, whose rows
 * run from the top with red in the highest used byte. Reading and writing files share the
 * little-endian helpers and the same row padding, but the reader accepts more layouts than the
 * writer produces. Failures of the server or a file surface as std::runtime_error.
 */
#include "tests/win32/host/window_picture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace verbolo::picture {

// Each channel is widened to int before subtracting, so a negative difference does not wrap. Bits
// above the low 24 are ignored. For 0x102030 and 0x0f2540 the differences are 1, 5 and 16, so the
// result is 16.
int ChannelDistance(uint32_t a, uint32_t b) {
  int largest = 0;
  for (int shift : {16, 8, 0}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    largest = std::max(largest, d < 0 ? -d : d);
  }
  return largest;
}

std::string ColorText(uint32_t rgb) {
  // Exactly room for the hash sign, six digits and the terminating zero; the mask below keeps the
  // number to six digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFFu);
  return text;
}

Picture ReadScreen(_XDisplay* display, int x, int y, int width, int height) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y,
                            static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                            ZPixmap);
  if (!image) throw std::runtime_error("The X server gave no image of the screen");
  Picture picture(width, height);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // The mask clears bits above the colour, which would otherwise make equal colours compare as
      // different.
      picture.At(column, row) = static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFFu;
    }
  }
  XDestroyImage(image);
  return picture;
}

namespace {
uint32_t Little(const std::vector<unsigned char>& bytes, size_t at, int size) {
  uint32_t value = 0;
  // Starts at the highest byte, stored last: 36 00 00 00 in hexadecimal gives 54. The caller must
  // ensure that at + size lies within the vector.
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}
void PutLittle(std::vector<unsigned char>& bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}
}  // namespace

Picture ReadBitmapFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("Cannot open the bitmap file " + path);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
  auto fail = [&path](const std::string& why) {
    return std::runtime_error("The bitmap file " + path + " " + why);
  };
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') throw fail("is no bitmap file");
  const uint32_t offset = Little(bytes, 10, 4);
  const auto width = static_cast<int32_t>(Little(bytes, 18, 4));
  const auto stored_height = static_cast<int32_t>(Little(bytes, 22, 4));
  const uint32_t bits = Little(bytes, 28, 2), compression = Little(bytes, 30, 4);
  if ((bits != 24 && bits != 32) || compression != 0) {
    throw fail("is not an uncompressed 24- or 32-bit bitmap");
  }
  const int height = stored_height < 0 ? -stored_height : stored_height;
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) throw fail("has no size");
  const size_t bytes_per_pixel = bits / 8;
  // Stored rows are padded to a multiple of four bytes: five 24-bit pixels take 15 bytes and fill
  // 16.
  const size_t row = (width * bytes_per_pixel + 3) & ~size_t{3};
  // The loop below indexes without checks, so all rows must be present, the last one's padding
  // included.
  if (offset + row * height > bytes.size()) throw fail("is cut short");
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    // A negative stored height means the top row comes first; otherwise, with height 10, picture
    // row 0 is stored row 9.
    const int stored_row = stored_height < 0 ? y : height - 1 - y;
    for (int x = 0; x < width; ++x) {
      const size_t at = offset + stored_row * row + x * bytes_per_pixel;
      picture.At(x, y) = (uint32_t{bytes[at + 2]} << 16) | (uint32_t{bytes[at + 1]} << 8) |
                         bytes[at];
    }
  }
  return picture;
}

void WriteBitmapFile(const std::string& path, const Picture& picture) {
  const size_t row = (static_cast<size_t>(picture.width) * 3 + 3) & ~size_t{3};
  // The zero fill supplies the row padding and the header fields not set below, such as
  // compression.
  std::vector<unsigned char> bytes(54 + row * picture.height, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLittle(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
  PutLittle(bytes, 10, 54, 4);
  PutLittle(bytes, 14, 40, 4);
  PutLittle(bytes, 18, static_cast<uint32_t>(picture.width), 4);
  PutLittle(bytes, 22, static_cast<uint32_t>(picture.height), 4);
  PutLittle(bytes, 26, 1, 2);
  PutLittle(bytes, 28, 24, 2);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.At(x, picture.height - 1 - y);
      const size_t at = 54 + y * row + x * 3;
      bytes[at] = p & 0xFF;
      bytes[at + 1] = (p >> 8) & 0xFF;
      bytes[at + 2] = (p >> 16) & 0xFF;
    }
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing pushes out buffered bytes, so a failed open, write or flush is noticed here.
  if (!file.flush()) throw std::runtime_error("Cannot write the bitmap file " + path);
}

}  // namespace verbolo::picture
