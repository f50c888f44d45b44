// The measures of a message box and where it goes on the screen: the sizes of its parts as a
// desktop's standard message box has them at 96 pixels per inch, its widest size, and the
// place centred over its owner (or the screen) and kept inside the screen's work area.
#pragma once

#include <optional>
#include <utility>

namespace verbolo {

struct MessageBoxMeasures {
  int margin;         // between the box's edge and the icon, the text and the button row
  int icon_size;      // the icon is square
  int icon_text_gap;  // between the icon and the text beside it
  int button_width;   // a standard push button
  int button_height;
  int button_gap;  // between two buttons of the row
  // The widest box, as a share of the work area's width; longer texts wrap.
  int widest_share_numerator;
  int widest_share_denominator;
  int reference_pixels_per_inch;  // the resolution the pixel measures above are given at
};

inline constexpr MessageBoxMeasures kMessageBoxMeasures{
    .margin = 12,
    .icon_size = 32,
    .icon_text_gap = 12,
    .button_width = 75,
    .button_height = 23,
    .button_gap = 6,
    .widest_share_numerator = 2,
    .widest_share_denominator = 3,
    .reference_pixels_per_inch = 96,
};

// One of the measures above on a display of the given resolution.
int ScaledToDisplay(int pixels, int pixels_per_inch);

struct BoxRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The widest a message box may be on a screen with this work area.
int WidestMessageBox(const BoxRect& work_area);

// The top-left corner for a box of this size: centred over the owner's outer rectangle, or over
// the work area when there is no owner, then moved as little as needed to lie inside the work
// area (its top-left corner first, for a box larger than the work area).
std::pair<int, int> CentredPlacement(const std::optional<BoxRect>& owner, int width, int height,
                                     const BoxRect& work_area);

}  // namespace verbolo
