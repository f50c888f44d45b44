#include "platform/text_encoding.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/win32/browser/wide_text.h"

namespace verbolo {

namespace {
constexpr UINT kGbkCodePage = 936;
}

std::string DecodeGbk(std::string_view gbk_bytes) {
  if (gbk_bytes.empty()) return {};
  // The system's own table for code page 936, whatever the system's ANSI code page is; the
  // bytes go with their length, so a zero byte inside is converted too.
  const int size = static_cast<int>(gbk_bytes.size());
  const int length =
      MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, gbk_bytes.data(), size, nullptr, 0);
  if (length == 0) {
    throw std::runtime_error("Cannot decode GBK text: error " + std::to_string(GetLastError()));
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, gbk_bytes.data(), size, wide.data(),
                      length);
  return verbolo::win32::Narrow(wide);
}

}  // namespace verbolo
