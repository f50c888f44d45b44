// Checking a skin container against the entry tables, and the typed lookups.
#include "platform/common/skin/skin_data.h"

#include "platform/common/skin/skin_bmp.h"
#include "platform/common/skin/skin_bytes.h"
#include "platform/common/skin/skin_container.h"
#include "platform/common/skin/skin_data_error.h"

namespace verbolo {

namespace {

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Packed as 0x00RRGGBB to compare directly with SkinBitmap::Rgb. None also yields white here,
// which does no harm because the constructor passes see_through as false for it.
uint32_t SeeThroughRgb(SkinSeeThrough see_through) {
  return see_through == SkinSeeThrough::Magenta ? 0xFF00FFu : 0xFFFFFFu;
}

// Serves integer and Boolean records only; images never come here. The exact size check means the
// reader below can neither run short nor leave bytes unread. A colour comes back in its stored
// encoding, not yet resolved.
int32_t DecodeValue(const SkinRecord& record) {
  const std::string context = "skin entry " + record.name;
  const size_t expected = record.kind == SkinRecordKind::Boolean ? 1 : 4;
  if (record.payload.size() != expected) {
    throw ESkinDataError(context + ": a " +
                         (expected == 1 ? std::string("Boolean") : std::string("integer")) +
                         " payload is " + std::to_string(expected) + " bytes, not " +
                         std::to_string(record.payload.size()));
  }
  SkinByteReader in(record.payload, context);
  if (record.kind == SkinRecordKind::Integer) return in.I32("the value");
  const uint8_t flag = in.U8("the value");
  if (flag > 1) in.Fail("a Boolean is 0 or 1, not " + std::to_string(flag));
  return flag;
}

SkinImage DecodeImage(const SkinEntry& format, std::span<const uint8_t> file, bool see_through) {
  const std::string context = "bitmap of skin entry " + std::string(format.name);
  const SkinBitmap bitmap = DecodeSkinBmp(file, context);
  const SkinImageFormat& want = format.image;
  // The size and depth must match the table exactly; nothing is scaled or converted to fit.
  if (bitmap.width != want.width || bitmap.height != want.height ||
      bitmap.bits_per_pixel != want.bits_per_pixel) {
    throw ESkinDataError(context + " is " + std::to_string(bitmap.width) + " x " +
                         std::to_string(bitmap.height) + " at " +
                         std::to_string(bitmap.bits_per_pixel) + " bits per pixel; it must be " +
                         std::to_string(want.width) + " x " + std::to_string(want.height) + " at " +
                         std::to_string(want.bits_per_pixel));
  }
  SkinImage image{bitmap.width, bitmap.height, bitmap.bits_per_pixel, want.cells, {}};
  image.argb.reserve(bitmap.pixels.size());
  const uint32_t clear = SeeThroughRgb(want.see_through);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      // Going through Rgb gives a real colour at paletted depths too, where the stored pixel is
      // just an index.
      const uint32_t rgb = bitmap.Rgb(x, y);
      // Only an exact match turns clear: with magenta as the clear colour, 0xFF00FF becomes 0,
      // while 0xFF00FE becomes the opaque 0xFFFF00FE. There is no partial transparency.
      image.argb.push_back(see_through && rgb == clear ? 0u : 0xFF000000u | rgb);
    }
  }
  return image;
}

}  // namespace

uint32_t SkinImage::Pixel(int x, int y) const {
  if (x < 0 || x >= width || y < 0 || y >= height) {
    throw ESkinDataError("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                         ") lies outside a " + std::to_string(width) + " x " +
                         std::to_string(height) + " skin image");
  }
  // Rows lie one after another from the top; y is widened first so that the product is computed as
  // size_t.
  return argb[static_cast<size_t>(y) * width + x];
}

// Cells stand side by side across the full height and are counted from 1. The result is a copy
// that is itself an image of one cell.
SkinImage SkinImage::Cell(int number) const {
  if (number < 1 || number > cells) {
    throw ESkinDataError("skin image has cells 1 to " + std::to_string(cells) + ", not " +
                         std::to_string(number));
  }
  const int w = cell_width();
  SkinImage cell{w, height, bits_per_pixel, 1, {}};
  cell.argb.reserve(static_cast<size_t>(w) * height);
  for (int y = 0; y < height; ++y) {
    // Start of the cell within row y: with cells 16 wide, cell 3 begins at column 32 of each row.
    const auto row = argb.begin() + static_cast<ptrdiff_t>(y) * width + (number - 1) * w;
    cell.argb.insert(cell.argb.end(), row, row + w);
  }
  return cell;
}

