/*
 * Registers the running executable, by file name, under a per-user registry key that selects the
 * browser control's document mode; a step that fails ends in an Exception carrying the system's
 * text where there is one.
 */
#include "platform/win32/browser/browser_emulation.h"

#include "platform/common/exceptions.h"
#include "platform/win32/browser/module_file_name.h"
#include "platform/win32/browser/ole_failures.h"
#include "platform/win32/browser/wide_text.h"

namespace verbolo::win32 {
namespace {
[[noreturn]] void RaiseSettingError(const std::wstring& value_name, LSTATUS status) {
  std::string text = "Could not set the browser control's standards mode (HKEY_CURRENT_USER\\" +
                     Narrow(kBrowserEmulationKey) + ", value " + Narrow(value_name) + ")";
  // Registry functions return their Win32 code directly; wrapping it suits SystemTextOf, so 5
  // (access denied) becomes 0x80070005.
  const std::string reason = SystemTextOf(HRESULT_FROM_WIN32(static_cast<DWORD>(status)));
  if (!reason.empty()) text += ": " + reason;
  throw Exception(text);
}
}  // namespace

std::wstring BrowserEmulationValueName() {
  std::wstring name = ModuleFileName(nullptr);
  if (name.empty()) {
    throw Exception("Could not read the program's file name: " +
                    SystemTextOf(HRESULT_FROM_WIN32(GetLastError())));
  }
  return name;
}

void WriteBrowserEmulationSetting() {
  // Worked out before the key is opened, so an exception here leaves no handle behind.
  const std::wstring value_name = BrowserEmulationValueName();
  HKEY key = nullptr;
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, kBrowserEmulationKey, 0, nullptr,
                                   REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) RaiseSettingError(value_name, status);
  const DWORD mode = kStandardsMode;
  status = RegSetValueExW(key, value_name.c_str(), 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&mode), sizeof mode);
  // Closed before status is tested, because RaiseSettingError throws and would leak the handle.
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) RaiseSettingError(value_name, status);
}

}  // namespace verbolo::win32
