// Fills the resource script's template: @Name@ placeholders become values, and the template's
// own comment lines are dropped, because windres run without a C preprocessor rejects them.
#pragma once

#include <map>
#include <string>

// Throws std::invalid_argument naming the placeholder when the template uses one that has no
// value, leaves one unclosed, or when a value is never used.
std::string FillRcTemplate(const std::string& text,
                           const std::map<std::string, std::string>& values);

// A resource-script string literal for the UTF-8 text (quotes doubled, backslashes escaped).
std::string RcStringLiteral(const std::string& text);

// The placeholder values the script needs, taken from the resource tables.
std::map<std::string, std::string> RcTemplateValues();
