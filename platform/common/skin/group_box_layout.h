// The group-box skin's geometry: the caption a fixed distance in from the box's left edge, and
// the frame's top edge running through the middle of the caption's glyphs.
#pragma once

namespace verbolo::skin {

inline constexpr int kGroupCaptionLeft = 8;  // from the box's left edge, at 96 dpi

// The row of the frame's top edge, from the box's top, for a caption drawn from the top in a
// font of em_pixels pixels (its size, not its line height). The glyphs stand below a leading of
// about a sixth of the size, so their middle lies about two thirds of the size down. Taken from
// the size alone, it lands on the same row for every face of that size, whatever line spacing
// the system's fonts have.
int GroupBoxFrameTop(int em_pixels);

}  // namespace verbolo::skin
