// Where the parts of a skinned title bar lie for a bar of a given width, in the bar's own
// coordinates: the three title-bar images, the icon, the caption and the buttons, and which
// part a point falls on.
#pragma once

#include <optional>
#include <vector>

#include "platform/common/skin/skin_metrics.h"
#include "platform/common/skin/skin_rect.h"
#include "platform/common/skin/window_buttons.h"

namespace verbolo::skin {

// The areas of a title bar a pointer can be over. Caption is all of the bar that is neither
// the icon nor a button: it drags the window.
enum class TitleBarPart { Caption, Icon, MinimizeButton, MaximizeButton, CloseButton };

constexpr bool IsButton(TitleBarPart part) {
  return part == TitleBarPart::MinimizeButton || part == TitleBarPart::MaximizeButton ||
         part == TitleBarPart::CloseButton;
}

// Where the title-bar images go: the left end, the middle stretched over the rest, the right end.
struct TitleBarPieces {
  Rect left, middle, right;
};

class TitleBarLayout {
 public:
  // shows_icon: the window has an icon and its kind shows one (dialog boxes do not).
  TitleBarLayout(const SkinMetrics& metrics, WindowButtons buttons, bool shows_icon, int width);

  int Width() const { return width_; }
  int Height() const { return metrics_.title_bar_height; }
  bool ShowsIcon() const { return shows_icon_; }
  TitleBarPieces Pieces() const;
  // Where the icon stands, whether or not it is shown.
  Rect IconRect() const;
  // The buttons the bar shows, from the right: close, maximise, minimise, as the window has them.
  std::vector<TitleBarPart> Buttons() const;
  // Nothing for a button the bar does not show.
  std::optional<Rect> ButtonRect(TitleBarPart button) const;
  int CaptionLeft() const;
  // The caption is drawn clipped to this: from its start to just short of the leftmost button
  // (or of where the buttons would end).
  Rect CaptionClip() const;
  // The caption's top for text of this height: centred in the rows below the buttons' top.
  int CaptionTop(int text_height) const;
  // The bar's width that shows a caption of this width whole with all of its buttons.
  int NaturalWidth(int caption_width) const;
  // The part under a point of the bar (a point outside it counts as caption).
  TitleBarPart HitTest(int x, int y) const;

 private:
  SkinMetrics metrics_;
  WindowButtons buttons_;
  bool shows_icon_;
  int width_;
};

}  // namespace verbolo::skin
