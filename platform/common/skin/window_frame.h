// The frame the skin puts around a window of a given outer size: the title bar across the top,
// a border line down the sides and along the bottom with a band of the form colour inside it,
// the client area within; which part of the frame a point is on; and the size limits.
#pragma once

#include <array>

#include "platform/common/skin/skin_metrics.h"
#include "platform/common/skin/skin_rect.h"

namespace verbolo::skin {

struct FrameSize {
  int width = 0, height = 0;
  friend bool operator==(const FrameSize&, const FrameSize&) = default;
};

// Where a point of a skinned window lies. The title bar takes the whole top, so the window is
// resized from its sides, its bottom and the two bottom corners only; a window that cannot be
// resized has a plain Border there.
enum class FramePart {
  Client,
  TitleBar,
  Border,
  Left,
  Right,
  Bottom,
  BottomLeft,
  BottomRight,
};

class WindowFrame {
 public:
  WindowFrame(const SkinMetrics& metrics, int width, int height);

  Rect TitleBar() const;
  Rect Client() const;
  // The ground of the frame below the title bar, painted in the form colour before the lines.
  Rect Band() const;
  // The border lines, in the border colour: left, right and bottom.
  std::array<Rect, 3> BorderLines() const;
  FramePart HitTest(int x, int y, bool resizable) const;

 private:
  SkinMetrics metrics_;
  int width_, height_;
};

// The outer size that gives a client area of this size.
FrameSize WindowSizeFor(const SkinMetrics& metrics, int client_width, int client_height);
// The smallest outer size a user can drag a skinned window to.
FrameSize MinimumWindowSize(const SkinMetrics& metrics);

}  // namespace verbolo::skin
