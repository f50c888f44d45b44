/*
 * Brings colours from the X screen, skin images and GDK into one Pixel form with 8 bits a channel,
 * so that tests can compare them exactly or by Distance. ScreenOrigin gives the root coordinates
 * from which a ScreenArea grabs its rectangle, and At then reads that fixed copy. PumpUntilPixel
 * asks for the pixel anew on each check instead.
 */
#include "tests/gui/skin_screen.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "tests/support/gui_session.h"

bool operator==(const Pixel& a, const Pixel& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", p.red, p.green, p.blue);
  return out << text;
}

int Distance(const Pixel& a, const Pixel& b) {
  return std::max(
      {std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

Pixel FromRgba(const Gdk::RGBA& color) {
  // GDK gives 16 bits a channel; the shift keeps the high byte, so 0xF1F1 becomes 0xF1.
  return {color.get_red_u() >> 8, color.get_green_u() >> 8, color.get_blue_u() >> 8};
}

Pixel FromHex(std::uint32_t rrggbb) {
  return {static_cast<int>((rrggbb >> 16) & 0xFF), static_cast<int>((rrggbb >> 8) & 0xFF),
          static_cast<int>(rrggbb & 0xFF)};
}

std::optional<Pixel> ImagePixel(const verbolo::SkinImage& image, int x, int y) {
  const std::uint32_t argb = image.Pixel(x, y);
  // Only alpha 0 counts as see-through: 0x80FF0000 comes back as full red, not blended.
  if ((argb >> 24) == 0) return std::nullopt;
  return FromHex(argb & 0xFFFFFF);
}

std::pair<int, int> ScreenOrigin(Gtk::Widget& widget) {
  Gtk::Widget* top = widget.get_toplevel();
  int x = 0, y = 0;
  widget.translate_coordinates(*top, 0, 0, x, y);
  int origin_x = 0, origin_y = 0;
  top->get_window()->get_origin(origin_x, origin_y);
  return {origin_x + x, origin_y + y};
}

ScreenArea::ScreenArea(X11Client& x11, int x, int y, int width, int height)
    : image_(XGetImage(x11.Raw(), x11.Root(), x, y, width, height, AllPlanes, ZPixmap)),
      width_(width),
      height_(height) {
  // A throw here skips the destructor, so XDestroyImage never gets a null image.
  if (!image_) throw std::runtime_error("Cannot read the screen");
}

ScreenArea::~ScreenArea() { XDestroyImage(image_); }

Pixel ScreenArea::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("A point outside the grabbed rectangle");
  }
  // The shifts below rely on a visual that packs pixels as 0xRRGGBB.
  const unsigned long value = XGetPixel(image_, x, y);
  return {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
          static_cast<int>(value & 0xFF)};
}

bool PumpUntilPixel(X11Client& x11, int x, int y, const Pixel& expected, int tolerance,
                    int timeout_ms) {
  return PumpUntil([&] { return Distance(x11.PixelAt(x, y), expected) <= tolerance; }, timeout_ms);
}
