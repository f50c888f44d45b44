// Turns the entry tables and the drawings into the skin container's records.
#include "tools/skin/skin_records.h"

#include <stdexcept>
#include <string>

#include "platform/common/skin/skin_bmp.h"
#include "tools/skin/skin_canvas.h"
#include "tools/skin/skin_drawings.h"

namespace {

// Matches by name and takes the first hit, so an image entry added to the tables needs a drawing
// of the same name or the whole run ends in this logic_error.
const SkinDrawing& DrawingOf(const verbolo::SkinEntry& entry) {
  for (const SkinDrawing& drawing : SkinDrawings()) {
    if (drawing.name == entry.name) return drawing;
  }
  throw std::logic_error("no drawing for skin image " + std::string(entry.name));
}

// Renders one image entry to a BMP payload, or reuses an earlier payload when its drawing names a
// copy_of. done holds the records made so far, so a copy must come after its source in the entry
// order.
verbolo::SkinRecord ImageRecord(const verbolo::SkinEntry& entry,
                                const std::vector<verbolo::SkinRecord>& done) {
  const SkinDrawing& drawing = DrawingOf(entry);
  verbolo::SkinRecord record{std::string(entry.name), verbolo::SkinRecordKind::Image, {}};
  if (!drawing.copy_of.empty()) {
    for (const verbolo::SkinRecord& earlier : done) {
      if (earlier.name == drawing.copy_of) {
        // The stored bytes are taken as they are; the copying entry's own image format is not
        // consulted.
        record.payload = earlier.payload;
        return record;
      }
    }
    throw std::logic_error(record.name + " copies " + std::string(drawing.copy_of) +
                           ", which is not stored before it");
  }
  SkinCanvas canvas(entry.image);
  drawing.draw(canvas.cr(), entry.image);
  // A cairo context keeps its first error and ignores later drawing calls, so one check after the
  // drawing covers every step in it.
  if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("drawing " + record.name +
                             " failed: " + cairo_status_to_string(cairo_status(canvas.cr())));
  }
  record.payload = verbolo::EncodeSkinBmp(canvas.ToBitmap(drawing.ground));
  return record;
}

}  // namespace

std::vector<verbolo::SkinRecord> DrawSkinRecords() {
  std::vector<verbolo::SkinRecord> records;
  for (const verbolo::SkinEntry& entry : verbolo::kSkinEntries) {
    records.push_back(entry.kind == verbolo::SkinEntryKind::Image
                          ? ImageRecord(entry, records)
                          : verbolo::MakeSkinValueRecord(entry, entry.value));
  }
  // The tick is not part of the loop's table; it goes last, where it may copy any image before it.
  records.push_back(ImageRecord(verbolo::kMenuCheckedImage, records));
  return records;
}
