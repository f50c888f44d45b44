#include "platform/common/skin/skin_metrics.h"

#include <string>

#include "platform/common/skin/skin_data_error.h"

namespace verbolo::skin {

namespace {
void Require(bool holds, const std::string& what) {
  if (!holds) throw ESkinDataError("The skin's frame does not fit together: " + what);
}
}  // namespace

SkinMetrics ReadSkinMetrics(const SkinData& skin) {
  SkinMetrics m;
  const SkinImage& left = skin.Image("TitleBarLeftImage");
  m.title_bar_height = left.height;
  m.title_left_width = left.width;
  m.title_right_width = skin.Image("TitleBarRightImage").width;
  const int left_offset = skin.Integer("TitleBarButtonLeftOffsetInt");
  // The offset counts from the inner edge of a 4-pixel system frame the skin replaces.
  m.icon_left = left_offset + 4;
  m.button_top = skin.Integer("TitleBarButtonTopInt");
  // Stored as an offset from the bar's right end, so negative for a button inside the bar.
  m.button_right_inset = -skin.Integer("TitleBarButtonRightOffsetInt");
  m.button_size = skin.Image("TitleBarButtonImage").cell_width();
  m.caption_left_with_icon = m.icon_left + m.icon_size + 2;
  m.caption_left_without_icon = left_offset;
  m.border_line = skin.Integer("FormBorderWidthInt");
  m.top_corner_diameter = skin.Integer("FormRoundCornerInt");
  m.bottom_corner_diameter = skin.Integer("FormBottomRoundCornerInt");
  m.min_width = skin.Integer("FormMinWidthInt");

  Require(m.button_top >= 0 && m.button_top + m.button_size <= m.title_bar_height,
          "the title-bar buttons stand outside the title bar");
  Require(m.button_right_inset >= 0, "the title-bar buttons end right of the title bar");
  Require(m.border_line >= 0 && m.border_line <= m.border,
          "the border line is wider than the border");
  Require(m.top_corner_diameter >= 0 && m.bottom_corner_diameter >= 0,
          "a corner is rounded with a negative diameter");
  Require(m.min_width >= 0, "the minimum width is negative");
  return m;
}

}  // namespace verbolo::skin
