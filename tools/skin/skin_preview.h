// A PNG sheet of the skin as read back from its container, for reviewing the design.
#pragma once

#include <string>

#include "platform/common/skin/skin_data.h"

// Writes the sheet; throws std::runtime_error when the PNG cannot be written.
void WriteSkinPreview(const verbolo::SkinData& skin, const std::string& png_path);
