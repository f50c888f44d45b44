/*
 * Computes title-bar geometry from the skin's metrics and a width fixed at construction; it draws
 * nothing and keeps no results. Buttons() sets which buttons exist and their order from the right,
 * and ButtonRect, CaptionClip, NaturalWidth and HitTest build on that list, so a change there
 * moves drawing areas and hit areas together.
 */
#include "platform/common/skin/title_bar_layout.h"

#include <algorithm>

namespace verbolo::skin {

TitleBarLayout::TitleBarLayout(const SkinMetrics& metrics, WindowButtons buttons, bool shows_icon,
                               int width)
    : metrics_(metrics), buttons_(buttons), shows_icon_(shows_icon), width_(width) {}

TitleBarPieces TitleBarLayout::Pieces() const {
  const int h = Height(), l = metrics_.title_left_width, r = metrics_.title_right_width;
  // With ends of 30 and 40, a 200-wide bar gets a middle of 130 starting at 30. At width 50 the
  // middle is 0 and the right end starts at 10, overlapping the left.
  return {Rect{0, 0, l, h}, Rect{l, 0, std::max(0, width_ - l - r), h}, Rect{width_ - r, 0, r, h}};
}

Rect TitleBarLayout::IconRect() const {
  return {metrics_.icon_left, metrics_.button_top, metrics_.icon_size, metrics_.icon_size};
}

std::vector<TitleBarPart> TitleBarLayout::Buttons() const {
  std::vector<TitleBarPart> shown;
  if (buttons_.close) shown.push_back(TitleBarPart::CloseButton);
  if (buttons_.maximize) shown.push_back(TitleBarPart::MaximizeButton);
  if (buttons_.minimize) shown.push_back(TitleBarPart::MinimizeButton);
  return shown;
}

std::optional<Rect> TitleBarLayout::ButtonRect(TitleBarPart button) const {
  const int size = metrics_.button_size;
  // Walks leftwards from the inset: width 200, inset 5, size 20 and gap 2 put the first button at
  // x 175 and the next at 153. A hidden button takes no slot, so those after it close up.
  int right = width_ - metrics_.button_right_inset;
  for (TitleBarPart shown : Buttons()) {
    if (shown == button) return Rect{right - size, metrics_.button_top, size, size};
    right -= size + metrics_.button_gap;
  }
  return std::nullopt;
}

int TitleBarLayout::CaptionLeft() const {
  return shows_icon_ ? metrics_.caption_left_with_icon : metrics_.caption_left_without_icon;
}

Rect TitleBarLayout::CaptionClip() const {
  const std::vector<TitleBarPart> shown = Buttons();
  // The last in the list is the leftmost, and coming from Buttons() it has a rectangle to
  // dereference.
  const int buttons_left =
      shown.empty() ? width_ - metrics_.button_right_inset : ButtonRect(shown.back())->x;
  const int end = buttons_left - metrics_.caption_button_gap;
  return {CaptionLeft(), 0, std::max(0, end - CaptionLeft()), Height()};
}

int TitleBarLayout::CaptionTop(int text_height) const {
  // Text of 12 in 18 rows starts 3 below the button top; text taller than the rows starts above
  // it.
  return metrics_.button_top + (metrics_.caption_rows - text_height) / 2;
}

int TitleBarLayout::NaturalWidth(int caption_width) const {
  const int n = static_cast<int>(Buttons().size());
  const int button_row = n == 0 ? 0
                                : n * metrics_.button_size + (n - 1) * metrics_.button_gap +
                                      metrics_.caption_button_gap;
  return CaptionLeft() + caption_width + button_row + metrics_.button_right_inset;
}

TitleBarPart TitleBarLayout::HitTest(int x, int y) const {
  // Buttons are tested before the icon, so a button wins where a narrow bar makes them overlap.
  for (TitleBarPart button : Buttons()) {
    if (ButtonRect(button)->Contains(x, y)) return button;
  }
  if (shows_icon_ && IconRect().Contains(x, y)) return TitleBarPart::Icon;
  return TitleBarPart::Caption;
}

}  // namespace verbolo::skin
