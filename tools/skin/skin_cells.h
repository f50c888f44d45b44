// Runs a drawing once per cell of an image, each translated to its cell and clipped to it.
#pragma once

#include <cairo.h>

#include "platform/common/skin/skin_entries.h"

template <typename DrawCell>
void ForEachCell(cairo_t* cr, const verbolo::SkinImageFormat& format, DrawCell draw_cell) {
  for (int cell = 0; cell < format.cells; ++cell) {
    cairo_save(cr);
    cairo_translate(cr, cell * format.cell_width, 0);
    cairo_rectangle(cr, 0, 0, format.cell_width, format.height);
    cairo_clip(cr);
    draw_cell(cell);
    cairo_restore(cr);
  }
}