// Works in three passes: match each record to its table entry and store it, check that nothing is
// missing, then decode the images. Any fault throws, so a constructed SkinData holds every
// required entry, checked and decoded.
SkinData::SkinData(std::span<const uint8_t> container) {
  for (SkinRecord& record : ReadSkinContainer(container)) {
    const SkinEntry* format = FindSkinEntry(record.name);
    if (format == nullptr) {
      throw ESkinDataError("skin data: unknown entry " + Quoted(record.name));
    }
    // This compares stored kinds, so a colour entry is expected to arrive as an integer record.
    if (record.kind != StoredKindOf(format->kind)) {
      throw ESkinDataError("skin data: entry " + Quoted(record.name) + " must be stored as " +
                           std::string(SkinEntryKindName(format->kind)) + " (kind " +
                           std::to_string(static_cast<int>(StoredKindOf(format->kind))) +
                           "), not kind " + std::to_string(static_cast<int>(record.kind)));
    }
    Entry entry{format, {}, 0, {}};
    // Has to come before the payload is moved out of the record on the next line.
    if (record.kind != SkinRecordKind::Image) entry.value = DecodeValue(record);
    entry.payload = std::move(record.payload);
    // emplace does not replace an existing entry; it reports false, which is how a repeated name
    // is caught.
    if (!entries_.emplace(record.name, std::move(entry)).second) {
      throw ESkinDataError("skin data: entry " + Quoted(record.name) + " appears twice");
    }
  }
  // Names are gathered instead of throwing at the first, so one error lists everything that is
  // missing.
  std::string missing;
  for (const SkinEntry* format = kSkinEntries.data();
       format != kSkinEntries.data() + kSkinEntryCount; ++format) {
    if (!entries_.contains(format->name))
      missing += (missing.empty() ? "" : ", ") + Quoted(format->name);
  }
  if (!entries_.contains(kMenuCheckedImage.name)) {
    missing += (missing.empty() ? "" : ", ") + Quoted(kMenuCheckedImage.name);
  }
  if (!missing.empty()) throw ESkinDataError("skin data: missing entries " + missing);

  // Images last: whether see-through applies can depend on a Boolean entry.
  for (auto& [name, entry] : entries_) {
    if (entry.format->kind != SkinEntryKind::Image) continue;
    const std::string_view switch_name = entry.format->image.see_through_switch;
    // An image with a clear colour but no switch named is always see-through; otherwise the
    // Boolean entry of that name decides. Boolean can be called here because all values were
    // decoded in the first pass.
    const bool see_through = entry.format->image.see_through != SkinSeeThrough::None &&
                             (switch_name.empty() || Boolean(switch_name));
    // The payload stays beside the decoded image, since ImageFile hands out the original file
    // bytes.
    entry.image = DecodeImage(*entry.format, entry.payload, see_through);
  }
}

// The typed lookups all come through here. It compares the table's kind, not the stored one, so
// asking for a colour as an integer throws although both are stored alike. The reference points
// into this object and must not outlive it.
const SkinData::Entry& SkinData::Find(std::string_view name, SkinEntryKind kind) const {
  const auto found = entries_.find(name);
  if (found == entries_.end()) {
    throw ESkinDataError("the skin has no entry named " + Quoted(name));
  }
  if (found->second.format->kind != kind) {
    throw ESkinDataError("skin entry " + Quoted(name) + " is " +
                         std::string(SkinEntryKindName(found->second.format->kind)) + ", not " +
                         std::string(SkinEntryKindName(kind)));
  }
  return found->second;
}

const SkinImage& SkinData::Image(std::string_view name) const {
  return Find(name, SkinEntryKind::Image).image;
}

std::span<const uint8_t> SkinData::ImageFile(std::string_view name) const {
  return Find(name, SkinEntryKind::Image).payload;
}

int32_t SkinData::Integer(std::string_view name) const {
  return Find(name, SkinEntryKind::Integer).value;
}

int32_t SkinData::ColorValue(std::string_view name) const {
  return Find(name, SkinEntryKind::Color).value;
}

SkinRgb SkinData::Color(std::string_view name, const SkinSystemColorLookup& lookup) const {
  // Only the encoded value is kept, so a system colour is looked up afresh on each call and can
  // follow a change of theme. A fixed colour needs no lookup.
  return ResolveSkinColor(ColorValue(name), lookup);
}

bool SkinData::Boolean(std::string_view name) const {
  return Find(name, SkinEntryKind::Boolean).value != 0;
}

}  // namespace verbolo
