// Lookup by name in the skin's entry tables, and compile-time checks that keep the tables sound.
#include "platform/common/skin/skin_entries.h"

namespace verbolo {

namespace {

// The first value entry sets the flag for good, so an image anywhere after it makes the
// static_assert below fail the build.
constexpr bool ImagesComeFirst() {
  bool seen_value = false;
  for (const SkinEntry& entry : kSkinEntries) {
    if (entry.kind != SkinEntryKind::Image) {
      seen_value = true;
    } else if (seen_value) {
      return false;
    }
  }
  return true;
}

// ButtonImage passes because 3 cells of 84 make its width of 252; a width of 253 would not
// compile. Value entries pass at once, since their image fields stay zero.
constexpr bool CellsTileEachImage(const SkinEntry& entry) {
  const SkinImageFormat& image = entry.image;
  return entry.kind != SkinEntryKind::Image ||
         (image.cells >= 1 && image.cell_width * image.cells == image.width && image.height > 0);
}

constexpr bool AllCellsTile() {
  for (const SkinEntry& entry : kSkinEntries) {
    if (!CellsTileEachImage(entry)) return false;
  }
  // The menu tick lies outside kSkinEntries, so the loop does not reach it.
  return CellsTileEachImage(kMenuCheckedImage);
}

// Compares each pair of table names once and each name with the menu tick's. FindSkinEntry returns
// the first match, so a second entry of the same name could never be found.
constexpr bool NamesAreUnique() {
  for (size_t i = 0; i < kSkinEntries.size(); ++i) {
    if (kSkinEntries[i].name == kMenuCheckedImage.name) return false;
    for (size_t j = i + 1; j < kSkinEntries.size(); ++j) {
      if (kSkinEntries[i].name == kSkinEntries[j].name) return false;
    }
  }
  return true;
}

// A see-through switch must name a Boolean entry of the table.
constexpr bool SwitchesAreBooleans() {
  for (const SkinEntry& entry : kSkinEntries) {
    // Entries without a switch, which includes the value entries, have nothing to look up.
    if (entry.image.see_through_switch.empty()) continue;
    bool found = false;
    for (const SkinEntry& other : kSkinEntries) {
      found = found || (other.name == entry.image.see_through_switch &&
                        other.kind == SkinEntryKind::Boolean);
    }
    if (!found) return false;
  }
  return true;
}

static_assert(ImagesComeFirst(), "image entries are stored before all value entries");
static_assert(AllCellsTile(), "an image's cells must tile its width exactly");
static_assert(NamesAreUnique(), "entry names must be unique");
static_assert(SwitchesAreBooleans(), "a see-through switch must be a Boolean entry");

}  // namespace

// The comparison is exact, case included. The pointer leads into a constant table with static
// storage, so it stays valid and the caller must not free it.
const SkinEntry* FindSkinEntry(std::string_view name) {
  for (const SkinEntry& entry : kSkinEntries) {
    if (entry.name == name) return &entry;
  }
  return name == kMenuCheckedImage.name ? &kMenuCheckedImage : nullptr;
}

std::string_view SkinEntryKindName(SkinEntryKind kind) {
  switch (kind) {
    case SkinEntryKind::Image:
      return "image";
    case SkinEntryKind::Integer:
      return "integer";
    case SkinEntryKind::Color:
      return "colour";
    case SkinEntryKind::Boolean:
      return "Boolean";
  }
  // Reached only by a number cast to the enum that matches none of its four kinds.
  return "unknown";
}

}  // namespace verbolo
