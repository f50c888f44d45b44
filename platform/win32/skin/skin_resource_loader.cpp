/*
 * Finds the skin among the executable's resources and hands its bytes, uncopied, to SkinData; a
 * failure to find, load or lock the resource ends in the same ESkinDataError.
 */
#include "platform/win32/skin/skin_resource_loader.h"

#include <string>

#include "platform/common/skin/skin_data_error.h"

namespace verbolo::win32::skin {

std::span<const uint8_t> SkinResourceBytes(HMODULE module, const wchar_t* name) {
  HRSRC found = FindResourceW(module, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) {
    // Read before the message is built, since the string's allocations could change the thread's
    // last error.
    const DWORD error = GetLastError();
    std::string narrow;
    for (const wchar_t* c = name; *c; ++c) narrow += static_cast<char>(*c);
    throw ESkinDataError("The built-in skin " + narrow +
                         " cannot be read from the program's resources: error " +
                         std::to_string(error));
  }
  return {static_cast<const uint8_t*>(data), SizeofResource(module, found)};
}

SkinData LoadBuiltInSkin() {
  return SkinData(SkinResourceBytes(GetModuleHandleW(nullptr), kSkinResourceName));
}

}  // namespace verbolo::win32::skin
