// The screen's pixels in a rectangle as the X server shows them (Wine passes what a program
// draws on to it), read in one request; written as a 24-bit bitmap file for a person to look
// at, or for a program on the build machine to compare.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace verbolo::win32_test {

// The pixels as 0x00RRGGBB.
class Screenshot {
 public:
  explicit Screenshot(RECT area);
  uint32_t At(int x, int y) const;  // in the rectangle's coordinates
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool operator==(const Screenshot& other) const = default;
  // Writes it as a 24-bit bitmap file, bottom row first; path as the system names files.
  // Throws std::runtime_error when the file cannot be written.
  void Save(const std::string& path) const;

 private:
  int width_, height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace verbolo::win32_test
