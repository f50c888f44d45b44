// Skin colours in the platform encoding: 0x00BBGGRR for a fixed colour, 0xFF0000nn for system
// colour nn, which follows the user's theme and is resolved through a caller's lookup.
#pragma once

#include <cstdint>
#include <functional>

namespace verbolo {

struct SkinRgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const SkinRgb&, const SkinRgb&) = default;
};

// Maps a system colour index (the low byte of a 0xFF0000nn value) to the current theme's colour.
using SkinSystemColorLookup = std::function<SkinRgb(int index)>;

// True when the value names a system colour (high byte 0xFF).
constexpr bool IsSkinSystemColor(int32_t value) {
  return (static_cast<uint32_t>(value) >> 24) == 0xFF;
}

// The colour of a fixed (non-system) value: red in the low byte, then green, then blue.
constexpr SkinRgb DecodeSkinFixedColor(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  return SkinRgb{static_cast<uint8_t>(bits & 0xFF), static_cast<uint8_t>((bits >> 8) & 0xFF),
                 static_cast<uint8_t>((bits >> 16) & 0xFF)};
}

// The system colour index of a value for which IsSkinSystemColor holds; throws ESkinDataError
// when the bytes between the high byte and the index are not zero.
int SkinSystemColorIndex(int32_t value);

// The colour a stored value stands for. A fixed colour decodes by itself; a system colour goes
// through the lookup, which must then be set. Throws ESkinDataError for a value that is neither.
SkinRgb ResolveSkinColor(int32_t value, const SkinSystemColorLookup& lookup = {});

// Packs a colour as 0x00RRGGBB, the order pixels use throughout the skin code.
constexpr uint32_t PackSkinRgb(SkinRgb rgb) {
  return (uint32_t{rgb.red} << 16) | (uint32_t{rgb.green} << 8) | rgb.blue;
}

}  // namespace verbolo
