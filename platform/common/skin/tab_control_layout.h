// The tab-control skin's geometry: each tab as wide as its caption plus padding and as high as
// the tab image, the page area's one-pixel frame just outside the page, and TabControlBarImage
// along the frame's edge next to the tabs.
#pragma once

#include "platform/common/skin/skin_rect.h"

namespace verbolo::skin {

inline constexpr int kTabCaptionPadding = 8;  // on each side of a tab's caption
inline constexpr int kTabBarDepth = 7;        // TabControlBarImage's depth along the page area

int TabWidth(int caption_width);
// The frame line around the page area, one pixel outside the page.
Rect PageFrame(const Rect& page);
// Where the bar goes: right above the frame, as wide as it.
Rect TabBar(const Rect& page_frame);

}  // namespace verbolo::skin
