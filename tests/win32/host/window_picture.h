// A window's picture as pixels: read off an X server's screen, or from a 24-bit bitmap file
// (as the Windows side writes them), and written to one for a person to look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Xlib's display, named without its header, whose macros clash with names elsewhere.
struct _XDisplay;

namespace verbolo::picture {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // row by row from the top, 0x00RRGGBB

  Picture() = default;
  Picture(int w, int h, uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  friend bool operator==(const Picture&, const Picture&) = default;
};

// The largest difference of the three channels.
int ChannelDistance(uint32_t a, uint32_t b);
// A colour as #rrggbb.
std::string ColorText(uint32_t rgb);

// The screen's pixels in a rectangle of the root window, in one request. Throws
// std::runtime_error when the server refuses it.
Picture ReadScreen(_XDisplay* display, int x, int y, int width, int height);

// Reads an uncompressed 24- or 32-bit bitmap file (bottom-up or top-down). Throws
// std::runtime_error, naming the file, for one it cannot read or of another kind.
Picture ReadBitmapFile(const std::string& path);
// Writes a 24-bit bitmap file; throws std::runtime_error when it cannot.
void WriteBitmapFile(const std::string& path, const Picture& picture);

}  // namespace verbolo::picture
