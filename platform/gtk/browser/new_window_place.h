// Where a window that a page opened goes on the screen: never larger than the work area and
// always wholly inside it, at the place the page asked for when it asked, else in the middle.
#pragma once

#include <optional>

namespace verbolo::gtk {

struct ScreenBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenBox&) const = default;
};

struct ScreenPoint {
  int x = 0, y = 0;
};

// The window's outer rectangle for an outer size of width × height.
ScreenBox PlaceNewWindow(int width, int height, std::optional<ScreenPoint> asked,
                         const ScreenBox& work_area);

}  // namespace verbolo::gtk
