// The built-in skin of the program: the RCDATA resource that platform/win32/program_resources.rc
// links in, read by the skin library's one reader of it.
#include "platform/skin_resource.h"

#include <windows.h>

#include "platform/win32/skin/skin_resource_loader.h"

namespace verbolo {

std::vector<uint8_t> BuiltInSkinContainer() {
  const std::span<const uint8_t> bytes = verbolo::win32::skin::SkinResourceBytes(
      GetModuleHandleW(nullptr), verbolo::win32::skin::kSkinResourceName);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

SkinData LoadBuiltInSkin() { return verbolo::win32::skin::LoadBuiltInSkin(); }

}  // namespace verbolo
