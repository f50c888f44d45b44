// Where the skin lays out the main window's tab row at 96 dpi, measured on the laid-out window,
// for tests and benchmarks that click a tab as a user does.
#pragma once

#include <array>

// Horizontal centres of the nine tabs in page order, relative to the window.
inline constexpr std::array<int, 9> kSkinTabCentres{46, 121, 198, 280, 362, 438, 504, 564, 624};
// The row's middle, from the window's top.
inline constexpr int kSkinTabRowY = 33;
