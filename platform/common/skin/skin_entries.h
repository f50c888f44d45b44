// The skin's named entries: the 46 bitmaps, colours, numbers and switches in stored order, and
// the menu tick bitmap carried beside them. The generator, the reader and the tests all read
// these tables; nothing else states a size or a value.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace verbolo {

enum class SkinEntryKind { Image, Integer, Color, Boolean };

// The colour that marks the pixels of an image the engine leaves undrawn.
enum class SkinSeeThrough { None, Magenta, White };

struct SkinImageFormat {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 0;
  int cells = 0;       // equal cells side by side, counted from 1 at the left
  int cell_width = 0;  // stated separately from width so that a typo in either cannot pass
  SkinSeeThrough see_through = SkinSeeThrough::None;
  // A Boolean entry that must be true for see_through to apply; empty when it always applies.
  std::string_view see_through_switch;
};

struct SkinEntry {
  std::string_view name;
  SkinEntryKind kind;
  SkinImageFormat image;  // images only
  // Integers as stored; colours in the platform encoding (0x00BBGGRR, or 0xFF0000nn for system
  // colour nn); Booleans 0 or 1.
  int32_t value = 0;
};

constexpr SkinEntry SkinImageEntry(std::string_view name, int width, int height, int bpp, int cells,
                                   int cell_width,
                                   SkinSeeThrough see_through = SkinSeeThrough::None,
                                   std::string_view see_through_switch = {}) {
  return {name,
          SkinEntryKind::Image,
          {width, height, bpp, cells, cell_width, see_through, see_through_switch},
          0};
}
constexpr SkinEntry SkinValueEntry(std::string_view name, SkinEntryKind kind, int32_t value) {
  return {name, kind, {}, value};
}

namespace skin_entries_detail {
constexpr auto kInt = SkinEntryKind::Integer;
constexpr auto kColor = SkinEntryKind::Color;
constexpr auto kBool = SkinEntryKind::Boolean;
constexpr auto kMagenta = SkinSeeThrough::Magenta;
// System colour 28: the gradient colour of inactive title bars, in the 0xFF0000nn encoding.
constexpr int32_t kSystemColor28 = static_cast<int32_t>(0xFF00001Cu);
}  // namespace skin_entries_detail

inline constexpr int kSkinEntryCount = 46;

inline constexpr std::array<SkinEntry, kSkinEntryCount> kSkinEntries = [] {
  using namespace skin_entries_detail;
  return std::array<SkinEntry, kSkinEntryCount>{{
      SkinImageEntry("ButtonImage", 252, 23, 8, 3, 84, kMagenta, "ButtonTransparentBool"),
      SkinImageEntry("CheckBoxImage", 60, 17, 8, 4, 15),
      SkinImageEntry("RadioButtonImage", 64, 17, 8, 4, 16, kMagenta),
      SkinImageEntry("TitleBarButtonImage", 306, 17, 24, 18, 17),
      SkinImageEntry("TitleBarLeftImage", 5, 23, 24, 1, 5),
      SkinImageEntry("TitleBarClientImage", 23, 23, 24, 1, 23),
      SkinImageEntry("TitleBarRightImage", 2, 23, 24, 1, 2),
      SkinImageEntry("ProgressBarImage", 13, 10, 8, 1, 13),
      SkinImageEntry("TrackBarBarImage", 45, 5, 8, 1, 45),
      SkinImageEntry("TrackBarSliderImage", 11, 20, 8, 1, 11),
      SkinImageEntry("TrackBarSliderVImage", 19, 11, 8, 1, 19),
      SkinImageEntry("ScrollBarButtonImage", 96, 22, 8, 6, 16),
      SkinImageEntry("ScrollBarSliderImage", 33, 16, 8, 1, 33),
      SkinImageEntry("CheckListBoxImage", 40, 11, 8, 1, 40),
      SkinImageEntry("ScrollButtonImage", 72, 18, 8, 1, 72),
      SkinImageEntry("TabControlTabImage", 36, 17, 8, 2, 18, kMagenta),
      SkinImageEntry("TabControlBarImage", 17, 7, 8, 1, 17),
      SkinImageEntry("SideChannelHandleImage", 7, 84, 8, 1, 7),
      SkinImageEntry("SideChannelBarImage", 1, 21, 8, 1, 1),
      SkinImageEntry("TitleBarMinimizedImage", 306, 17, 24, 1, 306),
      SkinValueEntry("TitleBarButtonLeftOffsetInt", kInt, 5),
      SkinValueEntry("TitleBarButtonRightOffsetInt", kInt, -5),
      SkinValueEntry("TitleBarButtonTopInt", kInt, 5),
      SkinValueEntry("FormMinWidthInt", kInt, 200),
      SkinValueEntry("FormRoundCornerInt", kInt, 9),
      SkinValueEntry("FormBackgroundColor", kColor, 15856113),  // #F1F1F1
      SkinValueEntry("FormBorderColor", kColor, kSystemColor28),
      SkinValueEntry("FormBorderWidthInt", kInt, 1),
      SkinValueEntry("MenuSelectedBorderColor", kColor, 12347955),      // #336ABC
      SkinValueEntry("MenuSelectedBackgroundColor", kColor, 12347955),  // #336ABC
      SkinValueEntry("MenuSelectedFontColor", kColor, 16777215),        // #FFFFFF
      SkinValueEntry("MenuBackgroundColor", kColor, 15856113),          // #F1F1F1
      SkinValueEntry("MenuFontColor", kColor, 0),                       // #000000
      SkinValueEntry("MenuBarColor", kColor, 15856113),                 // #F1F1F1
      SkinValueEntry("ControlBorderColor", kColor, 6842472),            // #686868
      SkinValueEntry("ControlBackgroundColor", kColor, 15658734),       // #EEEEEE
      // A style code that merely carries a colour's name; it is never drawn as a colour.
      SkinValueEntry("ControlFontColor", kInt, 65536),
      SkinValueEntry("ScrollBarBackgroundColor", kColor, 13355979),          // #CBCBCB
      SkinValueEntry("ToolBarButtonBorderColor", kColor, 12347955),          // #336ABC
      SkinValueEntry("ToolBarButtonBackgroundColor", kColor, 15658734),      // #EEEEEE
      SkinValueEntry("ToolBarButtonDownBackgroundColor", kColor, 13355979),  // #CBCBCB
      SkinValueEntry("TitleBarFontColor", kColor, 16777215),                 // #FFFFFF
      SkinValueEntry("FormBottomRoundCornerInt", kInt, 0),
      SkinValueEntry("MenuMenuBarColor", kColor, 13554646),  // #D6D3CE
      SkinValueEntry("ButtonTransparentBool", kBool, 1),
      SkinValueEntry("TitleBarButtonTransparentBool", kBool, 0),
  }};
}();

// The tick of a checked menu item that has no image of its own: 16 x 16 in 16 colours, white
// see-through. It is not one of the 46 entries, so it lives apart from kSkinEntries; the
// container carries it as one more image record under this name.
inline constexpr SkinEntry kMenuCheckedImage =
    SkinImageEntry("SUISKIN_MENU_CHECKED", 16, 16, 4, 1, 16, SkinSeeThrough::White);

// The entry of the given exact name among kSkinEntries and kMenuCheckedImage, or nullptr.
const SkinEntry* FindSkinEntry(std::string_view name);

// "image", "integer", "colour" or "Boolean", for messages.
std::string_view SkinEntryKindName(SkinEntryKind kind);

}  // namespace verbolo
