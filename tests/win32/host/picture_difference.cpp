/*
 * Compares two pictures over the top-left area they share and groups what differs into regions.
 * Compare first paints the left-out rectangles into a mask, then counts differing pixels outside
 * it, both in total and per square cell, while drawing the difference picture. A flood fill over
 * the cells then forms the regions, and a second look at their pixels yields exact boxes and
 * typical colours. Describe turns one region into a line of text.
 */
#include "tests/win32/host/picture_difference.h"

#include <algorithm>
#include <map>

namespace verbolo::picture {

namespace {
// Differing pixels whose cells of this size touch form one region.
constexpr int kCell = 8;

// Maps each channel from 0..255 to 128..213 (255 gives 128 + 85), so the picture turns pale and
// full red stands out on it.
uint32_t Dimmed(uint32_t rgb) {
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const uint32_t c = (rgb >> shift) & 0xFF;
    out |= (128 + c / 3) << shift;
  }
  return out;
}
}  // namespace

Comparison Compare(const Picture& first, const Picture& second,
                   const std::vector<skin::Rect>& left_out, int tolerance) {
  const int width = std::min(first.width, second.width);
  const int height = std::min(first.height, second.height);
  Comparison result;
  result.zones = Picture(width, height, 0);
  for (const skin::Rect& r : left_out) {
    // Clamped to the shared area, so a rectangle may reach past either picture.
    for (int y = std::max(0, r.y); y < std::min(height, r.bottom()); ++y) {
      for (int x = std::max(0, r.x); x < std::min(width, r.right()); ++x) {
        result.zones.At(x, y) = 0xFFFFFF;
      }
    }
  }
  result.difference = Picture(width, height);
  // Rounded up so a partial cell at the edge counts: a width of 20 gives 27 / 8 = 3 cells.
  const int cells_x = (width + kCell - 1) / kCell, cells_y = (height + kCell - 1) / kCell;
  std::vector<long> cell_count(static_cast<size_t>(cells_x) * cells_y, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool text = result.zones.At(x, y) != 0;
      const bool differs = ChannelDistance(first.At(x, y), second.At(x, y)) > tolerance;
      uint32_t shown = Dimmed(first.At(x, y));
      if (text) {
        // Keeps the dimmed red and green and fills blue, so the text stays readable under the
        // tint.
        shown = (shown & 0xFFFF00u) | 0xFF;
      } else {
        ++result.counted;
        if (differs) {
          ++result.differing;
          // With 3 cells across, the pixel at 19, 9 falls in cell 1 * 3 + 2 = 5.
          ++cell_count[static_cast<size_t>(y / kCell) * cells_x + x / kCell];
          shown = 0xFF0000;
        }
      }
      result.difference.At(x, y) = shown;
    }
  }

  // Regions: cells with differing pixels, joined where they touch (sides or corners).
  std::vector<int> region_of(cell_count.size(), -1);
  // Pixels at x 0 and 15 of a row share a region, their cells being neighbours; those at 7 and 16
  // do not unless other cells link them, as cell 1 lies between.
  for (int start = 0; start < static_cast<int>(cell_count.size()); ++start) {
    if (!cell_count[start] || region_of[start] >= 0) continue;
    const int id = static_cast<int>(result.regions.size());
    std::vector<int> todo{start};
    // Marked when queued, not when taken out, so no cell enters the list twice.
    region_of[start] = id;
    // The box starts inside out, so the first differing pixel sets all four sides.
    int left = width, top = height, right = 0, bottom = 0;
    long pixels = 0;
    std::vector<int> cells;
    while (!todo.empty()) {
      const int c = todo.back();
      todo.pop_back();
      cells.push_back(c);
      const int cx = c % cells_x, cy = c / cells_x;
      pixels += cell_count[c];
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = cx + dx, ny = cy + dy;
          if (nx < 0 || ny < 0 || nx >= cells_x || ny >= cells_y) continue;
          const int n = ny * cells_x + nx;
          if (cell_count[n] && region_of[n] < 0) {
            region_of[n] = id;
            todo.push_back(n);
          }
        }
      }
    }
    // The region's exact box and its most frequent pair of colours.
    std::map<std::pair<uint32_t, uint32_t>, long> pairs;
    for (int c : cells) {
      const int cx = c % cells_x, cy = c / cells_x;
      for (int y = cy * kCell; y < std::min(height, (cy + 1) * kCell); ++y) {
        for (int x = cx * kCell; x < std::min(width, (cx + 1) * kCell); ++x) {
          // Must stay the same test as in the counting pass: it ensures each region has at least
          // one pair, without which max_element would return end().
          if (result.zones.At(x, y) ||
              ChannelDistance(first.At(x, y), second.At(x, y)) <= tolerance) {
            continue;
          }
          left = std::min(left, x);
          top = std::min(top, y);
          right = std::max(right, x);
          bottom = std::max(bottom, y);
          ++pairs[{first.At(x, y), second.At(x, y)}];
        }
      }
    }
    // On a tie the pair that sorts first in the map wins.
    const auto most = std::max_element(pairs.begin(), pairs.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    // Right and bottom are the last differing pixels themselves, hence the + 1: columns 10 to 12
    // are 3 wide.
    result.regions.push_back({{left, top, right - left + 1, bottom - top + 1}, pixels,
                              most->first.first, most->first.second});
  }
  // Regions with equal counts come in no fixed order.
  std::sort(result.regions.begin(), result.regions.end(),
            [](const DifferingRegion& a, const DifferingRegion& b) { return a.pixels > b.pixels; });
  return result;
}

std::string Describe(const DifferingRegion& r) {
  return "at " + std::to_string(r.box.x) + ", " + std::to_string(r.box.y) + ", " +
         std::to_string(r.box.width) + " x " + std::to_string(r.box.height) + ": " +
         std::to_string(r.pixels) + " pixels, mostly " + ColorText(r.first_color) + " against " +
         ColorText(r.second_color);
}

}  // namespace verbolo::picture
