// Conversions between the program's strings (UTF-8 texts, UTF-16 addresses) and the system's
// (wide strings, BSTR), for the browser hosting and the backend alike, so that every text shows
// the same in every system locale.
#pragma once

#include <ole2.h>
#include <windows.h>

#include <string>
#include <string_view>

namespace verbolo::win32 {

// Each byte sequence that is not valid UTF-8 becomes U+FFFD, so an odd text still shows.
std::wstring Widen(std::string_view utf8);
// Each unpaired surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view wide);

inline std::wstring WideFromUtf16(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

// A BSTR that frees itself. Keeps embedded NULs: the length is the string's, not up to a NUL.
class Bstr {
 public:
  explicit Bstr(std::u16string_view text);
  ~Bstr() { SysFreeString(value_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  BSTR get() const { return value_; }

 private:
  BSTR value_;
};

// The text of a BSTR (null reads as empty).
std::u16string Utf16FromBstr(BSTR text);

}  // namespace verbolo::win32
