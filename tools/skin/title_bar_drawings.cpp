// The title bar: its two ends, the stretched middle and the strip of caption-button cells.
#include <cmath>

#include "tools/skin/skin_canvas.h"
#include "tools/skin/skin_design.h"
#include "tools/skin/skin_drawings.h"

namespace {

using namespace skin_design;

// Rows of the 23-pixel bar: 0 rim, 1 sheen, 2..21 gradient, 22 base line.
constexpr int kBarHeight = 23;
// The buttons stand this far down the bar; their cells repeat the bar's rows from here, so a
// normal button melts into the bar behind it.
constexpr int kButtonTop = 5;
constexpr int kCell = 17;

void PaintBar(cairo_t* cr, double width, int first_row) {
  cairo_save(cr);
  cairo_translate(cr, 0, -first_row);
  SetVerticalGradient(cr, 2, kBarHeight - 1, kTitleTop, kTitleBottom);
  cairo_rectangle(cr, 0, 0, width, kBarHeight);
  cairo_fill(cr);
  FillPixels(cr, 0, 0, static_cast<int>(width), 1, kTitleRim);
  FillPixels(cr, 0, 1, static_cast<int>(width), 1, kTitleSheen);
  FillPixels(cr, 0, kBarHeight - 1, static_cast<int>(width), 1, kTitleBase);
  cairo_restore(cr);
}

// Glyphs build their path on a 17 x 17 cell and paint it with the current source.
void NoGlyph(cairo_t*) {}

void HelpGlyph(cairo_t* cr) {
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_arc(cr, 8.5, 6.5, 2.5, M_PI, 2.5 * M_PI);
  cairo_line_to(cr, 8.5, 10.5);
  cairo_stroke(cr);
  cairo_rectangle(cr, 7.5, 12, 2, 2);
  cairo_fill(cr);
}

void MaximizeGlyph(cairo_t* cr) {
  cairo_rectangle(cr, 4, 4, 9, 2);  // heavy top edge, like a window's title bar
  cairo_rectangle(cr, 4, 6, 1, 7);
  cairo_rectangle(cr, 12, 6, 1, 7);
  cairo_rectangle(cr, 4, 12, 9, 1);
  cairo_fill(cr);
}

void RestoreGlyph(cairo_t* cr) {
  // The window behind shows only where the front one does not cover it.
  cairo_rectangle(cr, 6, 3, 7, 2);
  cairo_rectangle(cr, 6, 5, 1, 1);
  cairo_rectangle(cr, 12, 5, 1, 5);
  cairo_rectangle(cr, 10, 9, 2, 1);
  // The window in front.
  cairo_rectangle(cr, 3, 6, 7, 2);
  cairo_rectangle(cr, 3, 8, 1, 5);
  cairo_rectangle(cr, 9, 8, 1, 5);
  cairo_rectangle(cr, 3, 12, 7, 1);
  cairo_fill(cr);
}

void MinimizeGlyph(cairo_t* cr) {
  cairo_rectangle(cr, 4, 11, 9, 2);
  cairo_fill(cr);
}

void CloseGlyph(cairo_t* cr) {
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 4.5, 4.5);
  cairo_line_to(cr, 12.5, 12.5);
  cairo_move_to(cr, 12.5, 4.5);
  cairo_line_to(cr, 4.5, 12.5);
  cairo_stroke(cr);
}

enum class ButtonState { Normal, Hot, Pressed };

struct CaptionButton {
  void (*glyph)(cairo_t*);
  bool is_close;  // close lights up red, as users expect of it
};

// In the order of the strip's cells: nothing, help, maximize, restore, minimize, close.
constexpr CaptionButton kButtons[] = {
    {NoGlyph, false},      {HelpGlyph, false},     {MaximizeGlyph, false},
    {RestoreGlyph, false}, {MinimizeGlyph, false}, {CloseGlyph, true},
};

void DrawCaptionButton(cairo_t* cr, const CaptionButton& button, ButtonState state) {
  PaintBar(cr, kCell, kButtonTop);
  cairo_set_line_width(cr, 1);
  switch (state) {
    case ButtonState::Normal:
      RoundedRectangle(cr, 1.5, 1.5, 14, 14, 3);
      SetColour(cr, kWhite, 0.35);
      cairo_stroke(cr);
      break;
    case ButtonState::Hot:
      RoundedRectangle(cr, 1.5, 1.5, 14, 14, 3);
      SetVerticalGradient(cr, 1, 16, button.is_close ? kCloseHotTop : kHotTop,
                          button.is_close ? kCloseHotBottom : kHotBottom);
      cairo_fill_preserve(cr);
      SetColour(cr, kWhite, 0.8);
      cairo_stroke(cr);
      break;
    case ButtonState::Pressed:
      RoundedRectangle(cr, 1.5, 1.5, 14, 14, 3);
      SetVerticalGradient(cr, 1, 16, button.is_close ? kClosePressedTop : kPressedTop,
                          button.is_close ? kClosePressedBottom : kPressedBottom);
      cairo_fill_preserve(cr);
      SetColour(cr, kTitleBase);
      cairo_stroke(cr);
      break;
  }
  // A pressed glyph sinks by one pixel; a soft shadow keeps it legible on the light sheen.
  const double sink = state == ButtonState::Pressed ? 1 : 0;
  cairo_save(cr);
  cairo_translate(cr, sink + 1, sink + 1);
  SetColour(cr, kGlyphShadow, 0.6);
  button.glyph(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, sink, sink);
  SetColour(cr, kGlyph);
  button.glyph(cr);
  cairo_restore(cr);
}

}  // namespace

void DrawTitleBarLeft(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  PaintBar(cr, format.width, 0);
  FillPixels(cr, 0, 0, 1, kBarHeight - 1, kTitleRim);
  FillPixels(cr, 1, 1, 1, kBarHeight - 2, kTitleSheen);
}

void DrawTitleBarClient(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  PaintBar(cr, format.width, 0);
}

void DrawTitleBarRight(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  PaintBar(cr, format.width, 0);
  FillPixels(cr, format.width - 1, 0, 1, kBarHeight - 1, kTitleRim);
}

void DrawTitleBarButtons(cairo_t* cr, const verbolo::SkinImageFormat& format) {
  const ButtonState states[] = {ButtonState::Normal, ButtonState::Hot, ButtonState::Pressed};
  for (int cell = 0; cell < format.cells; ++cell) {
    cairo_save(cr);
    cairo_translate(cr, cell * format.cell_width, 0);
    cairo_rectangle(cr, 0, 0, format.cell_width, format.height);
    cairo_clip(cr);
    DrawCaptionButton(cr, kButtons[cell / 3], states[cell % 3]);
    cairo_restore(cr);
  }
}
