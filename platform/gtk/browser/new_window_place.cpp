/*
 * Limits the size to the work area before choosing the corner, so the range for the corner is
 * never reversed.
 */
#include "platform/gtk/browser/new_window_place.h"

#include <algorithm>

namespace verbolo::gtk {

ScreenBox PlaceNewWindow(int width, int height, std::optional<ScreenPoint> asked,
                         const ScreenBox& work_area) {
  ScreenBox box;
  box.width = std::min(width, work_area.width);
  box.height = std::min(height, work_area.height);
  const int x = asked ? asked->x : work_area.x + (work_area.width - box.width) / 2;
  const int y = asked ? asked->y : work_area.y + (work_area.height - box.height) / 2;
  // With a work area from 0 to 1920 and a width of 800, an asked x of 1500 becomes 1120.
  box.x = std::clamp(x, work_area.x, work_area.x + work_area.width - box.width);
  box.y = std::clamp(y, work_area.y, work_area.y + work_area.height - box.height);
  return box;
}

}  // namespace verbolo::gtk
