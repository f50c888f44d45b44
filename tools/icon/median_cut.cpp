// Median cut: split the box of colours with the widest channel at its median until there are
// enough boxes, and let each box's mean stand for it.
#include "tools/icon/median_cut.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

using Channel = std::uint8_t Rgb::*;
constexpr Channel kChannels[] = {&Rgb::r, &Rgb::g, &Rgb::b};

struct Spread {
  Channel channel;
  int range;
};

Spread WidestChannel(std::span<const Rgb> box) {
  Spread widest{&Rgb::r, -1};
  for (Channel channel : kChannels) {
    auto [low, high] = std::minmax_element(box.begin(), box.end(), [&](const Rgb& a, const Rgb& b) {
      return a.*channel < b.*channel;
    });
    int range = (*high).*channel - (*low).*channel;
    if (range > widest.range) widest = {channel, range};
  }
  return widest;
}

Rgb Mean(std::span<const Rgb> box) {
  unsigned long sum[3] = {0, 0, 0};
  for (const Rgb& c : box) {
    sum[0] += c.r;
    sum[1] += c.g;
    sum[2] += c.b;
  }
  auto mean = [&](unsigned long s) {
    return static_cast<std::uint8_t>((s + box.size() / 2) / box.size());
  };
  return {mean(sum[0]), mean(sum[1]), mean(sum[2])};
}

}  // namespace

std::vector<Rgb> MedianCutPalette(std::span<const Rgb> colours, std::size_t max_colours) {
  if (max_colours == 0)
    throw std::invalid_argument("median cut: a palette needs at least one entry");
  std::vector<Rgb> sorted(colours.begin(), colours.end());
  if (sorted.empty()) return {};

  // Boxes are ranges of one array, so splitting a box only reorders its own part.
  struct Box {
    std::size_t begin, end;
  };
  std::vector<Box> boxes{{0, sorted.size()}};
  while (boxes.size() < max_colours) {
    std::size_t chosen = boxes.size();
    Spread chosen_spread{nullptr, 0};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      Spread spread =
          WidestChannel(std::span(sorted).subspan(boxes[i].begin, boxes[i].end - boxes[i].begin));
      if (spread.range > chosen_spread.range) {
        chosen = i;
        chosen_spread = spread;
      }
    }
    if (chosen == boxes.size()) break;  // every box holds a single colour

    Box box = boxes[chosen];
    Channel channel = chosen_spread.channel;
    auto first = sorted.begin() + box.begin, last = sorted.begin() + box.end;
    std::sort(first, last, [&](const Rgb& a, const Rgb& b) { return a.*channel < b.*channel; });
    // Cut where the channel's value changes nearest the median, so no colour lands in both
    // halves and each half keeps at least one colour.
    std::size_t middle = box.begin + (box.end - box.begin) / 2;
    std::uint8_t median = sorted[middle].*channel;
    std::size_t cut =
        std::partition_point(first, last, [&](const Rgb& c) { return c.*channel < median; }) -
        sorted.begin();
    if (cut == box.begin) {
      cut = std::partition_point(first, last, [&](const Rgb& c) { return c.*channel <= median; }) -
            sorted.begin();
    }
    boxes[chosen] = {box.begin, cut};
    boxes.push_back({cut, box.end});
  }

  std::vector<Rgb> palette;
  palette.reserve(boxes.size());
  for (const Box& box : boxes)
    palette.push_back(Mean(std::span(sorted).subspan(box.begin, box.end - box.begin)));
  return palette;
}

std::size_t NearestPaletteIndex(std::span<const Rgb> palette, Rgb colour) {
  if (palette.empty()) throw std::invalid_argument("nearest palette entry: the palette is empty");
  std::size_t best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    int dr = palette[i].r - colour.r, dg = palette[i].g - colour.g, db = palette[i].b - colour.b;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}
