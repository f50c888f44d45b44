// Where the main window shows text, found in its picture: the caption in the title bar, each
// tab's caption, each group box's caption and each of the about page's labels and static texts.
// Each element is looked for where the skin's layout and the about page's table put it, and its
// zone is the bounding box of the ink there (pixels unlike what is drawn behind the text: the
// title bar's image, a tab face's colour along the row, the colours round a label's place),
// grown by two pixels for the glyphs' soft edges.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/common/skin/skin_data.h"
#include "platform/common/skin/skin_metrics.h"
#include "platform/common/skin/skin_rect.h"
#include "tests/win32/host/window_picture.h"

namespace verbolo::picture {

struct TextZone {
  std::string element;  // "caption", "tab 3", "GroupBox2", "Label7", ...
  skin::Rect rect;      // in the window's coordinates
};

struct Point {
  int x = 0, y = 0;
};

class MainWindowText {
 public:
  // Throws ESkinDataError when the skin lacks what the search needs.
  explicit MainWindowText(const SkinData& skin);

  // The top-left corner of the page area in the window: one pixel inside the page frame, the
  // line of the skin's control border colour round the page. Nothing when the picture shows
  // no such frame.
  std::optional<Point> PageOrigin(const Picture& window) const;

  // The zones of the text found in the picture, the page area starting at page_origin. An
  // element without ink where it belongs has no zone.
  std::vector<TextZone> Zones(const Picture& window, Point page_origin) const;

 private:
  std::optional<skin::Rect> InkBox(const Picture& window, const skin::Rect& area,
                                   const std::vector<uint32_t>& ground,
                                   bool outline_is_ground) const;

  skin::SkinMetrics metrics_;
  uint32_t control_border_;
  std::vector<uint32_t> title_bar_colors_;
};

// The tolerance within which a pixel counts as one of the ground's colours.
inline constexpr int kInkDistance = 40;
// How far a zone reaches beyond its ink.
inline constexpr int kZoneMargin = 2;

}  // namespace verbolo::picture
