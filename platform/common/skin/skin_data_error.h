// The one exception type for skin data that cannot be read, written or looked up. Like every
// exception of the program it remembers where it was raised, which a failed start names.
#pragma once

#include <string>

#include "platform/common/exceptions.h"

class ESkinDataError : public Exception {
 public:
  [[gnu::noinline]] explicit ESkinDataError(const std::string& message);
};
