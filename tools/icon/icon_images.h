// The nine images of the program's icon, in directory order: size, depth, palette and bytes.
#pragma once

#include <array>
#include <cstddef>

struct IconImageFormat {
  int id;               // resource id of the image, also its 1-based place in the directory
  int size;             // width and height in pixels
  int bits_per_pixel;   // 4 and 8 use a palette, 32 carries its own alpha
  int colour_count;     // the directory entry's colour count field (0 stands for "256 or more")
  int palette_entries;  // 0 for images without a palette
  std::size_t bytes;    // the whole image: header, palette, colour bits and mask
};

inline constexpr std::array<IconImageFormat, 9> kIconImages{{
    {1, 16, 4, 16, 16, 296},
    {2, 32, 4, 16, 16, 744},
    {3, 48, 4, 16, 16, 1640},
    {4, 16, 8, 0, 256, 1384},
    {5, 32, 8, 0, 256, 2216},
    {6, 48, 8, 0, 256, 3752},
    {7, 16, 32, 0, 0, 1128},
    {8, 32, 32, 0, 0, 4264},
    {9, 48, 32, 0, 0, 9640},
}};

// The sizes the artwork is drawn at, each on its own.
inline constexpr std::array<int, 3> kIconSizes{16, 32, 48};

// The icon file: header, directory and the images back to back.
inline constexpr std::size_t kIconFileBytes = 25214;
inline constexpr std::size_t kIconFirstImageOffset = 150;

// The letters on the tile: the product's short mark.
inline constexpr char kIconMark[] = "VB";
