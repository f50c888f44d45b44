// A square picture in straight (not premultiplied) RGBA, rows from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Rgba {
  std::uint8_t r, g, b, a;
  Rgb rgb() const { return {r, g, b}; }
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Picture {
  int size = 0;
  std::vector<Rgba> pixels;  // size * size, row by row from the top

  const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size + x]; }
};
