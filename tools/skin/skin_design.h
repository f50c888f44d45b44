// The skin's design colours: one blue title bar with a light rim, grey-white controls and the
// selection blue. Colours the skin also stores as values are taken from the entry table, so the
// bitmaps and the stored colours cannot drift apart.
#pragma once

#include <string_view>

#include "platform/common/skin/skin_color.h"
#include "platform/common/skin/skin_entries.h"

namespace skin_design {

constexpr verbolo::SkinRgb StoredColour(std::string_view name) {
  for (const verbolo::SkinEntry& entry : verbolo::kSkinEntries) {
    if (entry.name == name && entry.kind == verbolo::SkinEntryKind::Color) {
      return verbolo::DecodeSkinFixedColor(entry.value);
    }
  }
  throw "no fixed colour entry of that name";  // a compile error in a constant expression
}

constexpr verbolo::SkinRgb Rgb(uint32_t hex) {
  return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8),
          static_cast<uint8_t>(hex)};
}

// Shared with the stored values.
constexpr verbolo::SkinRgb kGround = StoredColour("FormBackgroundColor");             // #F1F1F1
constexpr verbolo::SkinRgb kSelection = StoredColour("MenuSelectedBackgroundColor");  // #336ABC
constexpr verbolo::SkinRgb kFrame = StoredColour("ControlBorderColor");               // #686868
constexpr verbolo::SkinRgb kTrack = StoredColour("ScrollBarBackgroundColor");         // #CBCBCB
constexpr verbolo::SkinRgb kWhite = StoredColour("TitleBarFontColor");                // #FFFFFF

// Title bar: a vertical gradient, a light rim along the top and the outer ends, and a darker
// line at the bottom where the window's client area begins.
constexpr verbolo::SkinRgb kTitleTop = Rgb(0x6C9CE4);
constexpr verbolo::SkinRgb kTitleBottom = Rgb(0x2B5CAE);
constexpr verbolo::SkinRgb kTitleRim = Rgb(0xB9D2F6);
constexpr verbolo::SkinRgb kTitleSheen = Rgb(0x8DB4EE);  // the row just under the rim
constexpr verbolo::SkinRgb kTitleBase = Rgb(0x1F4B94);
constexpr verbolo::SkinRgb kGlyph = kWhite;
constexpr verbolo::SkinRgb kGlyphShadow = Rgb(0x173A73);
constexpr verbolo::SkinRgb kHotTop = Rgb(0x9CC0F4);
constexpr verbolo::SkinRgb kHotBottom = Rgb(0x4F84D8);
constexpr verbolo::SkinRgb kPressedTop = Rgb(0x1D4688);
constexpr verbolo::SkinRgb kPressedBottom = Rgb(0x3A6CC0);
constexpr verbolo::SkinRgb kCloseHotTop = Rgb(0xF28C7E);
constexpr verbolo::SkinRgb kCloseHotBottom = Rgb(0xCC3B2C);
constexpr verbolo::SkinRgb kClosePressedTop = Rgb(0x9E2A1F);
constexpr verbolo::SkinRgb kClosePressedBottom = Rgb(0xC4493A);

// Grey-white controls.
constexpr verbolo::SkinRgb kFaceTop = kWhite;
constexpr verbolo::SkinRgb kFaceBottom = Rgb(0xE1E1E1);
constexpr verbolo::SkinRgb kHotFaceBottom = Rgb(0xD4E3F8);
constexpr verbolo::SkinRgb kPressedFaceTop = Rgb(0xC3D5F0);
constexpr verbolo::SkinRgb kPressedFaceBottom = Rgb(0xE6EEFA);
constexpr verbolo::SkinRgb kPressedFrame = Rgb(0x24508F);
constexpr verbolo::SkinRgb kSoftFrame = Rgb(0x8C8C8C);  // unselected tabs, channels
constexpr verbolo::SkinRgb kDisabledFrame = Rgb(0xB4B4B4);
constexpr verbolo::SkinRgb kDisabledFace = Rgb(0xF4F4F4);
constexpr verbolo::SkinRgb kDisabledMark = Rgb(0xA8A8A8);
constexpr verbolo::SkinRgb kArrow = Rgb(0x3C3C3C);
constexpr verbolo::SkinRgb kTabFaceTop = Rgb(0xEBEBEB);
constexpr verbolo::SkinRgb kTabFaceBottom = Rgb(0xD9D9D9);
constexpr verbolo::SkinRgb kSelectedTabBottom = Rgb(0xF8F8F8);  // where the tab flows into the bar
constexpr verbolo::SkinRgb kBarLight = Rgb(0x6F9BDD);
constexpr verbolo::SkinRgb kBarDark = Rgb(0x24539E);
constexpr verbolo::SkinRgb kMenuTick = Rgb(0x1E1E1E);

}  // namespace skin_design
