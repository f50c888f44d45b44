// The outline of a skinned window as data: the rows its rounded corners leave out, and the
// window's shape as rectangles whose union is the visible window, for a toolkit to turn into
// its own region (an X shape, a Windows region).
#pragma once

#include <vector>

#include "platform/common/skin/skin_rect.h"

namespace verbolo::skin {

// How many pixels each row of a corner rounded with this diameter leaves out at the edge,
// counted from the outermost row; the rows the circle does not reach are not listed.
std::vector<int> CornerInsets(int diameter);

// The window's shape: its top corners rounded with top_diameter, its bottom ones with
// bottom_diameter (0 keeps a corner square). Rows that keep the same span are merged, so a
// window with square bottom corners is its rounded rows plus one rectangle.
std::vector<Rect> WindowShape(int width, int height, int top_diameter, int bottom_diameter);

}  // namespace verbolo::skin
