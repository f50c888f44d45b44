// Decoding of stored skin colours.
#include "platform/common/skin/skin_color.h"

#include <cstdio>
#include <string>

#include "platform/common/skin/skin_data_error.h"

namespace verbolo {

namespace {

std::string Hex(int32_t value) {
  char text[16];
  // The cast shows a negative value as its bits, so -1 prints as 0xFFFFFFFF.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
  return text;
}

}  // namespace

int SkinSystemColorIndex(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  // The middle bytes must be zero: 0xFF00000F gives index 15, while 0xFF00010F is refused instead
  // of being cut down to 15.
  if (!IsSkinSystemColor(value) || (bits & 0x00FFFF00u) != 0) {
    throw ESkinDataError("skin colour " + Hex(value) + " is not a system colour (0xFF0000nn)");
  }
  return static_cast<int>(bits & 0xFFu);
}

SkinRgb ResolveSkinColor(int32_t value, const SkinSystemColorLookup& lookup) {
  const auto bits = static_cast<uint32_t>(value);
  // Tested before the high-byte check below, which would otherwise refuse system colours too, as
  // their high byte is 0xFF. What passes both tests has a high byte of zero.
  if (IsSkinSystemColor(value)) {
    const int index = SkinSystemColorIndex(value);
    if (!lookup) {
      throw ESkinDataError("skin colour " + Hex(value) + " names system colour " +
                           std::to_string(index) + " but no system colour lookup was given");
    }
    return lookup(index);
  }
  if ((bits >> 24) != 0) {
    throw ESkinDataError("skin colour " + Hex(value) +
                         " is neither a fixed colour (0x00BBGGRR) nor a system colour");
  }
  return DecodeSkinFixedColor(value);
}

}  // namespace verbolo
