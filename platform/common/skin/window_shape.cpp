/*
 * Turns corner diameters into per-row insets, then into a list of rectangles running from top to
 * bottom without overlap. WindowShape applies an inset equally at both ends of a row.
 */
#include "platform/common/skin/window_shape.h"

#include <algorithm>
#include <cmath>

namespace verbolo::skin {

std::vector<int> CornerInsets(int diameter) {
  std::vector<int> insets;
  const double radius = diameter / 2.0;
  // Each row starts where the circle crosses the row's middle.
  for (int y = 0; y < radius; ++y) {
    const double dy = radius - (y + 0.5);
    // Diameter 8 gives 2.06 for row 0 and 0.88 for row 1, rounded to 2 and 1; row 2 rounds to 0
    // and ends the list.
    const int inset = static_cast<int>(std::lround(radius - std::sqrt(radius * radius - dy * dy)));
    if (inset == 0) break;  // the circle has reached the edge: no lower row is cut either
    insets.push_back(inset);
  }
  return insets;
}

std::vector<Rect> WindowShape(int width, int height, int top_diameter, int bottom_diameter) {
  std::vector<Rect> shape;
  if (width <= 0 || height <= 0) return shape;
  const std::vector<int> top = CornerInsets(top_diameter);
  const std::vector<int> bottom = CornerInsets(bottom_diameter);
  auto inset_of = [&](int y) {
    int inset = 0;
    if (y < static_cast<int>(top.size())) inset = top[y];
    const int from_bottom = height - 1 - y;
    // In a short window a row can belong to both a top and a bottom corner; the larger cut wins.
    if (from_bottom < static_cast<int>(bottom.size())) inset = std::max(inset, bottom[from_bottom]);
    return inset;
  };
  for (int y = 0; y < height; ++y) {
    const int inset = inset_of(y);
    const Rect row{inset, y, width - 2 * inset, 1};
    if (row.empty()) continue;
    // Width 20, height 10 and a top diameter of 8 give rows of 16 and 18, then one 20 by 8
    // rectangle.
    if (!shape.empty() && shape.back().x == row.x && shape.back().width == row.width &&
        shape.back().bottom() == y) {
      ++shape.back().height;
    } else {
      shape.push_back(row);
    }
  }
  return shape;
}

}  // namespace verbolo::skin
