#include "platform/gtk/code_module.h"

#include <link.h>

#include <cerrno>
#include <cstring>

namespace {
struct Search {
  std::uintptr_t address = 0;
  bool found = false;
  std::string path;
  std::uintptr_t base = 0;
};

int VisitModule(dl_phdr_info* info, size_t, void* data) {
  auto* search = static_cast<Search*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD) continue;
    const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
    if (search->address >= start && search->address < start + segment.p_memsz) {
      search->found = true;
      search->path = info->dlpi_name ? info->dlpi_name : "";
      search->base = info->dlpi_addr;
      return 1;
    }
  }
  return 0;
}

std::string FileName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

CodeLocation LocateCode(const void* address) {
  Search search;
  search.address = reinterpret_cast<std::uintptr_t>(address);
  if (address) dl_iterate_phdr(VisitModule, &search);
  CodeLocation location;
  // The executable is listed with an empty name.
  location.module_name =
      search.path.empty() ? std::string(program_invocation_short_name) : FileName(search.path);
  if (search.found) location.offset = search.address - search.base;
  return location;
}
