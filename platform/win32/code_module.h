// Finds the loaded module (executable or DLL) that holds a code address.
#pragma once

#include <cstdint>
#include <string>

namespace verbolo::win32 {

struct CodeLocation {
  std::string module_name;    // file name without folder
  std::uintptr_t offset = 0;  // address relative to the module's load address
};

// For a null or unknown address the executable is named, with offset 0.
CodeLocation LocateCode(const void* address);

}  // namespace verbolo::win32
