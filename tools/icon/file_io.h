// Whole-file reads and writes for the generators, through GLib, failing with the system's reason.
#pragma once

#include <string>
#include <string_view>

// Both throw std::runtime_error naming the file and the reason.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, std::string_view contents);
