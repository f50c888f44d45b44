// Push buttons, check marks and the value controls (progress and track bars).
#include <cmath>

#include "tools/skin/skin_canvas.h"
#include "tools/skin/skin_cells.h"
#include "tools/skin/skin_design.h"
#include "tools/skin/skin_drawings.h"

namespace {

using namespace skin_design;

void Tick(cairo_t* cr, double x, double y, double size) {
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_move_to(cr, x, y + size * 0.5);
  cairo_line_to(cr, x + size * 0.35, y + size * 0.85);
  cairo_line_to(cr, x + size, y);
  cairo_stroke(cr);
}

// Check boxes, radio buttons and check-list marks share their four states.
struct MarkState {
  bool enabled;
  bool checked;
};
constexpr MarkState kMarkStates[] = {{true, true}, {true, false}, {false, true}, {false, false}};

void SetFace(cairo_t* cr, double top, double bottom, bool enabled) {
  if (enabled) {
    SetVerticalGradient(cr, top, bottom, kFaceTop, kFaceBottom);
  } else {
    SetColour(cr, kDisabledFace);
  }
}

void DrawCheckBoxCell(cairo_t* cr, double x, double y, double size, MarkState state) {
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, x + 0.5, y + 0.5, size - 1, size - 1);
  SetFace(cr, y, y + size, state.enabled);
  cairo_fill_preserve(cr);
  SetColour(cr, state.enabled ? kFrame : kDisabledFrame);
  cairo_stroke(cr);
  if (state.checked) {
    SetColour(cr, state.enabled ? kSelection : kDisabledMark);
    Tick(cr, x + 3, y + 3.5, size - 6.5);
  }
}

}  // namespace

void DrawButton(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  struct Look {
    verbolo::SkinRgb top, bottom, frame;
  };
  const Look looks[] = {{kFaceTop, kFaceBottom, kFrame},
                        {kFaceTop, kHotFaceBottom, kSelection},
                        {kPressedFaceTop, kPressedFaceBottom, kPressedFrame}};
  ForEachCell(cr, format, [&](int cell) {
    const Look& look = looks[cell];
    RoundedRectangle(cr, 0.5, 0.5, format.cell_width - 1, format.height - 1, 3);
    SetVerticalGradient(cr, 0, format.height, look.top, look.bottom);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, look.frame);
    cairo_stroke(cr);
    if (cell != 2) {  // a lit inner edge, which a pressed button loses
      RoundedRectangle(cr, 1.5, 1.5, format.cell_width - 3, format.height - 3, 2);
      SetColour(cr, kWhite, 0.7);
      cairo_stroke(cr);
    }
  });
}

void DrawCheckBox(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  ForEachCell(cr, format, [&](int cell) { DrawCheckBoxCell(cr, 1, 2, 13, kMarkStates[cell]); });
}

void DrawCheckListBox(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  // Four small boxes of 10 x 11 in the check box's order; nothing draws them in this program.
  for (int i = 0; i < 4; ++i) DrawCheckBoxCell(cr, i * format.width / 4.0, 1, 10, kMarkStates[i]);
}

void DrawRadioButton(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  ForEachCell(cr, format, [&](int cell) {
    const MarkState state = kMarkStates[cell];
    const double cx = format.cell_width / 2.0;
    const double cy = format.height / 2.0;
    cairo_set_line_width(cr, 1);
    cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
    SetFace(cr, cy - 6, cy + 6, state.enabled);
    cairo_fill_preserve(cr);
    SetColour(cr, state.enabled ? kFrame : kDisabledFrame);
    cairo_stroke(cr);
    if (state.checked) {
      cairo_arc(cr, cx, cy, 2.8, 0, 2 * M_PI);
      SetColour(cr, state.enabled ? kSelection : kDisabledMark);
      cairo_fill(cr);
    }
  });
}

void DrawMenuChecked(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  SetColour(cr, kMenuTick);
  Tick(cr, 3.5, 4.5, format.width - 7.5);
}

void DrawProgressBar(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  // One block of the done part; the last column is a gap, so repeated blocks read as segments.
  const int block = format.width - 1;
  SetVerticalGradient(cr, 0, format.height, kBarLight, kBarDark);
  cairo_rectangle(cr, 0, 0, block, format.height);
  cairo_fill(cr);
  FillPixels(cr, 0, 0, block, 1, kHotTop);
  FillPixels(cr, block, 0, 1, format.height, kGround);
}

void DrawTrackBarBar(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  RoundedRectangle(cr, 0.5, 0.5, format.width - 1, format.height - 1, 1.5);
  SetColour(cr, kTrack);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetColour(cr, kSoftFrame);
  cairo_stroke(cr);
  FillPixels(cr, 2, 1, format.width - 4, 1, kSoftFrame);  // the channel's sunken upper lip
}

namespace {

// A thumb pointing along +y: a body and a tip; the vertical thumb is the same shape turned.
void ThumbPath(cairo_t* cr, double width, double length) {
  const double tip = width / 2;
  cairo_move_to(cr, 0.5, 0.5);
  cairo_line_to(cr, width - 0.5, 0.5);
  cairo_line_to(cr, width - 0.5, length - tip);
  cairo_line_to(cr, width / 2, length - 0.5);
  cairo_line_to(cr, 0.5, length - tip);
  cairo_close_path(cr);
}

void PaintThumb(cairo_t* cr, double width, double length) {
  ThumbPath(cr, width, length);
  SetHorizontalGradient(cr, 0, width, kFaceTop, kFaceBottom);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetColour(cr, kFrame);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {  // grip lines across the body
    FillPixels(cr, 3, 4 + 2 * i, static_cast<int>(width) - 6, 1, kSoftFrame);
  }
}

}  // namespace

void DrawTrackBarSlider(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  PaintThumb(cr, format.width, format.height);
}

void DrawTrackBarSliderV(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  // The horizontal thumb turned a quarter: its tip points right.
  cairo_translate(cr, 0, format.height);
  cairo_rotate(cr, -M_PI / 2);
  PaintThumb(cr, format.height, format.width);
}
