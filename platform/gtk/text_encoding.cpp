#include "platform/text_encoding.h"

#include <glibmm/convert.h>

#include <stdexcept>

namespace verbolo {

std::string DecodeGbk(std::string_view gbk_bytes) {
  try {
    // Glib::convert takes the bytes with their length, so a zero byte inside is converted too.
    return Glib::convert(std::string(gbk_bytes), "UTF-8", "GBK");
  } catch (const Glib::ConvertError& error) {
    throw std::runtime_error("Cannot decode GBK text: " + error.what());
  }
}

}  // namespace verbolo
