// Which image, and which cell of it, each skinned part shows in each state, and how an image is
// stretched over a part with its edges kept: the title-bar buttons (normal, hot, pressed; the
// maximise place showing restore for a maximised or minimised window), push buttons and tabs.
#pragma once

#include <string_view>
#include <vector>

#include "platform/common/skin/skin_rect.h"
#include "platform/common/skin/title_bar_layout.h"

namespace verbolo::skin {

// The states of a button, in the order of their cells.
enum class ButtonState { Normal = 0, Hot = 1, Pressed = 2 };

// Title-bar button faces by their first cell in TitleBarButtonImage (cells 1-3 are not drawn).
enum class TitleButton { Help = 4, Maximize = 7, Restore = 10, Minimize = 13, Close = 16 };

// The face a title-bar button shows: the maximise place shows restore while the window is
// maximised or minimised. Throws std::invalid_argument for a part that is no button.
TitleButton TitleButtonFace(TitleBarPart button, bool maximized_or_minimized);
// The place a face stands in (restore stands where maximise does).
TitleBarPart TitleButtonPlace(TitleButton face);
// The cell of TitleBarButtonImage, counted from 1.
int TitleButtonCell(TitleButton face, ButtonState state);
// A title-bar button under the pointer is hot; it shows pressed only while the pointer is over
// it with the press that began on it still held, and normal once the pointer leaves it.
ButtonState TitleButtonState(bool pointer_over, bool held_from_press_on_it);

// A push button's state as the toolkit reports it: pushed in (pressed, or held by the keyboard),
// else under the pointer, else normal.
ButtonState PushButtonState(bool pushed_in, bool pointer_over);
// The cell of ButtonImage, counted from 1.
int PushButtonCell(ButtonState state);

// The cell of TabControlTabImage: the first for the page in front, the second for every other.
int TabCell(bool selected);

// How much of each edge of an image is kept at its size when it is stretched over a part.
struct KeptEdges {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// An image the skin stretches over a part, with the edges it keeps.
struct StretchedImage {
  std::string_view entry;
  KeptEdges kept;
};
inline constexpr StretchedImage kTitleBarMiddle{"TitleBarClientImage", {}};
inline constexpr StretchedImage kPushButtonImage{"ButtonImage", {4, 4, 4, 4}};
inline constexpr StretchedImage kTabImage{"TabControlTabImage", {6, 6, 0, 0}};
inline constexpr StretchedImage kTabBarImage{"TabControlBarImage", {}};

// One piece of a stretched image: this part of the image (or of its cell) drawn scaled over
// that part of the destination.
struct StretchSlice {
  Rect source, dest;
  friend bool operator==(const StretchSlice&, const StretchSlice&) = default;
};

// The up to nine pieces that draw an image of this size over dest, its kept edges at their size
// and the rest stretched; together they cover dest exactly. A part smaller than its kept edges
// shows each end cut to its share. Pieces with nothing to draw from or to are left out.
std::vector<StretchSlice> StretchSlices(int image_width, int image_height, const Rect& dest,
                                        KeptEdges kept);

}  // namespace verbolo::skin
