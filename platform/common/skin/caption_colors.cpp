#include "platform/common/skin/caption_colors.h"

#include <algorithm>
#include <cmath>

namespace verbolo {

namespace {
double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t Mix(uint8_t from, uint8_t to, int step, int steps) {
  return static_cast<uint8_t>(std::lround(from + (to - from) * double(step) / steps));
}
}  // namespace

double RelativeLuminance(SkinRgb color) {
  return 0.2126 * Linear(color.red) + 0.7152 * Linear(color.green) + 0.0722 * Linear(color.blue);
}

double ContrastRatio(SkinRgb a, SkinRgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

SkinRgb MeanColor(std::span<const SkinRgb> pixels) {
  if (pixels.empty()) return {};
  double red = 0, green = 0, blue = 0;
  for (const SkinRgb& p : pixels) {
    red += p.red;
    green += p.green;
    blue += p.blue;
  }
  const double n = static_cast<double>(pixels.size());
  return {static_cast<uint8_t>(std::lround(red / n)), static_cast<uint8_t>(std::lround(green / n)),
          static_cast<uint8_t>(std::lround(blue / n))};
}

SkinRgb InactiveCaptionColor(SkinRgb theme_inactive, SkinRgb active, SkinRgb bar) {
  if (ContrastRatio(theme_inactive, active) >= kCaptionStateContrast &&
      ContrastRatio(theme_inactive, bar) >= kCaptionReadableContrast) {
    return theme_inactive;
  }
  // Fade in small steps, so the first colour far enough from the active caption is the least
  // faded of those that are, and so the one that stands out most on the bar.
  constexpr int kSteps = 255;
  for (int step = 1; step <= kSteps; ++step) {
    const SkinRgb faded{Mix(active.red, bar.red, step, kSteps),
                        Mix(active.green, bar.green, step, kSteps),
                        Mix(active.blue, bar.blue, step, kSteps)};
    if (ContrastRatio(faded, active) >= kCaptionStateContrast) return faded;
  }
  // The bar itself is too close to the active caption for any fade to stand apart: the theme's
  // choice is as good as any.
  return theme_inactive;
}

}  // namespace verbolo
