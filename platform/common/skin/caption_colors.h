// How the caption's colour in an inactive window is chosen against the active one and the bar
// behind it. Both questions, "can a person tell the two states apart" and "can the caption
// still be read on the bar", are answered with one measure: the contrast ratio of two colours'
// relative luminances, (L1 + 0.05) / (L2 + 0.05), the measure of the WCAG guidelines. Captions
// are thin text, and text is told apart and read by its lightness far more than by its hue.
#pragma once

#include <span>

#include "platform/common/skin/skin_color.h"

namespace verbolo {

// Relative luminance of an sRGB colour: 0 for black, 1 for white.
double RelativeLuminance(SkinRgb color);
// The contrast ratio of two colours, from 1 (the same lightness) to 21 (black and white).
double ContrastRatio(SkinRgb a, SkinRgb b);

// The two states' captions must stand this far apart. White against the nearly white colour a
// light theme gives inactive title bars is 1.09, which nobody notices; 1.5 is the step between
// white and a light grey-blue, which reads as "greyed" at a glance.
inline constexpr double kCaptionStateContrast = 1.5;
// The inactive caption must keep this contrast with the bar behind it, the floor of the WCAG
// guidelines for bold text (3) eased a little for a window that is not in use: its caption is
// read, not worked with.
inline constexpr double kCaptionReadableContrast = 2.5;

// The colour the bar shows behind a caption: the mean of its pixels there.
SkinRgb MeanColor(std::span<const SkinRgb> pixels);

// The inactive caption's colour: the theme's own inactive caption colour where it passes both
// tests above; otherwise the active caption faded toward the bar just far enough to be told
// apart, which keeps it as readable as a faded caption can be.
SkinRgb InactiveCaptionColor(SkinRgb theme_inactive, SkinRgb active, SkinRgb bar);

}  // namespace verbolo
