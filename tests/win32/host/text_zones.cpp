#include "tests/win32/host/text_zones.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/common/skin/tab_control_layout.h"
#include "platform/common/skin/title_bar_layout.h"
#include "platform/common/skin/window_frame.h"
#include "ui/main_window/about_page_table.h"
#include "ui/main_window/form1_properties.h"
#include "ui/main_window/page_table.h"

namespace verbolo::picture {

namespace {

// The colours an image draws (its see-through pixels draw nothing).
void AddImageColors(const SkinImage& image, std::set<uint32_t>& colors) {
  for (uint32_t argb : image.argb) {
    if ((argb >> 24) != 0) colors.insert(argb & 0xFFFFFFu);
  }
}

skin::Rect Clipped(const skin::Rect& r, const Picture& picture) {
  const int x = std::clamp(r.x, 0, picture.width), y = std::clamp(r.y, 0, picture.height);
  const int right = std::clamp(r.right(), 0, picture.width);
  const int bottom = std::clamp(r.bottom(), 0, picture.height);
  return {x, y, right - x, bottom - y};
}

skin::Rect Grown(const skin::Rect& r, int by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// The colours on the area's outline: what lies around a text, never the text itself.
std::vector<uint32_t> Outline(const Picture& picture, const skin::Rect& area,
                              std::vector<uint32_t> ground) {
  const skin::Rect a = Clipped(area, picture);
  for (int x = a.x; x < a.right(); ++x) {
    ground.push_back(picture.At(x, a.y));
    ground.push_back(picture.At(x, a.bottom() - 1));
  }
  for (int y = a.y; y < a.bottom(); ++y) {
    ground.push_back(picture.At(a.x, y));
    ground.push_back(picture.At(a.right() - 1, y));
  }
  std::sort(ground.begin(), ground.end());
  ground.erase(std::unique(ground.begin(), ground.end()), ground.end());
  return ground;
}

bool IsInk(uint32_t pixel, const std::vector<uint32_t>& ground) {
  return std::none_of(ground.begin(), ground.end(),
                      [pixel](uint32_t g) { return ChannelDistance(pixel, g) <= kInkDistance; });
}

// A tab's face is at least this wide and this high; its edge differs from the ground above the
// tabs by more than this.
constexpr int kSmallestFace = 12;
constexpr int kFaceEdge = 8;

}  // namespace

MainWindowText::MainWindowText(const SkinData& skin)
    : metrics_(skin::ReadSkinMetrics(skin)),
      control_border_(PackSkinRgb(skin.Color("ControlBorderColor"))) {
  std::set<uint32_t> title;
  AddImageColors(skin.Image("TitleBarClientImage"), title);
  title_bar_colors_.assign(title.begin(), title.end());
}

std::optional<Point> MainWindowText::PageOrigin(const Picture& window) const {
  const skin::Rect client = skin::WindowFrame(metrics_, window.width, window.height).Client();
  auto border = [&](int x, int y) {
    return ChannelDistance(window.At(x, y), control_border_) <= 8;
  };
  // The frame's left line: the first column of the client area that is border nearly all the
  // way down (the tabs stand above it).
  std::optional<int> left;
  for (int x = client.x; x < client.x + 16 && !left; ++x) {
    int count = 0;
    for (int y = client.y; y < client.bottom(); ++y) count += border(x, y);
    if (count * 10 > client.height * 8) left = x;
  }
  if (!left) return std::nullopt;
  // Its top line: the lowest row of the first run of rows that are border nearly all across.
  std::optional<int> top;
  for (int y = client.y; y < client.y + 64; ++y) {
    int count = 0;
    for (int x = *left; x < client.right(); ++x) count += border(x, y);
    const bool line = count * 10 > (client.right() - *left) * 9;
    if (line) top = y;
    if (!line && top) break;
  }
  if (!top) return std::nullopt;
  return Point{*left + 1, *top + 1};
}

std::optional<skin::Rect> MainWindowText::InkBox(const Picture& window, const skin::Rect& area,
                                                 const std::vector<uint32_t>& ground,
                                                 bool outline_is_ground) const {
  const skin::Rect a = Clipped(area, window);
  const std::vector<uint32_t> around = outline_is_ground ? Outline(window, a, ground) : ground;
  int left = a.right(), top = a.bottom(), right = a.x - 1, bottom = a.y - 1;
  const int skip = outline_is_ground ? 1 : 0;  // the outline itself holds no ink
  for (int y = a.y + skip; y < a.bottom() - skip; ++y) {
    for (int x = a.x + skip; x < a.right() - skip; ++x) {
      if (!IsInk(window.At(x, y), around)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return std::nullopt;
  return Clipped(Grown({left, top, right - left + 1, bottom - top + 1}, kZoneMargin), window);
}

std::vector<TextZone> MainWindowText::Zones(const Picture& window, Point page_origin) const {
  std::vector<TextZone> zones;
  const skin::WindowFrame frame(metrics_, window.width, window.height);
  const skin::Rect client = frame.Client();

  // The caption, between the icon and the buttons, on the bar's stretched middle. The caption
  // starts at the clip's left edge, so the clip's outline is no ground here.
  const skin::WindowButtons buttons{kForm1Properties.HasMinimizeButton,
                                    kForm1Properties.HasMaximizeButton, true};
  const skin::Rect bar = frame.TitleBar();
  skin::Rect clip = skin::TitleBarLayout(metrics_, buttons, true, bar.width).CaptionClip();
  clip.x += bar.x;
  clip.y += bar.y;
  if (auto box = InkBox(window, clip, title_bar_colors_, false)) zones.push_back({"caption", *box});

  // The tab captions, in the row above the tab bar. Each tab's face is a run of columns whose
  // first row unlike the ground above the tabs is the same: the rounded corners and the gaps
  // between tabs break the runs. On a face the stretched image is alike along each row, so
  // ink is what differs from its row's most frequent colour.
  const int strip_bottom = page_origin.y - 1 - skin::kTabBarDepth;
  const skin::Rect strip = Clipped({client.x, client.y, client.width, strip_bottom - client.y},
                                   window);
  std::vector<int> face_top(window.width, -1);
  for (int x = strip.x; x < strip.right(); ++x) {
    for (int y = strip.y + 1; y < strip.bottom() - kSmallestFace; ++y) {
      if (ChannelDistance(window.At(x, y), window.At(x, strip.y)) > kFaceEdge) {
        face_top[x] = y;
        break;
      }
    }
  }
  int tab = 0;
  for (int x = strip.x; x < strip.right();) {
    const int left = x, top = face_top[x];
    while (x < strip.right() && face_top[x] == top) ++x;
    if (top < 0 || x - left < kSmallestFace) continue;
    const skin::Rect face{left + 1, top + 1, x - left - 2, strip.bottom() - top - 1};
    int ink_left = face.right(), ink_top = face.bottom(), ink_right = -1, ink_bottom = -1;
    for (int y = face.y; y < face.bottom(); ++y) {
      std::map<uint32_t, int> counts;
      for (int column = face.x; column < face.right(); ++column) ++counts[window.At(column, y)];
      const uint32_t ground =
          std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
          })->first;
      for (int column = face.x; column < face.right(); ++column) {
        if (ChannelDistance(window.At(column, y), ground) <= kInkDistance) continue;
        ink_left = std::min(ink_left, column);
        ink_right = std::max(ink_right, column);
        ink_top = std::min(ink_top, y);
        ink_bottom = std::max(ink_bottom, y);
      }
    }
    if (ink_right < 0) continue;
    zones.push_back({"tab " + std::to_string(++tab),
                     Clipped(Grown({ink_left, ink_top, ink_right - ink_left + 1,
                                    ink_bottom - ink_top + 1},
                                   kZoneMargin),
                             window)});
  }

  // The about page's elements where the table puts them: each place is its parent's place
  // plus its own; a text may run to its parent's right edge (its stored width is the caption's
  // at design time, not the one shown).
  struct Place {
    int x, y, right;
  };
  std::vector<std::pair<std::string_view, Place>> places{
      {kPageTable.back().page, {page_origin.x, page_origin.y, client.right() - 1}}};
  auto place_of = [&places](std::string_view name) {
    for (const auto& [n, p] : places) {
      if (n == name) return p;
    }
    throw std::logic_error("the about table names an unknown parent " + std::string(name));
  };
  for (const AboutElement& element : kAboutPageTable) {
    const Place parent = place_of(element.parent);
    const int x = parent.x + element.left, y = parent.y + element.top;
    places.push_back({element.name, {x, y, x + element.width}});
    skin::Rect area;
    if (element.kind == AboutElementClass::GroupBox) {
      // The caption stands on the box's top line.
      area = {x, y - 3, element.width, 20};
    } else {
      area = {x - 4, y - 4, parent.right - (x - 4), element.height + 8};
    }
    if (auto box = InkBox(window, area, {control_border_}, true)) {
      zones.push_back({std::string(element.name), *box});
    }
  }
  return zones;
}

}  // namespace verbolo::picture
