/*
 * Builds the message texts for exceptions and error reports. OLE messages go through a chain of
 * sources: OleExceptionMessage takes the caller's description, or falls back to
 * OleSysErrorMessage, which looks the code up in a fixed table and at last prints its number. Each
 * source is trimmed before it is tested, so one holding just blanks or full stops counts as empty.
 */
#include "platform/common/error_text.h"

#include <array>
#include <cstdio>
#include <utility>

namespace verbolo {

namespace {
bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The byte that starts the last character: a UTF-8 continuation byte never does.
unsigned char LastCharacterLeadByte(std::string_view text) {
  // The text must not be empty, or size() - 1 wraps round; ErrorReportText tests that first.
  std::size_t i = text.size() - 1;
  while (i > 0 && IsUtf8Continuation(static_cast<unsigned char>(text[i]))) --i;
  return static_cast<unsigned char>(text[i]);
}

std::string EightHexDigits(std::uintmax_t value) {
  char digits[32];
  // Eight is the minimum, not a limit: a module offset above 32 bits prints all its digits, at
  // most 16, which the buffer holds.
  std::snprintf(digits, sizeof digits, "%.8jX", value);
  return digits;
}

// The system texts of the result codes that the program's browser control can return, as the
// system words them.
constexpr std::array<std::pair<HRESULT, const char*>, 7> kSystemTexts{{
    {result_codes::E_UNEXPECTED, "Catastrophic failure"},
    {result_codes::E_NOTIMPL, "Not implemented"},
    {result_codes::E_NOINTERFACE, "No such interface supported"},
    {result_codes::E_FAIL, "Unspecified error"},
    {result_codes::E_ACCESSDENIED, "Access is denied."},
    {result_codes::E_OUTOFMEMORY, "Not enough memory resources are available to complete this "
                                  "operation.\r\n"},
    {result_codes::E_INVALIDARG, "The parameter is incorrect.\r\n"},
}};
}  // namespace

std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  // "Done" gains a full stop; "Done!" does not, because "!" (0x21) sorts below "." (0x2E).
  if (!text.empty() && LastCharacterLeadByte(text) > '.') text += '.';
  return text;
}

std::string TrimErrorSourceText(std::string_view text) {
  std::size_t length = text.size();
  while (length > 0) {
    const auto c = static_cast<unsigned char>(text[length - 1]);
    // The unsigned comparison makes bytes of multi-byte characters count as above 127, so they end
    // the trimming.
    if (c > 32 && c != '.') break;
    --length;
  }
  return std::string(text.substr(0, length));
}

std::string OleErrorFallbackText(HRESULT code) {
  // Failing codes are negative; without the 32-bit cast, E_FAIL would widen to FFFFFFFF80004005
  // instead of 80004005.
  return "OLE error " + EightHexDigits(static_cast<std::uint32_t>(code));
}

std::string SystemMessageText(HRESULT code) {
  for (const auto& [known, text] : kSystemTexts) {
    if (known == code) return text;
  }
  return {};
}

std::string OleSysErrorMessage(HRESULT code) {
  std::string text = TrimErrorSourceText(SystemMessageText(code));
  return text.empty() ? OleErrorFallbackText(code) : text;
}

std::string OleExceptionMessage(std::string_view description, HRESULT code) {
  std::string text = TrimErrorSourceText(description);
  return text.empty() ? OleSysErrorMessage(code) : text;
}

std::string LastChanceReportText(std::string_view class_name, std::string_view module_name,
                                 std::uintptr_t module_offset, std::string_view message) {
  std::string text = "Exception ";
  text += class_name;
  text += " in module ";
  text += module_name;
  text += " at " + EightHexDigits(module_offset) + ".\r\n";
  text += message;
  // Unlike ErrorReportText, this adds a full stop after any other last byte, "!" included.
  if (!message.empty() && message.back() != '.') text += '.';
  text += "\r\n";
  return text;
}

}  // namespace verbolo
