// A complete, valid set of skin records with simple patterned bitmaps, for tests that need a
// skin without drawing one, and helpers to take its container apart.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/common/skin/skin_bmp.h"
#include "platform/common/skin/skin_container.h"
#include "platform/common/skin/skin_data.h"

// A bitmap of the image format's size and depth whose colour at (x, y) is PatternRgb(x, y)
// (paletted depths use a 16-colour palette, so the colour repeats every 16 steps of x + 7 * y).
verbolo::SkinBitmap PatternBitmap(const verbolo::SkinImageFormat& format);
uint32_t PatternRgb(int x, int y);

// Every entry of kSkinEntries with its table value, images as PatternBitmap, then the menu tick.
std::vector<verbolo::SkinRecord> PatternSkinRecords();

// The patterned skin read back, with some value entries (integers, colours, Booleans) given
// other values than the tables' own.
verbolo::SkinData PatternSkin(
    std::initializer_list<std::pair<std::string_view, int32_t>> values = {});

// The record named `name` in records; fails the calling test when there is none.
verbolo::SkinRecord& RecordNamed(std::vector<verbolo::SkinRecord>& records, std::string_view name);

// Byte offset of each record's start in WriteSkinContainer(records).
std::vector<size_t> RecordOffsets(const std::vector<verbolo::SkinRecord>& records);
