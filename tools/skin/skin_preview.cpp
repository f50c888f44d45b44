// The review sheet: a mock title bar assembled the way the engine assembles it, then every image
// enlarged on a checkerboard that shows its see-through pixels.
#include "tools/skin/skin_preview.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/common/skin/skin_entries.h"

namespace {

// Lays out and paints a PNG sheet from a loaded skin. WriteSkinPreview works in two passes,
// because the sheet's height must be known before its surface exists: the first measures labels
// and assigns positions, the second paints. MockWindowTop fills the space reserved at the top, and
// each image below gets a label, a checkerboard and an enlarged copy. All image painting goes
// through Blit, which takes its source columns in image pixels and its target in sheet pixels.
constexpr int kZoom = 3;
constexpr int kSheetWidth = 1000;
constexpr int kMargin = 16;
constexpr double kLabelHeight = 18;

// The position is the top left corner of the label; the image starts kLabelHeight below it. The
// image is borrowed and must outlive the list.
struct Placed {
  std::string_view name;
  const verbolo::SkinImage* image;
  double x;
  double y;
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Pixel values go into the surface unconverted, so they must already be in cairo's premultiplied
// ARGB layout.
SurfacePtr ImageSurface(const verbolo::SkinImage& image) {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height),
                     &cairo_surface_destroy);
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) row[x] = image.Pixel(x, y);
  }
  // Cairo has to be told of pixels written behind its back, just as it had to be flushed before
  // the writing.
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

// Paints part of an image at (x, y), its source rectangle scaled to w x h.
void Blit(cairo_t* cr, const verbolo::SkinImage& image, double sx, double sw, double x, double y,
          double w, double h) {
  SurfacePtr surface = ImageSurface(image);
  cairo_save(cr);
  // The clip is set in sheet coordinates, before the scaling, and keeps neighbouring cells of the
  // strip from being painted as well.
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / sw, h / image.height);
  // The offset is in image pixels, because the scale already applies: it brings column `sx` to the
  // target's left edge.
  cairo_set_source_surface(cr, surface.get(), -sx, 0);
  // The filter belongs to the current source, so it must follow the call that sets it. Nearest
  // keeps enlarged pixels sharp.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
}

// A cell stretched to width w with `ends` pixels at each end kept, as tabs and buttons are drawn.
void BlitKeepingEnds(cairo_t* cr, const verbolo::SkinImage& image, int cell, double ends, double x,
                     double y, double w, double z) {
  // Cells count from 1 here, so cell 2 of a 20-pixel-wide strip starts at column 20.
  const double sx = (cell - 1) * image.cell_width();
  const double cw = image.cell_width();
  const double h = image.height * z;
  Blit(cr, image, sx, ends, x, y, ends * z, h);
  // The middle takes whatever the ends leave: w = 140, z = 2 and ends = 6 give 12 + 116 + 12. The
  // cell must be wider than both ends together, or there is no middle to scale.
  Blit(cr, image, sx + ends, cw - 2 * ends, x + ends * z, y, w - 2 * ends * z, h);
  Blit(cr, image, sx + cw - ends, ends, x + w - ends * z, y, ends * z, h);
}

// Measures in the context's current font, so SetLabelFont must have run on it. The copy supplies
// the terminating null that a string_view need not have.
double LabelWidth(cairo_t* cr, std::string_view text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, std::string(text).c_str(), &extents);
  return extents.x_advance;
}

