// Conversions from the legacy Chinese code page in which some fixed texts are stored.
#pragma once

#include <string>
#include <string_view>

namespace verbolo {

// Decodes GBK (code page 936) bytes to UTF-8; throws std::runtime_error on bytes that are not
// valid GBK.
std::string DecodeGbk(std::string_view gbk_bytes);

}  // namespace verbolo
