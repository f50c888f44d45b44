/*
 * Begins with the executable's name and offset 0, and replaces both only once the system has found
 * a module around the address.
 */
#include "platform/win32/code_module.h"

#include <windows.h>

#include <string>

#include "platform/win32/browser/module_file_name.h"
#include "platform/win32/browser/wide_text.h"

namespace verbolo::win32 {

namespace {
std::string ModuleName(HMODULE module) { return verbolo::win32::Narrow(ModuleFileName(module)); }
}  // namespace

CodeLocation LocateCode(const void* address) {
  CodeLocation location;
  location.module_name = ModuleName(nullptr);
  HMODULE module = nullptr;
  // The flags make the call read its second argument as an address rather than a name, and leave
  // the module's reference count alone, so there is nothing to release.
  if (!address ||
      !GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCWSTR>(address), &module)) {
    return location;
  }
  location.module_name = ModuleName(module);
  // A module handle is its load address: 0x401234 in a module at 0x400000 gives 0x1234.
  location.offset =
      reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module);
  return location;
}

}  // namespace verbolo::win32
