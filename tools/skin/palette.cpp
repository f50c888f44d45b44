// Median-cut palette building for the skin's paletted images.
#include "tools/skin/palette.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace {

// Turns pixels into a palette and one palette index per pixel. QuantizePixels counts the pixels of
// each colour, gives the reserved colour slot 0 if it occurs, and calls MedianCut only when the
// other colours exceed the remaining slots. MedianCut splits its boxes along the channel
// WidestChannel picks, and MeanColour reduces each box to one entry. Every distinct colour is then
// matched once by Distance, so the last pass over the pixels is a plain lookup.
struct WeightedColour {
  uint32_t rgb;
  uint64_t count;
};

using Box = std::vector<WeightedColour>;

int Channel(uint32_t rgb, int channel) { return (rgb >> (16 - 8 * channel)) & 0xFF; }

// The channel (0 red, 1 green, 2 blue) over which the box spreads most, and that spread.
std::pair<int, int> WidestChannel(const Box& box) {
  // Starting below zero lets a single colour, whose spread is 0, still yield a real channel. Ties
  // keep the earlier channel.
  std::pair<int, int> best{0, -1};
  for (int channel = 0; channel < 3; ++channel) {
    int low = 255;
    int high = 0;
    for (const WeightedColour& c : box) {
      low = std::min(low, Channel(c.rgb, channel));
      high = std::max(high, Channel(c.rgb, channel));
    }
    if (high - low > best.second) best = {channel, high - low};
  }
  return best;
}

// The mean is weighted by pixel count and rounded to nearest by adding half the total: values 10
// (once) and 13 (three times) give (49 + 2) / 4 = 12. The box must not be empty, or the division
// is by zero.
uint32_t MeanColour(const Box& box) {
  std::array<uint64_t, 3> sum{};
  uint64_t total = 0;
  for (const WeightedColour& c : box) {
    for (int channel = 0; channel < 3; ++channel) sum[channel] += Channel(c.rgb, channel) * c.count;
    total += c.count;
  }
  uint32_t rgb = 0;
  for (int channel = 0; channel < 3; ++channel) {
    rgb = (rgb << 8) | static_cast<uint32_t>((sum[channel] + total / 2) / total);
  }
  return rgb;
}

std::vector<uint32_t> MedianCut(Box colours, size_t budget) {
  std::vector<Box> boxes{std::move(colours)};
  while (boxes.size() < budget) {
    size_t widest = boxes.size();
    std::pair<int, int> widest_spread{0, 0};
    for (size_t i = 0; i < boxes.size(); ++i) {
      const auto spread = WidestChannel(boxes[i]);
      if (boxes[i].size() > 1 && spread.second > widest_spread.second) {
        widest = i;
        widest_spread = spread;
      }
    }
    if (widest == boxes.size()) break;  // every box is a single colour
    Box& box = boxes[widest];
    const int channel = widest_spread.first;
    std::sort(box.begin(), box.end(), [channel](const WeightedColour& a, const WeightedColour& b) {
      return Channel(a.rgb, channel) < Channel(b.rgb, channel);
    });
    uint64_t total = 0;
    for (const WeightedColour& c : box) total += c.count;
    uint64_t running = 0;
    // The cut stays between 1 and size - 1, so neither half is empty. Counts 5, 1, 1, 1 cut after
    // the first colour; counts 1, 1, 1, 5 cut before the last.
    size_t cut = 1;
    while (cut < box.size() - 1 && running + box[cut - 1].count < total / 2) {
      running += box[cut - 1].count;
      ++cut;
    }
    // The upper part must be copied out before the resize, and `box` must not be used after
    // push_back, which may move the boxes.
    Box upper(box.begin() + static_cast<ptrdiff_t>(cut), box.end());
    box.resize(cut);
    boxes.push_back(std::move(upper));
  }
  std::vector<uint32_t> palette;
  for (const Box& box : boxes) palette.push_back(MeanColour(box));
  return palette;
}

uint32_t Distance(uint32_t a, uint32_t b) {
  uint32_t sum = 0;
  for (int channel = 0; channel < 3; ++channel) {
    const int d = Channel(a, channel) - Channel(b, channel);
    sum += static_cast<uint32_t>(d * d);
  }
  return sum;
}

}  // namespace

IndexedPixels QuantizePixels(std::span<const uint32_t> pixels, size_t max_colours,
                             std::optional<uint32_t> exact) {
  std::map<uint32_t, uint64_t> histogram;  // ordered, so the palette is the same on every run
  bool uses_exact = false;
  for (uint32_t rgb : pixels) {
    if (exact && rgb == *exact) {
      uses_exact = true;
    } else {
      ++histogram[rgb];
    }
  }
  // The reserved colour costs a slot only if a pixel uses it: 16 colours then leave 15.
  const size_t budget = max_colours - (uses_exact ? 1 : 0);
  if (budget == 0 && !histogram.empty()) throw std::invalid_argument("palette too small");

  IndexedPixels out;
  if (uses_exact) out.palette.push_back(*exact);
  const size_t first_free = out.palette.size();
  if (histogram.size() <= budget) {
    for (const auto& [rgb, count] : histogram) out.palette.push_back(rgb);
  } else {
    Box colours;
    for (const auto& [rgb, count] : histogram) colours.push_back({rgb, count});
    for (uint32_t rgb : MedianCut(std::move(colours), budget)) out.palette.push_back(rgb);
  }

  std::map<uint32_t, uint32_t> index_of;
  for (const auto& [rgb, count] : histogram) {
    // The search starts past the reserved slot, so no other colour can map to it, however near.
    // Ties keep the lower index.
    uint32_t best = static_cast<uint32_t>(first_free);
    for (size_t i = first_free; i < out.palette.size(); ++i) {
      if (Distance(rgb, out.palette[i]) < Distance(rgb, out.palette[best])) {
        best = static_cast<uint32_t>(i);
      }
    }
    index_of[rgb] = best;
  }
  out.indices.reserve(pixels.size());
  for (uint32_t rgb : pixels) {
    out.indices.push_back(exact && rgb == *exact ? 0u : index_of.at(rgb));
  }
  return out;
}
