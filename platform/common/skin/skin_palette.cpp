#include "platform/common/skin/skin_palette.h"

#include <algorithm>
#include <vector>

#include "platform/common/skin/caption_colors.h"
#include "platform/common/skin/skin_metrics.h"

namespace verbolo::skin {

namespace {
// What the stretched middle of the title bar shows behind the caption: the mean of its pixels
// in the caption's rows.
SkinRgb BarBehindCaption(const SkinImage& middle, const SkinMetrics& metrics) {
  std::vector<SkinRgb> pixels;
  const int top = metrics.button_top;
  for (int y = top; y < std::min(top + metrics.caption_rows, middle.height); ++y) {
    for (int x = 0; x < middle.width; ++x) {
      const uint32_t argb = middle.Pixel(x, y);
      if ((argb >> 24) == 0) continue;  // see-through: nothing of the bar
      pixels.push_back({static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                        static_cast<uint8_t>(argb)});
    }
  }
  return MeanColor(pixels);
}
}  // namespace

SkinPalette ReadSkinPalette(const SkinData& skin, const SkinSystemColorLookup& system_colors) {
  auto color = [&](const char* name) { return skin.Color(name, system_colors); };
  SkinPalette p;
  p.form_background = color("FormBackgroundColor");
  p.form_border = color("FormBorderColor");
  p.control_border = color("ControlBorderColor");
  p.title_font = color("TitleBarFontColor");
  p.menu_background = color("MenuBackgroundColor");
  p.menu_font = color("MenuFontColor");
  p.menu_bar = color("MenuBarColor");
  p.menu_selected_background = color("MenuSelectedBackgroundColor");
  p.menu_selected_border = color("MenuSelectedBorderColor");
  p.menu_selected_font = color("MenuSelectedFontColor");
  // The theme's inactive title-bar colour, unless it cannot be told from the active caption or
  // read on this skin's bar (a light theme's is nearly white).
  // Asked for as the skin would name it, so a missing lookup is the same clear error.
  constexpr auto kInactiveCaption = static_cast<int32_t>(0xFF000000u | kInactiveCaptionSystemColor);
  p.inactive_title_font = InactiveCaptionColor(
      ResolveSkinColor(kInactiveCaption, system_colors), p.title_font,
      BarBehindCaption(skin.Image("TitleBarClientImage"), ReadSkinMetrics(skin)));
  return p;
}

SkinRgb CaptionColor(const SkinPalette& palette, bool window_active) {
  return window_active ? palette.title_font : palette.inactive_title_font;
}

}  // namespace verbolo::skin
