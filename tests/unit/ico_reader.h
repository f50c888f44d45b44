// Reads icon files and icon images back, independently of the writer, for the tests: the
// directory as stored, and each image's header, palette, pixels and mask.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/icon/picture.h"

struct IcoDirEntry {
  int width, height, colour_count, reserved, planes, bits_per_pixel;
  std::uint32_t bytes, offset;
};

struct IcoFile {
  int reserved, type, count;
  std::vector<IcoDirEntry> entries;
  std::vector<std::vector<std::uint8_t>> images;  // each entry's bytes, cut out at its offset
};

struct BitmapHeader {
  std::uint32_t header_size;
  std::int32_t width, height;
  int planes, bits_per_pixel;
  std::uint32_t compression, image_size, x_resolution, y_resolution, colours_used,
      colours_important;
};

struct IconImage {
  BitmapHeader header;
  std::vector<Rgb> palette;       // empty for 32-bit images
  Picture picture;                // top row first; palette images get alpha 255 everywhere
  std::vector<bool> transparent;  // the AND mask, top row first
  std::size_t bytes_read;         // header, palette, colour bits and mask
};

std::vector<std::uint8_t> ReadBinaryFile(const std::string& path);
IcoFile ReadIcoFile(std::span<const std::uint8_t> bytes);
IconImage ReadIconImage(std::span<const std::uint8_t> bytes);
