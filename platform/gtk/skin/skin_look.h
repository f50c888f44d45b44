// The skin ready to draw with in GTK: the common palette (system colours looked up in the
// current GTK theme) as GDK colours, the common frame measures, and the bitmaps as cairo
// surfaces, with the drawing helpers every skinned part uses.
#pragma once

#include <gtkmm.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <string_view>

#include "platform/common/skin/skin_cells.h"
#include "platform/common/skin/skin_data.h"
#include "platform/common/skin/skin_metrics.h"
#include "platform/common/skin/skin_palette.h"

namespace verbolo::gtk {

// The fields of verbolo::skin::SkinPalette, as GDK colours.
struct SkinColors {
  Gdk::RGBA form_background, form_border, control_border, title_font, inactive_title_font;
  Gdk::RGBA menu_background, menu_font, menu_bar, menu_selected_background,
      menu_selected_border, menu_selected_font;
};

// The skin's GTK code, and the tests that look at it, name the faces by their plain name.
using verbolo::skin::TitleButton;

// The theme's named colours that stand in for the system colours the skin names, with the
// classic defaults where the theme defines none. A user's style sheet that defines one of these
// names gives that system colour.
struct ThemeColorSource {
  int index;
  const char* theme_color;
  verbolo::SkinRgb fallback;
};
inline constexpr ThemeColorSource kThemeSystemColors[] = {
    {2, "theme_selected_bg_color", {0x99, 0xB4, 0xD1}},   // active caption
    {3, "theme_unfocused_bg_color", {0xBF, 0xCD, 0xDB}},  // inactive caption
    {9, "theme_selected_fg_color", {0xFF, 0xFF, 0xFF}},   // caption text
    {19, "theme_unfocused_fg_color", {0x43, 0x4E, 0x54}}, // inactive caption text
    {27, "theme_selected_bg_color", {0xB9, 0xD1, 0xEA}},  // active caption gradient
    {28, "unfocused_borders", {0xD7, 0xE4, 0xF2}},        // inactive caption gradient
};

// Maps a system colour index to the current theme's colour.
verbolo::SkinRgb ThemeSystemColor(int index);

class SkinLook {
 public:
  explicit SkinLook(verbolo::SkinData data);

  const verbolo::SkinData& Data() const { return data_; }
  const SkinColors& Colors() const { return colors_; }
  // The caption's colour while its window is active or not.
  Gdk::RGBA CaptionColor(bool window_active) const;
  const verbolo::skin::SkinMetrics& Metrics() const { return metrics_; }

  // The image of an entry (one cell of it when cell is given, counted from 1).
  Cairo::RefPtr<Cairo::ImageSurface> Surface(std::string_view entry, int cell = 0) const;
  Cairo::RefPtr<Cairo::ImageSurface> TitleButtonSurface(TitleButton face,
                                                        verbolo::skin::ButtonState state) const;

 private:
  verbolo::SkinData data_;
  verbolo::skin::SkinPalette palette_;
  SkinColors colors_;
  verbolo::skin::SkinMetrics metrics_;
  mutable std::map<std::pair<std::string, int>, Cairo::RefPtr<Cairo::ImageSurface>> surfaces_;
};

// Draws image (an entry or one cell of it) over dest, its kept edges at their size and the
// middle stretched, pixel for pixel as a bitmap is stretched on Windows.
void DrawStretched(const Cairo::RefPtr<Cairo::Context>& cr,
                   const Cairo::RefPtr<Cairo::ImageSurface>& image, const verbolo::skin::Rect& dest,
                   const verbolo::skin::KeptEdges& kept = {});

void SetSourceColor(const Cairo::RefPtr<Cairo::Context>& cr, const Gdk::RGBA& color);
Gdk::RGBA ToRgba(verbolo::SkinRgb rgb);
std::string CssColor(const Gdk::RGBA& color);

}  // namespace verbolo::gtk
