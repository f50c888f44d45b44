// Reading the built-in skin from the executable's resources (RCDATA "VERBOLO_SKIN", linked in
// by platform/win32/program_resources.rc).
#include "platform/skin_resource.h"

#include <windows.h>

#include <string>

#include "platform/common/skin/skin_data_error.h"

namespace verbolo {

std::vector<uint8_t> BuiltInSkinContainer() {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, L"VERBOLO_SKIN", RT_RCDATA);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) {
    throw ESkinDataError("built-in skin VERBOLO_SKIN cannot be read from the program's "
                         "resources: error " + std::to_string(GetLastError()));
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(bytes, bytes + SizeofResource(module, found));
}

SkinData LoadBuiltInSkin() { return SkinData(BuiltInSkinContainer()); }

}  // namespace verbolo
