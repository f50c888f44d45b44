// Scroll bars and scroll buttons, the tab row, and the side channel.
#include <cmath>

#include "tools/skin/skin_canvas.h"
#include "tools/skin/skin_cells.h"
#include "tools/skin/skin_design.h"
#include "tools/skin/skin_drawings.h"

namespace {

using namespace skin_design;

enum class Direction { Up, Down, Left, Right };
enum class Press { Normal, Hot, Pressed };

void ArrowButton(cairo_t* cr, double width, double height, Direction direction, Press press) {
  RoundedRectangle(cr, 0.5, 0.5, width - 1, height - 1, 2);
  if (press == Press::Pressed) {
    SetVerticalGradient(cr, 0, height, kPressedFaceTop, kPressedFaceBottom);
  } else {
    SetVerticalGradient(cr, 0, height, kFaceTop,
                        press == Press::Hot ? kHotFaceBottom : kFaceBottom);
  }
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetColour(cr, press == Press::Normal ? kFrame : kSelection);
  cairo_stroke(cr);

  const double cx = width / 2;
  const double cy = height / 2;
  const double half = 3.5;
  switch (direction) {
    case Direction::Up:
      cairo_move_to(cr, cx - half, cy + half / 2);
      cairo_line_to(cr, cx + half, cy + half / 2);
      cairo_line_to(cr, cx, cy - half / 2 - 1);
      break;
    case Direction::Down:
      cairo_move_to(cr, cx - half, cy - half / 2);
      cairo_line_to(cr, cx + half, cy - half / 2);
      cairo_line_to(cr, cx, cy + half / 2 + 1);
      break;
    case Direction::Left:
      cairo_move_to(cr, cx + half / 2, cy - half);
      cairo_line_to(cr, cx + half / 2, cy + half);
      cairo_line_to(cr, cx - half / 2 - 1, cy);
      break;
    case Direction::Right:
      cairo_move_to(cr, cx - half / 2, cy - half);
      cairo_line_to(cr, cx - half / 2, cy + half);
      cairo_line_to(cr, cx + half / 2 + 1, cy);
      break;
  }
  cairo_close_path(cr);
  SetColour(cr, press == Press::Normal ? kArrow : kSelection);
  cairo_fill(cr);
}

}  // namespace

void DrawScrollBarButtons(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  // Cells 1 and 4 are the first and second arrow buttons; 2, 3, 5 and 6 carry their hot and
  // pressed looks, which this skin's engine does not draw.
  const Press presses[] = {Press::Normal, Press::Hot, Press::Pressed};
  ForEachCell(cr, format, [&](int cell) {
    ArrowButton(cr, format.cell_width, format.height, cell < 3 ? Direction::Up : Direction::Down,
                presses[cell % 3]);
  });
}

void DrawScrollButtons(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  const Direction directions[] = {Direction::Left, Direction::Right, Direction::Up,
                                  Direction::Down};
  const double width = format.width / 4.0;
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, i * width, 0);
    ArrowButton(cr, width, format.height, directions[i], Press::Normal);
    cairo_restore(cr);
  }
}

void DrawScrollBarSlider(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  RoundedRectangle(cr, 0.5, 0.5, format.width - 1, format.height - 1, 3);
  SetVerticalGradient(cr, 0, format.height, kFaceTop, kFaceBottom);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetColour(cr, kFrame);
  cairo_stroke(cr);
  const int middle = format.width / 2;
  for (int dx = -3; dx <= 3; dx += 3) {  // three grip ridges in the middle
    FillPixels(cr, middle + dx - 1, 4, 1, format.height - 8, kSoftFrame);
    FillPixels(cr, middle + dx, 4, 1, format.height - 8, kWhite);
  }
}

void DrawTabControlTabs(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  // Cell 1, the selected tab, stands 2 pixels taller than the others and opens into the page
  // area below; the others sit on the page area's frame. Every rounded corner lies within the
  // 6 pixels at each end that stretching keeps.
  ForEachCell(cr, format, [&](int cell) {
    const bool selected = cell == 0;
    const double top = selected ? 0.5 : 2.5;
    const double w = format.cell_width;
    const double h = format.height;
    TopRoundedRectangle(cr, 0.5, top, w - 1, h - top + (selected ? 1 : 0), 3);
    if (selected) {
      SetVerticalGradient(cr, top, h, kWhite, kSelectedTabBottom);
    } else {
      SetVerticalGradient(cr, top, h, kTabFaceTop, kTabFaceBottom);
    }
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, selected ? kFrame : kSoftFrame);
    cairo_stroke(cr);
    if (selected) {
      FillPixels(cr, 2, 1, static_cast<int>(w) - 4, 2, kSelection);  // the accent of the front tab
    } else {
      FillPixels(cr, 0, static_cast<int>(h) - 1, static_cast<int>(w), 1, kFrame);
    }
  });
}

void DrawTabControlBar(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  // Continues the selected tab's face into the page area and fades into the ground.
  SetVerticalGradient(cr, 0, format.height, kSelectedTabBottom, kGround);
  cairo_rectangle(cr, 0, 0, format.width, format.height);
  cairo_fill(cr);
}

void DrawSideChannelHandle(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  SetHorizontalGradient(cr, 0, format.width, kBarLight, kBarDark);
  cairo_rectangle(cr, 0, 0, format.width, format.height);
  cairo_fill(cr);
  for (int y = format.height / 2 - 8; y <= format.height / 2 + 8; y += 4) {  // grip dots
    FillPixels(cr, format.width / 2 - 1, y, 2, 2, kTitleRim);
  }
}

void DrawSideChannelBar(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  SetVerticalGradient(cr, 0, format.height, kTitleTop, kTitleBottom);
  cairo_rectangle(cr, 0, 0, format.width, format.height);
  cairo_fill(cr);
}
