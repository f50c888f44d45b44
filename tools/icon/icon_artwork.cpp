// Draws the icon with cairo. Geometry is worked out per size and snapped to whole pixels, so
// the tile's edges stay crisp at 16 px instead of blurring as a scaled-down bitmap would.
#include "tools/icon/icon_artwork.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// DejaVu Sans Bold comes with fonts-dejavu-core; asking for it by name keeps the artwork the
// same on every build machine instead of depending on what fontconfig falls back to.
constexpr char kMarkFontFamily[] = "DejaVu Sans";

// Makes a deleter type from a C library's release function. The function is part of the type, so
// the pointers below store nothing extra, and unique_ptr does not call it for null.
template <auto Destroy>
struct Deleter {
  template <typename T>
  void operator()(T* p) const {
    Destroy(p);
  }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_destroy>>;
using ContextPtr = std::unique_ptr<cairo_t, Deleter<cairo_destroy>>;
using FontFacePtr = std::unique_ptr<cairo_font_face_t, Deleter<cairo_font_face_destroy>>;
using PatternPtr = std::unique_ptr<FcPattern, Deleter<FcPatternDestroy>>;

struct Rect {
  double x, y, width, height;
};

// Asks fontconfig for the bold upright face and refuses any substitute. The two substitution calls
// complete the pattern, as FcFontMatch expects.
FontFacePtr BoldSansFace() {
  PatternPtr wanted(FcPatternCreate());
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kMarkFontFamily));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
  FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  PatternPtr found(FcFontMatch(nullptr, wanted.get(), &result));

  FcChar8* family = nullptr;
  int weight = 0;
  // FcFontMatch returns the nearest font it has, even of another family, so a result alone proves
  // nothing: family and weight are compared with what was asked. The family string belongs to the
  // pattern and is not freed here.
  if (!found || FcPatternGetString(found.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
      FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &weight) != FcResultMatch ||
      std::string(reinterpret_cast<const char*>(family)) != kMarkFontFamily ||
      weight < FC_WEIGHT_BOLD) {
    throw std::runtime_error(std::string("icon artwork: font \"") + kMarkFontFamily +
                             " Bold\" is not installed (Debian package fonts-dejavu-core)");
  }
  FontFacePtr face(cairo_ft_font_face_create_for_pattern(found.get()));
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("icon artwork: cairo cannot use the font: ") +
                             cairo_status_to_string(cairo_font_face_status(face.get())));
  }
  return face;
}

// Cairo reports failure through an object's status, not a null pointer, so a surface is checked
// after it is made.
void CheckSurface(cairo_surface_t* surface) {
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("icon artwork: ") +
                             cairo_status_to_string(cairo_surface_status(surface)));
  }
}

// Cairo's y axis points down, so growing angles run clockwise: the arcs go from the top right
// corner round to the top left, and cairo joins them with the straight sides. The new sub-path
// keeps a line from being drawn to the first arc from an earlier point.
void RoundedRect(cairo_t* cr, Rect r, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, r.x + r.width - radius, r.y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, r.x + r.width - radius, r.y + r.height - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, r.x + radius, r.y + r.height - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, r.x + radius, r.y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Cairo has no blur; two passes of a box blur over the premultiplied pixels come close to a
// Gaussian, which is what makes the shadow soft.
void BoxBlur(cairo_surface_t* surface, int radius) {
  // Pending drawing must reach the memory before it is read directly; cairo_surface_mark_dirty at
  // the end tells cairo that the pixels changed behind its back.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  // The stride is in bytes and may exceed the width; divided by 4 it counts whole pixels.
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  std::vector<std::uint32_t> copy(data, data + static_cast<std::size_t>(stride) * height);

  auto pass = [&](bool horizontal) {
    // Each pass reads from a copy, since averaging in place would feed blurred pixels into their
    // neighbours.
    std::copy(data, data + copy.size(), copy.begin());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        unsigned sum[4] = {0, 0, 0, 0};
        int count = 0;
        for (int d = -radius; d <= radius; ++d) {
          int sx = horizontal ? x + d : x, sy = horizontal ? y : y + d;
          if (sx < 0 || sy < 0 || sx >= width || sy >= height) {
            // Counting these keeps the divisor at 2 * radius + 1 everywhere, so the shadow fades
            // towards the border instead of growing stronger there.
            ++count;  // outside the surface counts as transparent
            continue;
          }
          std::uint32_t p = copy[static_cast<std::size_t>(sy) * stride + sx];
          for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
          ++count;
        }
        std::uint32_t blurred = 0;
        // Adding half the divisor rounds to nearest: one opaque pixel among three gives (255 + 1)
        // / 3 = 85. All four channels are rounded alike, so no colour exceeds its alpha and the
        // pixels stay validly premultiplied.
        for (int c = 0; c < 4; ++c) blurred |= ((sum[c] + count / 2) / count) << (8 * c);
        data[static_cast<std::size_t>(y) * stride + x] = blurred;
      }
    }
  };
  // A horizontal and a vertical pass make one square blur, and two rounds spread it by 2 * radius
  // on each side.
  for (int round = 0; round < 2; ++round) {
    pass(true);
    pass(false);
  }
  cairo_surface_mark_dirty(surface);
}

