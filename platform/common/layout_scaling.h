// Scaling of a stored layout made at 96 pixels per inch when it is loaded on a display with
// another setting.
#pragma once

#include <functional>

namespace verbolo {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

struct LayoutScale {
  int numerator = 1;    // measured height of "0" in the scaled font
  int denominator = 1;  // the layout's stored text height
  bool Scales() const { return numerator != denominator; }
  int Apply(int stored) const { return MulDiv(stored, numerator, denominator); }
};

// The font height to use: the stored height multiplied by display / layout pixels per inch.
int ScaledFontHeight(int stored_font_height, int display_ppi, int layout_ppi);

// The ratio for stored positions and sizes. Nothing scales when the display has the layout's
// setting; otherwise the scaled font's measured "0" height against the stored text height.
// Measuring waits for the font system to be ready, so it is asked for only when needed.
LayoutScale LayoutScaleFor(int display_ppi, int layout_ppi,
                           const std::function<int()>& measure_text_height, int stored_text_height);

}  // namespace verbolo
