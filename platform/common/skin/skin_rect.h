// A rectangle in a window's or a part's own pixel coordinates, as the skin's layout gives them to
// whichever toolkit draws them.
#pragma once

namespace verbolo::skin {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;

  int right() const { return x + width; }  // the first column past the rectangle
  int bottom() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool Contains(int px, int py) const {
    return px >= x && px < right() && py >= y && py < bottom();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace verbolo::skin
