// Reads a compiled resource file (.res) back: a chain of records, each a header naming type,
// name and language, then the data, both padded to four bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A resource type or name: a number, or a string stored in UTF-16 (here as UTF-8).
struct ResName {
  bool is_number;
  std::uint16_t number;
  std::string text;
  friend bool operator==(const ResName&, const ResName&) = default;
};

struct ResRecord {
  std::uint32_t data_size, header_size;
  ResName type, name;
  std::uint32_t data_version;
  std::uint16_t memory_flags, language;
  std::uint32_t version, characteristics;
  std::vector<std::uint8_t> data;
};

// Every record in file order, the leading empty one included. Throws when a record's stated
// header size disagrees with its contents or the chain does not end with the file.
std::vector<ResRecord> ReadResFile(std::span<const std::uint8_t> bytes);
