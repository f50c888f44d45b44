// Text rules of the error reports and of the browser control's error messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A result code. On Windows it is the system's own type (a long, 32 bits there), so that this
// header and the system's headers may both be included.
#ifdef _WIN32
using HRESULT = long;
#else
using HRESULT = std::int32_t;
#endif

namespace verbolo {

// The default error report's text: the message, with "." appended when it is not empty and its
// last character sorts above "." (a multi-byte character counts as one; its lead byte decides).
std::string ErrorReportText(std::string_view message);

// Removes trailing characters with codes 0 to 32 and trailing full stops.
std::string TrimErrorSourceText(std::string_view text);

// "OLE error %.8X" with the result code as eight hexadecimal digits.
std::string OleErrorFallbackText(HRESULT code);

// The system's text for a result code, empty for a code it has no text for.
std::string SystemMessageText(HRESULT code);

// EOleSysError's message: the system's text (trimmed), else the fallback.
std::string OleSysErrorMessage(HRESULT code);

// EOleException's message: the control's description, else the system's text (each trimmed),
// else the fallback.
std::string OleExceptionMessage(std::string_view description, HRESULT code);

// The last-chance report's text, lines ending in CR LF.
std::string LastChanceReportText(std::string_view class_name, std::string_view module_name,
                                 std::uintptr_t module_offset, std::string_view message);

// The system's headers define these names as macros; the constants keep their names here.
#pragma push_macro("E_UNEXPECTED")
#undef E_UNEXPECTED
#pragma push_macro("E_NOTIMPL")
#undef E_NOTIMPL
#pragma push_macro("E_NOINTERFACE")
#undef E_NOINTERFACE
#pragma push_macro("E_FAIL")
#undef E_FAIL
#pragma push_macro("E_ACCESSDENIED")
#undef E_ACCESSDENIED
#pragma push_macro("E_OUTOFMEMORY")
#undef E_OUTOFMEMORY
#pragma push_macro("E_INVALIDARG")
#undef E_INVALIDARG
namespace result_codes {
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
}  // namespace result_codes
#pragma pop_macro("E_UNEXPECTED")
#pragma pop_macro("E_NOTIMPL")
#pragma pop_macro("E_NOINTERFACE")
#pragma pop_macro("E_FAIL")
#pragma pop_macro("E_ACCESSDENIED")
#pragma pop_macro("E_OUTOFMEMORY")
#pragma pop_macro("E_INVALIDARG")

}  // namespace verbolo
