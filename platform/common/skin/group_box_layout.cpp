#include "platform/common/skin/group_box_layout.h"

namespace verbolo::skin {

int GroupBoxFrameTop(int em_pixels) {
  if (em_pixels <= 0) return 0;
  return (2 * em_pixels + 1) / 3;  // two thirds, rounded to the nearest row
}

}  // namespace verbolo::skin
