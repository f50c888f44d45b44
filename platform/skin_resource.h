// The skin built into the program: the generated container, embedded as a GResource by the
// verbolo_skin_resources object library.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/common/skin/skin_data.h"

namespace verbolo {

inline constexpr std::string_view kSkinResourcePath = "/com/verbolo/Verbolo/skin/verbolo.skin";

// Reads the built-in skin. Throws ESkinDataError when the resource is not linked into the
// program or does not hold a valid skin.
SkinData LoadBuiltInSkin();
// The built-in skin's container bytes, as stored.
std::vector<uint8_t> BuiltInSkinContainer();

}  // namespace verbolo
