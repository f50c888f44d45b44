// Colour reduction for the palette images: median cut, then each pixel to its nearest entry.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "tools/icon/picture.h"

// At most max_colours colours that stand for the given ones (repeats weigh as often as they
// occur). With no more distinct colours than max_colours, each of them comes back exactly.
std::vector<Rgb> MedianCutPalette(std::span<const Rgb> colours, std::size_t max_colours);

// Index of the palette entry nearest to the colour (squared distance); the palette must not be
// empty.
std::size_t NearestPaletteIndex(std::span<const Rgb> palette, Rgb colour);
