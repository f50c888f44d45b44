// The program's icon drawn with cairo at one size: a blue tile with a rim, a soft shadow below
// it and the short mark across the middle.
#pragma once

#include <string_view>

#include "tools/icon/picture.h"

// Draws the artwork for a size of its own (not scaled from another size). Throws
// std::runtime_error when the bold sans-serif face the mark is set in is not installed.
Picture DrawIconArtwork(int size, std::string_view mark);
