// The skin as the program draws with it: every entry of the skin container, checked against the
// entry tables and looked up by exact name.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/skin/skin_color.h"
#include "platform/common/skin/skin_entries.h"

namespace verbolo {

struct SkinImage {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 0;  // depth of the stored bitmap
  int cells = 1;
  // Row by row from the top, 0xFFRRGGBB, or 0 where the entry's see-through colour leaves the
  // pixel undrawn. Alpha is only ever 0 or 255, so the buffer can back a cairo ARGB32 surface
  // (premultiplied, stride width * 4) as it is.
  std::vector<uint32_t> argb;

  int cell_width() const { return width / cells; }
  uint32_t Pixel(int x, int y) const;
  // Cell `number`, counted from 1 at the left, as an image of its own. Throws ESkinDataError
  // for a number outside 1..cells.
  SkinImage Cell(int number) const;
};

class SkinData {
 public:
  // Reads a skin container. Throws ESkinDataError unless every entry of kSkinEntries and
  // kMenuCheckedImage is present exactly once, with its kind and, for images, a valid
  // uncompressed bitmap of its size and depth, and nothing else is.
  explicit SkinData(std::span<const uint8_t> container);

  // Each lookup takes an exact entry name and throws ESkinDataError for an unknown name or an
  // entry of another kind.
  const SkinImage& Image(std::string_view name) const;
  std::span<const uint8_t> ImageFile(std::string_view name) const;  // the stored bitmap file
  int32_t Integer(std::string_view name) const;
  int32_t ColorValue(std::string_view name) const;  // as stored, in the platform encoding
  SkinRgb Color(std::string_view name, const SkinSystemColorLookup& lookup = {}) const;
  bool Boolean(std::string_view name) const;

 private:
  struct Entry {
    const SkinEntry* format = nullptr;
    std::vector<uint8_t> payload;
    int32_t value = 0;  // integers, colours and Booleans
    SkinImage image;
  };

  const Entry& Find(std::string_view name, SkinEntryKind kind) const;

  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace verbolo
