// Drawing surface and pixel conversion for the skin generator.
#include "tools/skin/skin_canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/skin/palette.h"

namespace {

// Gives each drawing a transparent cairo surface and turns the result into a bitmap of the
// format's depth. ToBitmap first reduces every surface pixel to plain RGB, either the see-through
// colour or the drawing laid over the ground, and only then builds a palette for depths up to 8
// bits. The free functions set sources, build paths or fill on whatever context they are given;
// the path builders leave filling and stroking to the caller.
double Unit(uint8_t channel) { return channel / 255.0; }

std::optional<uint32_t> SeeThroughColour(verbolo::SkinSeeThrough see_through) {
  switch (see_through) {
    case verbolo::SkinSeeThrough::None:
      return std::nullopt;
    case verbolo::SkinSeeThrough::Magenta:
      return 0xFF00FFu;
    case verbolo::SkinSeeThrough::White:
      return 0xFFFFFFu;
  }
  return std::nullopt;
}

}  // namespace

// The context is created from the surface, so `surface_` must stay declared before `cr_`: members
// are built in that order and destroyed in reverse.
SkinCanvas::SkinCanvas(const verbolo::SkinImageFormat& format)
    : format_(format),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, format.width, format.height),
               &cairo_surface_destroy),
      cr_(cairo_create(surface_.get()), &cairo_destroy) {
  // A context made on a failed surface carries that surface's error, so this one check covers both
  // creations.
  if (cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create a cairo surface of " + std::to_string(format.width) +
                             " x " + std::to_string(format.height));
  }
}

verbolo::SkinBitmap SkinCanvas::ToBitmap(verbolo::SkinRgb ground) const {
  // Pending drawing must reach the memory before it is read directly.
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  const std::optional<uint32_t> see_through = SeeThroughColour(format_.see_through);

  std::vector<uint32_t> rgb;
  rgb.reserve(static_cast<size_t>(format_.width) * format_.height);
  for (int y = 0; y < format_.height; ++y) {
    // Rows are found by stride, since cairo may pad them beyond width * 4 bytes.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < format_.width; ++x) {
      // cairo's pixels are premultiplied: colour = drawn * alpha, so laying over the ground adds
      // ground * (1 - alpha).
      const uint32_t argb = row[x];
      const uint32_t alpha = argb >> 24;
      // Alpha 127 becomes see-through and 128 is laid over the ground. Without a see-through
      // colour even an untouched pixel goes on and comes out as the ground.
      if (see_through && alpha < 128) {
        rgb.push_back(*see_through);
        continue;
      }
      uint32_t pixel = 0;
      const uint8_t ground_channels[3] = {ground.red, ground.green, ground.blue};
      for (int channel = 0; channel < 3; ++channel) {
        const uint32_t drawn = (argb >> (16 - 8 * channel)) & 0xFF;
        // Adding 127 rounds the ground's share to nearest: half-covering white (drawn 128, alpha
        // 128) over 241 gives 128 + 120 = 248.
        const uint32_t value = drawn + (ground_channels[channel] * (255 - alpha) + 127) / 255;
        // A value above 255 would spill into the channel packed before it.
        pixel = (pixel << 8) | std::min<uint32_t>(value, 255);
      }
      if (see_through && pixel == *see_through) {
        throw std::logic_error("a drawn pixel has the see-through colour");
      }
      rgb.push_back(pixel);
    }
  }

  verbolo::SkinBitmap bitmap{format_.width, format_.height, format_.bits_per_pixel, {}, {}};
  if (format_.bits_per_pixel > 8) {
    bitmap.pixels = std::move(rgb);
    return bitmap;
  }
  // The palette limit follows from the depth: 4 bits allow 16 entries, 8 bits 256. Passing the
  // see-through colour as the exact one keeps it from being averaged away.
  IndexedPixels indexed = QuantizePixels(rgb, size_t{1} << format_.bits_per_pixel, see_through);
  bitmap.palette = std::move(indexed.palette);
  bitmap.pixels = std::move(indexed.indices);
  return bitmap;
}

void SetColour(cairo_t* cr, verbolo::SkinRgb rgb, double alpha) {
  cairo_set_source_rgba(cr, Unit(rgb.red), Unit(rgb.green), Unit(rgb.blue), alpha);
}

void SetVerticalGradient(cairo_t* cr, double y0, double y1, verbolo::SkinRgb top,
                         verbolo::SkinRgb bottom) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(pattern, 0, Unit(top.red), Unit(top.green), Unit(top.blue));
  cairo_pattern_add_color_stop_rgb(pattern, 1, Unit(bottom.red), Unit(bottom.green),
                                   Unit(bottom.blue));
  cairo_set_source(cr, pattern);
  // The context holds its own reference to the pattern, so this releases only the local one.
  cairo_pattern_destroy(pattern);
}

void SetHorizontalGradient(cairo_t* cr, double x0, double x1, verbolo::SkinRgb left,
                           verbolo::SkinRgb right) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgb(pattern, 0, Unit(left.red), Unit(left.green), Unit(left.blue));
  cairo_pattern_add_color_stop_rgb(pattern, 1, Unit(right.red), Unit(right.green),
                                   Unit(right.blue));
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

// The new sub-path prevents a line from the current point to the first arc; cairo itself joins
// each arc to the next with a straight edge. Coordinates are edges, so a crisp 1-pixel stroke
// needs half-pixel positions.
void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void TopRoundedRectangle(cairo_t* cr, double x, double y, double width, double height,
                         double radius) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, y + height);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_line_to(cr, x + width, y + height);
  cairo_close_path(cr);
}

// Save and restore keep the caller's source and antialiasing. The path is not part of that state,
// so one still pending would be filled too and then cleared.
void FillPixels(cairo_t* cr, int x, int y, int width, int height, verbolo::SkinRgb rgb) {
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  SetColour(cr, rgb);
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
  cairo_restore(cr);
}
