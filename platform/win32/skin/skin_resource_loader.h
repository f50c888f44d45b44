// The built-in skin, embedded in the executable as an RCDATA resource and read with the same
// container reader as everywhere else. The resource script names it so:
//   VERBOLO_SKIN RCDATA "verbolo.skin"
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "platform/common/skin/skin_data.h"

namespace verbolo::win32::skin {

inline constexpr wchar_t kSkinResourceName[] = L"VERBOLO_SKIN";

// The resource's bytes, which stay valid as long as the module is loaded. Throws ESkinDataError
// when the module has no such resource.
std::span<const uint8_t> SkinResourceBytes(HMODULE module, const wchar_t* name);

// The skin of the executable's own resource. Throws ESkinDataError when it is missing or is no
// valid skin.
SkinData LoadBuiltInSkin();

}  // namespace verbolo::win32::skin