// The shadow gets a surface of its own because the blur works on all pixels of a surface. At size
// 256 the offset is 16 and the blur 10: a tile from 24 to 232 across gives a shadow from 44 to
// 212, which the blur widens to 24 to 232 again.
void DrawShadow(cairo_t* cr, int size, Rect tile, double radius) {
  // Integer division would give 0 for the blur at 16 px; the lower limit of 1 keeps a shadow
  // there.
  const int offset = std::max(1, size / 16);
  // Narrower than the tile by what the blur spreads, so the shadow shows below it, not beside.
  const int blur = std::max(1, size / 24);
  SurfacePtr shadow(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  CheckSurface(shadow.get());
  ContextPtr scr(cairo_create(shadow.get()));
  RoundedRect(scr.get(), {tile.x + 2 * blur, tile.y + offset, tile.width - 4 * blur, tile.height},
              radius);
  cairo_set_source_rgba(scr.get(), 0.28, 0.28, 0.30, 0.85);
  cairo_fill(scr.get());
  BoxBlur(shadow.get(), blur);
  cairo_set_source_surface(cr, shadow.get(), 0, 0);
  cairo_paint(cr);
}

void DrawTile(cairo_t* cr, Rect tile, double radius) {
  // The gradient runs along the diagonal, from light at the top left to dark at the bottom right.
  cairo_pattern_t* gradient =
      cairo_pattern_create_linear(tile.x, tile.y, tile.x + tile.width, tile.y + tile.height);
  cairo_pattern_add_color_stop_rgb(gradient, 0.0, 0.42, 0.72, 0.98);
  cairo_pattern_add_color_stop_rgb(gradient, 1.0, 0.05, 0.22, 0.58);
  RoundedRect(cr, tile, radius);
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this gives up only ours.
  cairo_pattern_destroy(gradient);

  // The rim: a one-pixel light line just inside the tile's edge.
  RoundedRect(cr, {tile.x + 0.5, tile.y + 0.5, tile.width - 1, tile.height - 1},
              std::max(0.5, radius - 0.5));
  cairo_set_source_rgba(cr, 0.85, 0.93, 1.0, 0.75);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void DrawMark(cairo_t* cr, Rect tile, std::string_view mark, cairo_font_face_t* face) {
  // A string_view need not end in a zero, which cairo's text calls require.
  const std::string text(mark);
  cairo_set_font_face(cr, face);
  cairo_font_options_t* options = cairo_font_options_create();
  // Grey smoothing avoids the coloured fringes that subpixel smoothing would leave in the icon.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);

  // Fit the letters to about three quarters of the tile's width and half its height.
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t probe;
  cairo_text_extents(cr, text.c_str(), &probe);
  // The tighter limit wins. On a 208 px tile, ink of 130 by 73 at size 100 gives min(153.92 / 130,
  // 104 / 73), about 1.18, so the font size becomes about 118.
  double scale = std::min(0.74 * tile.width / probe.width, 0.5 * tile.height / probe.height);
  cairo_set_font_size(cr, 100 * scale);
  cairo_text_extents_t ink;
  // Measured again at the final size, because hinting keeps the extents from scaling exactly.
  cairo_text_extents(cr, text.c_str(), &ink);

  // Centres the ink, not the advance width. The bearings lead from the text origin to the ink's
  // top left corner; y_bearing is negative for letters above the baseline, so subtracting it moves
  // the origin down to the baseline.
  double x = tile.x + (tile.width - ink.width) / 2 - ink.x_bearing;
  double y = tile.y + (tile.height - ink.height) / 2 - ink.y_bearing;
  cairo_move_to(cr, std::round(x), std::round(y));
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_show_text(cr, text.c_str());
}

// Undoes cairo's premultiplied alpha and reorders each ARGB word into red, green, blue, alpha, row
// by row without padding.
Picture ToStraightRgba(cairo_surface_t* surface, int size) {
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
  Picture picture{size, {}};
  picture.pixels.reserve(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint32_t p = data[static_cast<std::size_t>(y) * stride + x];
      unsigned a = p >> 24;
      auto straight = [a](unsigned c) {
        // Divides by alpha with rounding: a stored 64 at alpha 128 becomes (16320 + 64) / 128 =
        // 128. Alpha 0 has no colour to recover and would divide by zero.
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
      };
      picture.pixels.push_back({straight((p >> 16) & 0xFF), straight((p >> 8) & 0xFF),
                                straight(p & 0xFF), static_cast<std::uint8_t>(a)});
    }
  }
  return picture;
}

}  // namespace

Picture DrawIconArtwork(int size, std::string_view mark) {
  if (size < 16) throw std::invalid_argument("icon artwork: sizes below 16 px are not drawn");
  // Loaded before any drawing, so a missing font fails at once.
  FontFacePtr face = BoldSansFace();

  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  CheckSurface(surface.get());
  ContextPtr cr(cairo_create(surface.get()));

  // The tile takes 13/16 of the width, centred, high up, so the shadow has room below.
  const int side = size * 13 / 16;
  // The integer divisions put the tile on whole pixels: size 48 gives a side of 39 at x 4, y 1.
  const Rect tile{static_cast<double>((size - side) / 2), static_cast<double>(size / 32),
                  static_cast<double>(side), static_cast<double>(side)};
  const double radius = std::max(1.5, side * 0.14);

  // Each step paints over the one before: shadow, tile, then letters.
  DrawShadow(cr.get(), size, tile, radius);
  DrawTile(cr.get(), tile, radius);
  DrawMark(cr.get(), tile, mark, face.get());
  CheckSurface(surface.get());
  return ToStraightRgba(surface.get(), size);
}
