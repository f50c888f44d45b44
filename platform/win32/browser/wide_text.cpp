/*
 * Converts by measuring first and filling second, with explicit lengths throughout, so embedded
 * NULs survive and no terminator is counted.
 */
#include "platform/win32/browser/wide_text.h"

#include <new>

namespace verbolo::win32 {

std::string Narrow(std::wstring_view text) {
  // The system call treats a length of 0 as an error, so empty text never reaches it.
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  // Without a buffer the call only counts: one unit for U+00E9 gives 2 bytes, the size of the
  // string filled below.
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

std::wstring Widen(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), units);
  return wide;
}

Bstr::Bstr(std::u16string_view text)
    : value_(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                               static_cast<UINT>(text.size()))) {
  // Empty text still yields a non-null BSTR, so null here means that memory ran out.
  if (value_ == nullptr) throw std::bad_alloc();
}

std::u16string Utf16FromBstr(BSTR text) {
  if (text == nullptr) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
}

}  // namespace verbolo::win32
