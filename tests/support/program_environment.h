// The environment that points the program at a given X server and proxy, with a home of its
// own (and its own XDG folders), so that it never touches the user's display, network or data.
#pragma once

#include <map>
#include <string>

#include "tests/support/temporary_directory.h"

// An empty value means: remove the variable.
std::map<std::string, std::string> ProgramEnvironment(const std::string& display,
                                                      const std::string& proxy,
                                                      const TemporaryDirectory& home);
