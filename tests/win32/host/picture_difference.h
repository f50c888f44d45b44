// Two pictures of one window compared pixel by pixel outside given zones: the share of pixels
// that differ by more than a tolerance in some channel, the largest places where they do, and
// pictures of it for a person to look at.
#pragma once

#include <string>
#include <vector>

#include "platform/common/skin/skin_rect.h"
#include "tests/win32/host/window_picture.h"

namespace verbolo::picture {

// A place where the pictures differ: the bounding box of neighbouring differing pixels, how
// many differ, and the pair of colours seen most often there.
struct DifferingRegion {
  skin::Rect box;
  long pixels = 0;
  uint32_t first_color = 0, second_color = 0;
};

struct Comparison {
  long counted = 0;    // pixels compared: in both pictures and outside the zones
  long differing = 0;  // of them, those that differ beyond the tolerance
  double Share() const { return counted ? static_cast<double>(differing) / counted : 1.0; }
  std::vector<DifferingRegion> regions;  // the largest first
  Picture difference;  // the first picture dimmed, the zones tinted blue, differing pixels red
  Picture zones;       // white in the zones, black elsewhere
};

// Compares the area both pictures cover.
Comparison Compare(const Picture& first, const Picture& second,
                   const std::vector<skin::Rect>& left_out, int tolerance);

// "at 12, 40, 200 x 3: 512 pixels, mostly #aabbcc against #ddeeff"
std::string Describe(const DifferingRegion& region);

}  // namespace verbolo::picture
