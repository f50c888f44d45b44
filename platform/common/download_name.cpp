// Turning a server's suggested file name into a plain one.
#include "platform/common/download_name.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace verbolo {

namespace {
constexpr std::size_t kMaxNameBytes = 255;  // the longest file name Linux file systems keep
constexpr char kFallbackName[] = "download";
constexpr char32_t kReplacementCharacter = 0xFFFD;

// One character read from the front of a UTF-8 text: its code point and how many bytes it
// takes; length 0 when the bytes there start no well-formed character.
struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Well-formed UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing above
// U+10FFFF, and no NUL (a file name cannot hold one).
Utf8Character ReadCharacter(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead != 0 && lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  unsigned char second_min = 0x80, second_max = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) second_min = 0xA0;  // overlong below U+0800
    if (lead == 0xED) second_max = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) second_min = 0x90;  // overlong below U+10000
    if (lead == 0xF4) second_max = 0x8F;  // above U+10FFFF
  } else {
    return {};
  }
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte)) return {};
    if (i == 1 && (byte < second_min || byte > second_max)) return {};
    code = (code << 6) | (byte & 0x3F);
  }
  return {code, length};
}

void AppendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The control characters (general category Cc): C0, DEL and C1.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Blank characters: tab, line feed, form feed, carriage return and every space, line and
// paragraph separator (general categories Zs, Zl and Zp).
bool IsBlank(char32_t c) {
  static constexpr char32_t kSeparators[] = {0x0020, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
                                             0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A,
                                             0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  if (c == '\t' || c == '\n' || c == '\f' || c == '\r') return true;
  return std::ranges::find(kSeparators, c) != std::end(kSeparators);
}

bool Replaced(char32_t c) {
  return c == '/' || c == '\\' || IsControl(c) || c == 0x2028 || c == 0x2029;
}
}  // namespace

std::string PlainDownloadName(std::string_view suggested) {
  std::string name;
  while (!suggested.empty()) {
    Utf8Character character = ReadCharacter(suggested);
    if (character.length == 0) character = {kReplacementCharacter, 1};
    suggested.remove_prefix(character.length);
    const char32_t c = character.code;
    if (name.empty() && (c == '.' || IsBlank(c))) continue;
    AppendUtf8(name, Replaced(c) ? U'_' : c);
  }
  if (name.size() > kMaxNameBytes) {
    // Cut at a character boundary, keeping the extension when it is short.
    const std::size_t dot = name.rfind('.');
    const std::string extension =
        dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot) : "";
    std::size_t keep = kMaxNameBytes - extension.size();
    while (keep > 0 && IsContinuation(static_cast<unsigned char>(name[keep]))) --keep;
    name = name.substr(0, keep) + extension;
  }
  return name.empty() ? kFallbackName : name;
}

}  // namespace verbolo
