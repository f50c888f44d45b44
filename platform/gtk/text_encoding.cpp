#include "platform/text_encoding.h"

#include <glib.h>

#include <memory>
#include <stdexcept>

std::string DecodeGbk(std::string_view gbk_bytes) {
  GError* error = nullptr;
  gsize written = 0;
  std::unique_ptr<gchar, decltype(&g_free)> utf8(
      g_convert(gbk_bytes.data(), static_cast<gssize>(gbk_bytes.size()), "UTF-8", "GBK",
                nullptr, &written, &error),
      g_free);
  if (!utf8) {
    std::string why = error ? error->message : "unknown conversion failure";
    g_clear_error(&error);
    throw std::runtime_error("Cannot decode GBK text: " + why);
  }
  return std::string(utf8.get(), written);
}
