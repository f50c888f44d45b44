// The measures of a skinned window's frame, read once from the skin: the title bar's height and
// ends, where its icon and buttons stand, where the caption starts, the border line and band
// around the client area, the corner rounding and the size limits. Every layout decision of the
// skin (title_bar_layout.h, window_frame.h, window_shape.h) is made from these numbers.
#pragma once

#include "platform/common/skin/skin_data.h"

namespace verbolo::skin {

struct SkinMetrics {
  int title_bar_height = 0;           // TitleBarLeftImage's height
  int title_left_width = 0;           // TitleBarLeftImage's width: the bar's left end
  int title_right_width = 0;          // TitleBarRightImage's width: the bar's right end
  int icon_left = 0;                  // TitleBarButtonLeftOffsetInt + 4
  int icon_size = 16;                 // the window's small icon
  int button_top = 0;                 // TitleBarButtonTopInt, also the icon's top
  int button_right_inset = 0;         // -TitleBarButtonRightOffsetInt: the rightmost button's end
  int button_size = 0;                // one cell of TitleBarButtonImage, square
  int button_gap = 2;                 // between two title-bar buttons
  int caption_left_with_icon = 0;     // 2 pixels after the icon
  int caption_left_without_icon = 0;  // TitleBarButtonLeftOffsetInt
  int caption_button_gap = 2;         // the caption stops this far short of the leftmost button
  int caption_rows = 16;              // the caption is centred in this many rows from button_top
  int border_line = 0;                // FormBorderWidthInt
  int border = 4;                     // line plus band: where the client area begins
  int resize_band = 4;                // how far in from an edge a press resizes the window
  int top_corner_diameter = 0;        // FormRoundCornerInt
  int bottom_corner_diameter = 0;     // FormBottomRoundCornerInt
  int min_width = 0;                  // FormMinWidthInt
  int min_height = 66;
};

// Throws ESkinDataError where the skin's numbers give no usable frame (a title bar lower than its
// buttons, a border line wider than the border, a negative size).
SkinMetrics ReadSkinMetrics(const SkinData& skin);

}  // namespace verbolo::skin
