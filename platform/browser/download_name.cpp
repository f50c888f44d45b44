// Turning a server's suggested file name into a plain one.
#include "platform/browser/download_name.h"

#include <glib.h>

#include <memory>

namespace {
constexpr std::size_t kMaxNameBytes = 255;  // the longest file name Linux file systems keep
constexpr char kFallbackName[] = "download";

bool Replaced(gunichar c) {
  return c == '/' || c == '\\' || g_unichar_iscntrl(c) || c == 0x2028 || c == 0x2029;
}
}  // namespace

std::string PlainDownloadName(std::string_view suggested) {
  std::unique_ptr<gchar, decltype(&g_free)> valid(
      g_utf8_make_valid(suggested.data(), static_cast<gssize>(suggested.size())), g_free);
  std::string name;
  for (const gchar* p = valid.get(); *p; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (name.empty() && (c == '.' || g_unichar_isspace(c))) continue;
    if (Replaced(c)) {
      name += '_';
    } else {
      name.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
    }
  }
  if (name.size() > kMaxNameBytes) {
    // Cut at a character boundary, keeping the extension when it is short.
    const std::size_t dot = name.rfind('.');
    const std::string extension =
        dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot) : "";
    std::size_t keep = kMaxNameBytes - extension.size();
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name = name.substr(0, keep) + extension;
  }
  return name.empty() ? kFallbackName : name;
}

std::string DownloadFolder() {
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  return folder && g_file_test(folder, G_FILE_TEST_IS_DIR) ? folder : g_get_home_dir();
}
