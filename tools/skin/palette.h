// Reduction of drawn pixels to a bitmap palette, for the skin's 4- and 8-bit images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct IndexedPixels {
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  std::vector<uint32_t> indices;  // one per pixel, into palette
};

// A palette of at most `max_colours` for the pixels (0x00RRGGBB). When the colours used fit,
// the palette is exactly those colours. Otherwise it is cut by median cut (weighted by pixel
// count) and each pixel takes the nearest palette colour. `exact`, when given, is reserved: it is
// kept unchanged, and only pixels of exactly that colour map to it, so a see-through colour never
// spreads to neighbouring shades nor they to it.
IndexedPixels QuantizePixels(std::span<const uint32_t> pixels, size_t max_colours,
                             std::optional<uint32_t> exact);
