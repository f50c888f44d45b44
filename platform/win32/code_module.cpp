#include "platform/win32/code_module.h"

#include <windows.h>

#include <string>

#include "platform/win32/browser/wide_text.h"

namespace verbolo::win32 {

namespace {
std::string ModuleFileName(HMODULE module) {
  wchar_t path[MAX_PATH] = L"";
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  std::wstring name(path, length);
  if (const auto slash = name.find_last_of(L"\\/"); slash != std::wstring::npos) {
    name.erase(0, slash + 1);
  }
  return verbolo::win32::Narrow(name);
}
}  // namespace

CodeLocation LocateCode(const void* address) {
  CodeLocation location;
  location.module_name = ModuleFileName(nullptr);
  HMODULE module = nullptr;
  if (!address ||
      !GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCWSTR>(address), &module)) {
    return location;
  }
  location.module_name = ModuleFileName(module);
  location.offset =
      reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module);
  return location;
}

}  // namespace verbolo::win32
