// The one exception type for skin data that cannot be read, written or looked up.
#pragma once

#include <stdexcept>
#include <string>

class ESkinDataError : public std::runtime_error {
 public:
  explicit ESkinDataError(const std::string& message) : std::runtime_error(message) {}
};
