// The colours a skinned window is drawn in, resolved once from the skin: fixed colours as
// stored, system colours through the backend's lookup of the user's colours, and the inactive
// caption chosen against the active one and the title bar behind it (caption_colors.h).
#pragma once

#include "platform/common/skin/skin_color.h"
#include "platform/common/skin/skin_data.h"

namespace verbolo::skin {

// The system colour of inactive title bars, in which an inactive window's caption is drawn
// where it can be read.
inline constexpr int kInactiveCaptionSystemColor = 3;

struct SkinPalette {
  SkinRgb
      form_background;     // skinned forms and dialogs, the ground under skinned controls, the band
  SkinRgb form_border;     // the border line
  SkinRgb control_border;  // the page area's frame, group boxes
  SkinRgb title_font;      // the active window's caption
  SkinRgb inactive_title_font;
  SkinRgb menu_background, menu_font, menu_bar;
  SkinRgb menu_selected_background, menu_selected_border, menu_selected_font;
};

// Throws ESkinDataError for a system colour the lookup does not know.
SkinPalette ReadSkinPalette(const SkinData& skin, const SkinSystemColorLookup& system_colors);

// The caption's colour while the window is active or not.
SkinRgb CaptionColor(const SkinPalette& palette, bool window_active);

}  // namespace verbolo::skin
