#include "platform/gtk/code_module.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstring>

namespace verbolo::gtk {

namespace {
std::string FileName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}
}  // namespace

CodeLocation LocateCode(const void* address) {
  CodeLocation location;
  // The executable's own name, for an address outside every module and when the loader knows
  // the executable by no file name.
  location.module_name = program_invocation_short_name;
  Dl_info info{};
  if (!address || dladdr(address, &info) == 0) return location;
  if (info.dli_fname && *info.dli_fname) location.module_name = FileName(info.dli_fname);
  location.offset =
      reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  return location;
}

}  // namespace verbolo::gtk
