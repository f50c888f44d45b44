/*
 * Turns skin data into what GTK and cairo draw with. The constructor resolves the palette, asking
 * the current theme for the system colours the skin names, and reads the measures; bitmaps are
 * converted only when first asked for and then kept. DrawStretched paints such a surface over a
 * rectangle slice by slice, so that chosen edges keep their size.
 */
#include "platform/gtk/skin/skin_look.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/skin/skin_data_error.h"

namespace verbolo::gtk {

namespace {
// The getters give 16 bits a channel and the high byte is kept, so 0x9999 becomes 0x99. This
// undoes the widening in ToRgba.
verbolo::SkinRgb FromRgba(const Gdk::RGBA& c) {
  return {static_cast<uint8_t>(c.get_red_u() >> 8), static_cast<uint8_t>(c.get_green_u() >> 8),
          static_cast<uint8_t>(c.get_blue_u() >> 8)};
}
}  // namespace

// An index missing from the table throws, so such a skin is refused rather than drawn in a made-up
// colour. Indexes 2 and 27 ask for the same theme colour and differ only in their fallback.
verbolo::SkinRgb ThemeSystemColor(int index) {
  for (const ThemeColorSource& source : kThemeSystemColors) {
    if (source.index != index) continue;
    // A style context for a plain window sees the theme's named colours; no window is needed.
    auto style = Gtk::StyleContext::create();
    Gtk::WidgetPath path;
    path.path_append_type(Gtk::Window::get_type());
    style->set_path(path);
    style->set_screen(Gdk::Screen::get_default());
    Gdk::RGBA color;
    if (style->lookup_color(source.theme_color, color)) return FromRgba(color);
    return source.fallback;
  }
  throw ESkinDataError("The skin names system colour " + std::to_string(index) +
                       ", which the program does not map to the theme");
}

Gdk::RGBA ToRgba(verbolo::SkinRgb rgb) {
  Gdk::RGBA color;
  // Multiplying by 257 repeats the byte in both halves: 0x99 becomes 0x9999 and 0xFF becomes
  // 0xFFFF, so full intensity stays full. A shift by 8 would stop at 0xFF00.
  color.set_rgba_u(static_cast<gushort>(rgb.red * 257), static_cast<gushort>(rgb.green * 257),
                   static_cast<gushort>(rgb.blue * 257));
  return color;
}

// Alpha is dropped. The text is seven characters and a terminator, well within the buffer.
std::string CssColor(const Gdk::RGBA& color) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", color.get_red_u() >> 8,
                color.get_green_u() >> 8, color.get_blue_u() >> 8);
  return text;
}

void SetSourceColor(const Cairo::RefPtr<Cairo::Context>& cr, const Gdk::RGBA& color) {
  cr->set_source_rgba(color.get_red(), color.get_green(), color.get_blue(), color.get_alpha());
}

SkinLook::SkinLook(verbolo::SkinData data) : data_(std::move(data)) {
  // Reads from data_, the member, because the parameter has been moved from. Theme colours are
  // fetched here once, so a later change of theme shows only in a newly built SkinLook.
  palette_ = verbolo::skin::ReadSkinPalette(data_, ThemeSystemColor);
  const verbolo::skin::SkinPalette& p = palette_;
  colors_.form_background = ToRgba(p.form_background);
  colors_.form_border = ToRgba(p.form_border);
  colors_.control_border = ToRgba(p.control_border);
  colors_.title_font = ToRgba(p.title_font);
  colors_.inactive_title_font = ToRgba(p.inactive_title_font);
  colors_.menu_background = ToRgba(p.menu_background);
  colors_.menu_font = ToRgba(p.menu_font);
  colors_.menu_bar = ToRgba(p.menu_bar);
  colors_.menu_selected_background = ToRgba(p.menu_selected_background);
  colors_.menu_selected_border = ToRgba(p.menu_selected_border);
  colors_.menu_selected_font = ToRgba(p.menu_selected_font);
  metrics_ = verbolo::skin::ReadSkinMetrics(data_);
}

Gdk::RGBA SkinLook::CaptionColor(bool window_active) const {
  return ToRgba(verbolo::skin::CaptionColor(palette_, window_active));
}

// Surfaces are cached by entry and cell, where cell 0 means the whole image. Callers share the
// cached surface, so they must not draw on it.
Cairo::RefPtr<Cairo::ImageSurface> SkinLook::Surface(std::string_view entry, int cell) const {
  const auto key = std::make_pair(std::string(entry), cell);
  if (auto found = surfaces_.find(key); found != surfaces_.end()) return found->second;
  verbolo::SkinImage image = cell > 0 ? data_.Image(entry).Cell(cell) : data_.Image(entry);
  auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, image.width, image.height);
  // Cairo requires a flush before its pixels are written directly and mark_dirty afterwards;
  // otherwise it may go on using stale contents.
  surface->flush();
  unsigned char* pixels = surface->get_data();
  const int stride = surface->get_stride();
  for (int y = 0; y < image.height; ++y) {
    // The stride is in bytes and may exceed width times 4, so each row's start is computed from it
    // before the cast.
    auto* row = reinterpret_cast<uint32_t*>(pixels + y * stride);
    // The values are copied unchanged, so they must already be in cairo's ARGB32 form:
    // native-endian, with the colours premultiplied by alpha.
    for (int x = 0; x < image.width; ++x) row[x] = image.argb[y * image.width + x];
  }
  surface->mark_dirty();
  surfaces_.emplace(key, surface);
  return surface;
}

Cairo::RefPtr<Cairo::ImageSurface> SkinLook::TitleButtonSurface(
    TitleButton face, verbolo::skin::ButtonState state) const {
  return Surface("TitleBarButtonImage", verbolo::skin::TitleButtonCell(face, state));
}

void DrawStretched(const Cairo::RefPtr<Cairo::Context>& cr,
                   const Cairo::RefPtr<Cairo::ImageSurface>& image, const verbolo::skin::Rect& dest,
                   const verbolo::skin::KeptEdges& kept) {
  for (const verbolo::skin::StretchSlice& slice : verbolo::skin::StretchSlices(
           image->get_width(), image->get_height(), dest, kept)) {
    const verbolo::skin::Rect& from = slice.source;
    const verbolo::skin::Rect& to = slice.dest;
    cr->save();
    cr->rectangle(to.x, to.y, to.width, to.height);
    cr->clip();
    cr->translate(to.x, to.y);
    // A slice 10 pixels wide going to 50 is scaled by 5. The source sides are divisors, so a slice
    // must not have an empty source.
    cr->scale(double(to.width) / from.width, double(to.height) / from.height);
    // The offset is in source pixels, since the scale is already in force: the pixel at from.x,
    // from.y lands exactly on the corner of to. The clip hides the rest of the image.
    cr->set_source(image, -from.x, -from.y);
    // Nearest-neighbour keeps stretched bitmap edges crisp, as bitmaps are drawn on Windows.
    auto pattern = Cairo::RefPtr<Cairo::SurfacePattern>::cast_dynamic(cr->get_source());
    if (pattern) {
      pattern->set_filter(Cairo::FILTER_NEAREST);
      // Repeats the border pixels outward, so that sampling at the image's rim does not blend in
      // transparency.
      pattern->set_extend(Cairo::EXTEND_PAD);
    }
    cr->paint();
    cr->restore();
  }
}

}  // namespace verbolo::gtk
