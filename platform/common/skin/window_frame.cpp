/*
 * Splits a window's outer size into title bar, client area and border, and classifies points
 * against those areas. WindowSizeFor goes the other way, from a client size to an outer size, so
 * it has to change together with Client().
 */
#include "platform/common/skin/window_frame.h"

#include <algorithm>

namespace verbolo::skin {

WindowFrame::WindowFrame(const SkinMetrics& metrics, int width, int height)
    : metrics_(metrics), width_(width), height_(height) {}

Rect WindowFrame::TitleBar() const { return {0, 0, width_, metrics_.title_bar_height}; }

Rect WindowFrame::Client() const {
  const int b = metrics_.border, top = metrics_.title_bar_height;
  // A 200 by 100 window with border 4 and title bar 30 has a client area of 192 by 66 at (4, 30).
  // The clamps keep a tiny window's sizes from going negative.
  return {b, top, std::max(0, width_ - 2 * b), std::max(0, height_ - top - b)};
}

Rect WindowFrame::Band() const {
  const int top = metrics_.title_bar_height;
  return {0, top, width_, std::max(0, height_ - top)};
}

std::array<Rect, 3> WindowFrame::BorderLines() const {
  const int line = metrics_.border_line, top = metrics_.title_bar_height;
  const int side = std::max(0, height_ - top);
  return {Rect{0, top, line, side}, Rect{width_ - line, top, line, side},
          Rect{0, height_ - line, width_, line}};
}

FramePart WindowFrame::HitTest(int x, int y, bool resizable) const {
  if (TitleBar().Contains(x, y)) return FramePart::TitleBar;
  // Tested before the resize band, so a band wider than the border does not take points from the
  // client area.
  if (Client().Contains(x, y)) return FramePart::Client;
  if (!resizable) return FramePart::Border;
  const int band = metrics_.resize_band;
  const bool left = x < band, right = x >= width_ - band, bottom = y >= height_ - band;
  // Corners come before sides, since a corner point also satisfies a side test. Where left and
  // right bands overlap in a narrow window, left wins.
  if (bottom && left) return FramePart::BottomLeft;
  if (bottom && right) return FramePart::BottomRight;
  if (left) return FramePart::Left;
  if (right) return FramePart::Right;
  if (bottom) return FramePart::Bottom;
  return FramePart::Border;  // between the client area and a band narrower than the border
}

FrameSize WindowSizeFor(const SkinMetrics& metrics, int client_width, int client_height) {
  return {client_width + 2 * metrics.border,
          client_height + metrics.title_bar_height + metrics.border};
}

FrameSize MinimumWindowSize(const SkinMetrics& metrics) {
  return {metrics.min_width, metrics.min_height};
}

}  // namespace verbolo::skin
