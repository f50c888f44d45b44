// Reads a version resource back as its tree of blocks: each block has a length, a value length,
// a type (1 for text), a UTF-16 key, a value and child blocks, all aligned to four bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct VersionBlock {
  std::uint16_t length, value_length, type;
  std::string key;                  // UTF-8
  std::vector<std::uint8_t> value;  // as stored; text values with their terminating null
  std::vector<VersionBlock> children;

  // The text value without its terminating null; throws when the value is not null-terminated
  // UTF-16.
  std::string Text() const;
};

// The root block. Throws when a block's length does not cover exactly its value and children,
// or the root does not use up the data.
VersionBlock ReadVersionInfo(std::span<const std::uint8_t> bytes);
