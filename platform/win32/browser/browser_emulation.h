// The per-program browser-emulation setting: without it the system's browser control shows
// every page in its old compatibility mode (as Internet Explorer 7 did); with it, in the
// engine's current standards mode. The control reads the setting once, when the process first
// loads the engine, so it is written at start-up, before any control is created.
#pragma once

#include <windows.h>

#include <string>

namespace verbolo::win32 {

// Under HKEY_CURRENT_USER (a user may set it without administrator rights).
inline constexpr wchar_t kBrowserEmulationKey[] =
    L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

// The engine's current standards mode, whatever a page's DOCTYPE says (Internet Explorer 11's
// edge mode).
inline constexpr DWORD kStandardsMode = 11001;

// The value's name: the running program's file name ("verbolo.exe").
std::wstring BrowserEmulationValueName();

// Writes kStandardsMode under kBrowserEmulationKey for this program. Throws Exception, naming
// the key, the value and the system's reason, when it cannot.
void WriteBrowserEmulationSetting();

}  // namespace verbolo::win32
