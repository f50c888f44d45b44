// The environment the benchmark gives each program: what a user's desktop session has (its X
// display, a home with the usual XDG folders) plus the loopback proxy, and nothing that only
// tests set, so that every program chooses its rendering and its accessibility bridge as it
// would for a user.
#pragma once

#include <map>
#include <string>

#include "tests/support/temporary_directory.h"

// For SpawnProcess: an empty value removes a variable that the benchmark's own environment
// may hold.
std::map<std::string, std::string> UserEnvironment(const std::string& display,
                                                   const std::string& proxy,
                                                   const TemporaryDirectory& home);