// Squares are 6 pixels wide and the clip trims the last ones: a width of 20 draws four columns,
// the fourth cut to 2 pixels.
void Checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int cy = 0; cy * 6 < h; ++cy) {
    for (int cx = 0; cx * 6 < w; ++cx) {
      const double shade = (cx + cy) % 2 ? 0.75 : 0.9;
      cairo_set_source_rgb(cr, shade, shade, shade);
      cairo_rectangle(cr, x + cx * 6, y + cy * 6, 6, 6);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

// Shared by measuring and drawing, so that the widths used for the layout match the text painted.
void SetLabelFont(cairo_t* cr) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
}

// `y` is the text's baseline, not its top.
void Label(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
  SetLabelFont(cr);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// The top of a 400-pixel window with minimize and close, laid out as the engine lays it out, and
// a tab row under it; shown twice as large.
void MockWindowTop(cairo_t* cr, const verbolo::SkinData& skin, double top) {
  // Positions are in window pixels, multiplied by `z` and shifted by `x0` and `top` only when
  // painting.
  const verbolo::SkinImage& left = skin.Image("TitleBarLeftImage");
  const verbolo::SkinImage& client = skin.Image("TitleBarClientImage");
  const verbolo::SkinImage& right = skin.Image("TitleBarRightImage");
  const verbolo::SkinImage& buttons = skin.Image("TitleBarButtonImage");
  const double width = 400;
  const double x0 = kMargin;
  const double z = 2;
  Blit(cr, left, 0, left.width, x0, top, left.width * z, left.height * z);
  // The client piece is stretched over whatever the two end pieces leave of the width.
  Blit(cr, client, 0, client.width, x0 + left.width * z, top,
       (width - left.width - right.width) * z, client.height * z);
  Blit(cr, right, 0, right.width, x0 + (width - right.width) * z, top, right.width * z,
       right.height * z);
  const int button_top = skin.Integer("TitleBarButtonTopInt");
  // The offset is added to the right edge, so a negative one moves the button inwards: -5 would
  // give 400 - 5 - 17 = 378.
  const double close_x = width + skin.Integer("TitleBarButtonRightOffsetInt") - 17;
  const double cell = buttons.cell_width();
  // Blit takes a column rather than a cell number, so 15 counts from zero and means the sixteenth
  // cell. The target is square.
  Blit(cr, buttons, 15 * cell, cell, x0 + close_x * z, top + button_top * z, cell * z, cell * z);
  Blit(cr, buttons, 13 * cell, cell, x0 + (close_x - 19) * z, top + button_top * z, cell * z,
       cell * z);
  // The client area below: border line, ground band and page.
  const verbolo::SkinRgb ground = skin.Color("FormBackgroundColor");
  cairo_set_source_rgb(cr, ground.red / 255.0, ground.green / 255.0, ground.blue / 255.0);
  // The ground band goes down first, since the tabs and the bar are painted over it.
  cairo_rectangle(cr, x0, top + left.height * z, width * z, 40 * z);
  cairo_fill(cr);
  const verbolo::SkinImage& tabs = skin.Image("TabControlTabImage");
  const double tab_top = top + (left.height + 8) * z;
  for (int i = 0; i < 3; ++i) {
    // The middle tab is shown selected. Tabs start at 8, 78 and 148 and are 70 wide, so they
    // touch.
    BlitKeepingEnds(cr, tabs, i == 1 ? 1 : 2, 6, x0 + (8 + i * 70) * z, tab_top, 70 * z, z);
  }
  const verbolo::SkinRgb caption = skin.Color("TitleBarFontColor");
  cairo_set_source_rgb(cr, caption.red / 255.0, caption.green / 255.0, caption.blue / 255.0);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 12 * z);
  // The caption comes after the title bar images, which would otherwise cover it.
  cairo_move_to(cr, x0 + 5 * z, top + 17 * z);
  cairo_show_text(cr, "Verbolo");
  const verbolo::SkinImage& bar = skin.Image("TabControlBarImage");
  // Directly under the tabs, with 8 pixels left at each side: 8 + 384 + 8 = 400.
  Blit(cr, bar, 0, bar.width, x0 + 8 * z, tab_top + tabs.height * z, 384 * z, bar.height * z);
}

}  // namespace

void WriteSkinPreview(const verbolo::SkinData& skin, const std::string& png_path) {
  std::vector<std::string_view> names;
  for (const verbolo::SkinEntry& entry : verbolo::kSkinEntries) {
    if (entry.kind == verbolo::SkinEntryKind::Image) names.push_back(entry.name);
  }
  names.push_back(verbolo::kMenuCheckedImage.name);

  // Rows of enlarged images, each under its name, wrapping at the sheet's width.
  SurfacePtr scratch(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1), &cairo_surface_destroy);
  // Text can be measured only through a context, and the sheet's does not exist yet, so a 1 x 1
  // surface stands in.
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> measure(cairo_create(scratch.get()),
                                                             &cairo_destroy);
  SetLabelFont(measure.get());
  std::vector<Placed> placed;
  double x = kMargin;
  // Leaves room for the mock window: 23 title bar rows and 40 rows below at double size, plus
  // margins, so the images start at 158. A taller title bar needs a larger number here.
  double y = kMargin + (23 + 40) * 2 + kMargin;
  double row_height = 0;
  for (std::string_view name : names) {
    const verbolo::SkinImage& image = skin.Image(name);
    // A long name may be wider than its image, and the wider of the two claims the space.
    const double w = std::max<double>(image.width * kZoom, LabelWidth(measure.get(), name));
    // At x = 700 a width of 300 would end at 1000, past the limit of 984, and so starts a new row.
    if (x + w > kSheetWidth - kMargin) {
      x = kMargin;
      y += row_height + kMargin;
      row_height = 0;
    }
    placed.push_back({name, &image, x, y});
    x += w + kMargin;
    row_height = std::max(row_height, image.height * kZoom + kLabelHeight);
  }
  // `y` advances only on a wrap, so the last row's height is added here.
  const int sheet_height = static_cast<int>(y + row_height + kMargin);

  SurfacePtr sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, sheet_height),
                   &cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> owner(cairo_create(sheet.get()),
                                                           &cairo_destroy);
  cairo_t* cr = owner.get();
  // A new RGB24 surface is black, hence the white fill before anything else.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  MockWindowTop(cr, skin, kMargin);
  for (const Placed& p : placed) {
    const double w = p.image->width * kZoom;
    const double h = p.image->height * kZoom;
    Label(cr, p.x, p.y + 12, std::string(p.name));
    // The checkerboard must come before the image, whose transparent pixels let it show.
    Checkerboard(cr, p.x, p.y + kLabelHeight, w, h);
    Blit(cr, *p.image, 0, p.image->width, p.x, p.y + kLabelHeight, w, h);
  }
  const cairo_status_t status = cairo_surface_write_to_png(sheet.get(), png_path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + png_path + ": " + cairo_status_to_string(status));
  }
}
