// The application title as the program stores it: 28 bytes in the GBK code page. It names the
// application (taskbar, task switcher) and captions every error report.
#pragma once

#include <string_view>

namespace app_title {
// "Verbolo", the five characters 英语聊天室 (two bytes each), " 3.0 Beta 2".
inline constexpr char kGbkBytes[] =
    "Verbolo"
    "\xD3\xA2\xD3\xEF\xC1\xC4\xCC\xEC\xCA\xD2"
    " 3.0 Beta 2";
inline constexpr std::string_view kGbk{kGbkBytes, sizeof kGbkBytes - 1};
static_assert(kGbk.size() == 28);
}  // namespace app_title
