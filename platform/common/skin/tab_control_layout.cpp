/*
 * Works outward from the page: a page at y 30 gets its frame at 29 and its 7-pixel bar at 22.
 */
#include "platform/common/skin/tab_control_layout.h"

namespace verbolo::skin {

int TabWidth(int caption_width) { return caption_width + 2 * kTabCaptionPadding; }

Rect PageFrame(const Rect& page) {
  return {page.x - 1, page.y - 1, page.width + 2, page.height + 2};
}

Rect TabBar(const Rect& page_frame) {
  return {page_frame.x, page_frame.y - kTabBarDepth, page_frame.width, kTabBarDepth};
}

}  // namespace verbolo::skin
