// Template filling for the resource script, from the tables in windows_resources.h.
#include "tools/icon/rc_template.h"

#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/icon/windows_resources.h"

namespace {

// Builds the resource script in two steps: RcTemplateValues turns the constants into script text
// keyed by placeholder name, and FillRcTemplate puts that text into the template line by line.
// Names must match both ways, so a placeholder without a value and a value without a placeholder
// both throw. Values are inserted as they are, so quoting has to happen beforehand, through
// RcStringLiteral.
std::string Hex(unsigned value) {
  std::ostringstream out;
  out << "0x" << std::uppercase << std::hex << value;
  return out.str();
}

std::string Words(const std::array<std::uint16_t, 4>& words) {
  return std::to_string(words[0]) + "," + std::to_string(words[1]) + "," +
         std::to_string(words[2]) + "," + std::to_string(words[3]);
}

// A language id is a primary language in the low 10 bits and a sublanguage above them; the
// script's LANGUAGE statement takes the two apart.
std::string LanguageStatement(std::uint16_t language) {
  // 0x0804 splits into primary 0x4 and sublanguage 0x2, giving "LANGUAGE 0x4, 0x2".
  return "LANGUAGE " + Hex(language & 0x3FF) + ", " + Hex(language >> 10);
}

}  // namespace

std::string FillRcTemplate(const std::string& text,
                           const std::map<std::string, std::string>& values) {
  std::string out;
  std::set<std::string> used;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t first = line.find_first_not_of(" \t");
    // Only lines that begin with the slashes, after blanks, are dropped; slashes further along
    // stay. Placeholders in a dropped line do not count as used.
    if (first != std::string::npos && line.compare(first, 2, "//") == 0) continue;
    std::size_t at = 0;
    while (true) {
      std::size_t open = line.find('@', at);
      if (open == std::string::npos) break;
      // Both marks must be on the same line, so a lone @ cannot appear as plain text in the
      // template.
      std::size_t close = line.find('@', open + 1);
      if (close == std::string::npos) {
        throw std::invalid_argument("resource template: unclosed placeholder in \"" + line + "\"");
      }
      std::string name = line.substr(open + 1, close - open - 1);
      auto value = values.find(name);
      if (value == values.end()) {
        throw std::invalid_argument("resource template: no value for @" + name + "@");
      }
      used.insert(name);
      line.replace(open, close - open + 1, value->second);
      // The search resumes after the inserted text, so an @ inside a value is not taken for a
      // placeholder.
      at = open + value->second.size();
    }
    out += line;
    // getline removed the line end; the output therefore ends in a newline even if the template
    // did not.
    out += '\n';
  }
  // Catches a placeholder that was removed from the template or misspelt in the table.
  for (const auto& [name, value] : values) {
    if (!used.contains(name)) {
      throw std::invalid_argument("resource template: @" + name + "@ is never used");
    }
  }
  return out;
}

std::string RcStringLiteral(const std::string& text) {
  std::string literal = "\"";
  // Works byte by byte; UTF-8 text passes through unchanged, since the bytes of its multi-byte
  // characters never equal a quote, backslash or line break.
  for (char c : text) {
    if (c == '"') {
      literal += "\"\"";
    } else if (c == '\\') {
      literal += "\\\\";
    } else if (c == '\n' || c == '\r') {
      throw std::invalid_argument("resource template: line break in a string value");
    } else {
      literal += c;
    }
  }
  return literal + "\"";
}

std::map<std::string, std::string> RcTemplateValues() {
  std::map<std::string, std::string> values{
      {"ResourceLanguage", LanguageStatement(kResourceLanguage)},
      {"NeutralLanguage", LanguageStatement(kNeutralLanguage)},
      {"IconGroupName", std::string(kIconGroupName)},
      {"VersionId", std::to_string(kVersionResourceId)},
      {"ManifestType", std::to_string(kResourceTypeManifest)},
      {"ManifestId", std::to_string(kManifestResourceId)},
      {"FileVersion", Words(kFileVersion)},
      {"ProductVersion", Words(kProductVersion)},
      {"FileFlagsMask", Hex(kFileFlagsMask)},
      {"FileFlags", Hex(kFileFlags)},
      {"FileOs", Hex(kFileOs)},
      {"FileType", Hex(kFileType)},
      {"FileSubtype", Hex(kFileSubtype)},
      {"StringTableKey", RcStringLiteral(std::string(kStringTableKey))},
      {"Translation", Hex(kResourceLanguage) + ", " + Hex(kVersionCodePage)},
  };
  std::string strings;
  for (const VersionString& entry : kVersionStrings) {
    // The newline goes between entries only, as the template line holding the placeholder supplies
    // the last one. All entries thus fill a single placeholder as several script lines.
    if (!strings.empty()) strings += "\n";
    strings += "      VALUE " + RcStringLiteral(std::string(entry.key)) + ", " +
               RcStringLiteral(std::string(entry.value));
  }
  values.emplace("VersionStrings", strings);
  return values;
}
