/*
 * Scales a message box's measures, limits its width and finds its top-left corner. Placement
 * centres each axis separately, then clamps it to the work area, so a box over an owner near the
 * screen's edge is shifted inwards.
 */
#include "platform/common/message_box_geometry.h"

#include <algorithm>
#include <cmath>

namespace verbolo {

namespace {
// Where a length centred over a span starts; rounded down, also when the length is the longer.
int CentredStart(int span_start, int span_length, int length) {
  const int spare = span_length - length;
  // Plain division rounds toward zero, so the negative case is written out: a 103 pixel box over a
  // span of 100 starts at -2, not -1.
  return span_start + (spare >= 0 ? spare / 2 : -((-spare + 1) / 2));
}

int KeptInside(int start, int length, int area_start, int area_length) {
  // The max comes last, so a box longer than the area starts at the area's start.
  return std::max(area_start, std::min(start, area_start + area_length - length));
}
}  // namespace

int ScaledToDisplay(int pixels, int pixels_per_inch) {
  // A 75 pixel button at 120 pixels per inch is 93.75, so 94.
  return static_cast<int>(std::lround(static_cast<double>(pixels) * pixels_per_inch /
                                      kMessageBoxMeasures.reference_pixels_per_inch));
}

int WidestMessageBox(const BoxRect& work_area) {
  return work_area.width * kMessageBoxMeasures.widest_share_numerator /
         kMessageBoxMeasures.widest_share_denominator;
}

std::pair<int, int> CentredPlacement(const std::optional<BoxRect>& owner, int width, int height,
                                     const BoxRect& work_area) {
  const BoxRect& over = owner ? *owner : work_area;
  const int x = CentredStart(over.x, over.width, width);
  const int y = CentredStart(over.y, over.height, height);
  return {KeptInside(x, width, work_area.x, work_area.width),
          KeptInside(y, height, work_area.y, work_area.height)};
}

}  // namespace verbolo
