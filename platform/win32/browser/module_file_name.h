// The file name of a module of the process (the executable for null), without its folder, at
// any length of path. Empty when the system cannot say.
#pragma once

#include <windows.h>

#include <string>

namespace verbolo::win32 {

std::wstring ModuleFileName(HMODULE module);

}  // namespace verbolo::win32
