// Text between the program's UTF-8 and the wide (UTF-16) strings that the system's wide
// functions take, so that every text shows the same in every system locale.
#pragma once

#include <string>
#include <string_view>

namespace verbolo::win32 {

// Each byte sequence that is not valid UTF-8 becomes U+FFFD, so an odd text still shows.
std::wstring Widen(std::string_view utf8);
// Each unpaired surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view wide);

}  // namespace verbolo::win32
