// Where the skin lays out the main window's tab row at 96 dpi, measured on the laid-out window,
// for tests and benchmarks that click a tab as a user does.
#pragma once

#include <array>

// Horizontal centres of the nine tabs in page order, relative to the window.
inline constexpr std::array<int, 9> kSkinTabCentres{47, 123, 200, 282, 364, 440, 506, 566, 626};
// The row's middle, from the window's top.
inline constexpr int kSkinTabRowY = 33;
