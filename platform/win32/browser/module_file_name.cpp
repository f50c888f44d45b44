/*
 * Grows a buffer until the module's whole path fits, then cuts it after the last separator.
 */
#include "platform/win32/browser/module_file_name.h"

namespace verbolo::win32 {

std::wstring ModuleFileName(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A cut-off path reports the full buffer size, so only a smaller length proves a fit: 260 of
    // 260 leads to a second try with 520.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // a long path: try again with room for it
  }
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

}  // namespace verbolo::win32
