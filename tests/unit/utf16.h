// UTF-16LE text in resource files, as UTF-8 for comparing with the tables.
#pragma once

#include <glib.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// The code units as stored (no terminating null expected); throws on an invalid sequence.
inline std::string Utf16LeToUtf8(std::span<const std::uint16_t> units) {
  GError* error = nullptr;
  glong written = 0;
  gchar* text = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(units.data()),
                                static_cast<glong>(units.size()), nullptr, &written, &error);
  if (text == nullptr) {
    std::string message = std::string("invalid UTF-16: ") + error->message;
    g_error_free(error);
    throw std::runtime_error(message);
  }
  std::string out(text, static_cast<std::size_t>(written));
  g_free(text);
  return out;
}
