/*
 * Converts stored layout measures to the display's resolution with one rounding division, MulDiv,
 * and picks the ratio for positions and sizes from a measured text height.
 */
#include "platform/common/layout_scaling.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace verbolo {

int MulDiv(int a, int b, int c) {
  if (c == 0) throw std::domain_error("MulDiv by zero");
  // Widened to 64 bits, since the product of two ints can overflow an int.
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = std::llabs(c) / 2;
  const bool negative = (product < 0) != (c < 0);
  // Half the divisor is added to the magnitude and the sign put back afterwards: -11 * 120 / 96 is
  // -13.75 and gives -14.
  const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int ScaledFontHeight(int stored_font_height, int display_ppi, int layout_ppi) {
  return MulDiv(stored_font_height, display_ppi, layout_ppi);
}

LayoutScale LayoutScaleFor(int display_ppi, int layout_ppi,
                           const std::function<int()>& measure_text_height,
                           int stored_text_height) {
  if (display_ppi == layout_ppi) return {};
  const int measured_text_height = measure_text_height();
  if (measured_text_height == stored_text_height) return {};
  return {measured_text_height, stored_text_height};
}

}  // namespace verbolo
