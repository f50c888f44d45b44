#include "platform/common/skin/skin_cells.h"

#include <algorithm>
#include <stdexcept>

namespace verbolo::skin {

TitleButton TitleButtonFace(TitleBarPart button, bool maximized_or_minimized) {
  switch (button) {
    case TitleBarPart::MinimizeButton:
      return TitleButton::Minimize;
    case TitleBarPart::MaximizeButton:
      return maximized_or_minimized ? TitleButton::Restore : TitleButton::Maximize;
    case TitleBarPart::CloseButton:
      return TitleButton::Close;
    case TitleBarPart::Caption:
    case TitleBarPart::Icon:
      break;
  }
  throw std::invalid_argument("Only a title-bar button has a face");
}

TitleBarPart TitleButtonPlace(TitleButton face) {
  switch (face) {
    case TitleButton::Minimize:
      return TitleBarPart::MinimizeButton;
    case TitleButton::Maximize:
    case TitleButton::Restore:
      return TitleBarPart::MaximizeButton;
    case TitleButton::Close:
      return TitleBarPart::CloseButton;
    case TitleButton::Help:
      break;
  }
  return TitleBarPart::Caption;  // no window of the skin shows a help button
}

int TitleButtonCell(TitleButton face, ButtonState state) {
  return static_cast<int>(face) + static_cast<int>(state);
}

ButtonState TitleButtonState(bool pointer_over, bool held_from_press_on_it) {
  if (!pointer_over) return ButtonState::Normal;
  return held_from_press_on_it ? ButtonState::Pressed : ButtonState::Hot;
}

ButtonState PushButtonState(bool pushed_in, bool pointer_over) {
  if (pushed_in) return ButtonState::Pressed;
  return pointer_over ? ButtonState::Hot : ButtonState::Normal;
}

int PushButtonCell(ButtonState state) { return 1 + static_cast<int>(state); }

int TabCell(bool selected) { return selected ? 1 : 2; }

namespace {
// Kept edges of a part too small for both: each end keeps its share of what there is, cut off
// rather than squeezed, so the ends stay crisp and nothing is drawn outside the part.
void FitEnds(int& first, int& second, int room) {
  room = std::max(0, room);
  if (first + second <= room) return;
  const int both = first + second;
  first = room * first / both;
  second = room - first;
}
}  // namespace

std::vector<StretchSlice> StretchSlices(int image_width, int image_height, const Rect& dest,
                                        KeptEdges kept) {
  FitEnds(kept.left, kept.right, dest.width);
  FitEnds(kept.top, kept.bottom, dest.height);
  // Source and destination edges of the three columns and three rows.
  const int sx[] = {0, kept.left, image_width - kept.right, image_width};
  const int dx[] = {dest.x, dest.x + kept.left, dest.right() - kept.right, dest.right()};
  const int sy[] = {0, kept.top, image_height - kept.bottom, image_height};
  const int dy[] = {dest.y, dest.y + kept.top, dest.bottom() - kept.bottom, dest.bottom()};
  std::vector<StretchSlice> slices;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Rect source{sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]};
      const Rect target{dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]};
      if (source.empty() || target.empty()) continue;
      slices.push_back({source, target});
    }
  }
  return slices;
}

}  // namespace verbolo::skin
