// A cairo drawing surface for one skin image, and its conversion into the stored bitmap.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/common/skin/skin_bmp.h"
#include "platform/common/skin/skin_color.h"
#include "platform/common/skin/skin_entries.h"

class SkinCanvas {
 public:
  // A fully transparent surface of the image's size.
  explicit SkinCanvas(const verbolo::SkinImageFormat& format);

  cairo_t* cr() const { return cr_.get(); }

  // The drawing as the stored bitmap of the image's depth. Pixels less than half covered become
  // the image's see-through colour, if it has one; all others are laid over `ground`, the colour
  // the image is drawn on. Throws std::logic_error if a covered pixel comes out as exactly the
  // see-through colour, which would silently punch a hole into the design.
  verbolo::SkinBitmap ToBitmap(verbolo::SkinRgb ground) const;

 private:
  verbolo::SkinImageFormat format_;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_;
};

// Drawing helpers shared by the skin's drawings.
void SetColour(cairo_t* cr, verbolo::SkinRgb rgb, double alpha = 1.0);
// Sets a vertical gradient from `top` at y0 to `bottom` at y1 as the source.
void SetVerticalGradient(cairo_t* cr, double y0, double y1, verbolo::SkinRgb top,
                         verbolo::SkinRgb bottom);
// Sets a horizontal gradient from `left` at x0 to `right` at x1 as the source.
void SetHorizontalGradient(cairo_t* cr, double x0, double x1, verbolo::SkinRgb left,
                           verbolo::SkinRgb right);
void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius);
// A rectangle whose top corners only are rounded.
void TopRoundedRectangle(cairo_t* cr, double x, double y, double width, double height,
                         double radius);
// Fills a whole-pixel rectangle in one colour, free of antialiasing.
void FillPixels(cairo_t* cr, int x, int y, int width, int height, verbolo::SkinRgb rgb);
