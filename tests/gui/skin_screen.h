// What the skin tests read off the screen: a rectangle of pixels grabbed once through X, the
// skin's image pixels in the same form, and where a widget of the program lies on the screen.
#pragma once

#include <gtkmm.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/common/skin/skin_data.h"
// Xlib comes last: its macros clash with names in the headers above.
#include "tests/support/x11_client.h"

bool operator==(const Pixel& a, const Pixel& b);
std::ostream& operator<<(std::ostream& out, const Pixel& p);
// The largest difference over the three channels.
int Distance(const Pixel& a, const Pixel& b);
Pixel FromRgba(const Gdk::RGBA& color);
Pixel FromHex(std::uint32_t rrggbb);

// A pixel of a skin image; nothing where the image leaves it see-through.
std::optional<Pixel> ImagePixel(const verbolo::SkinImage& image, int x, int y);

// The top-left corner of a widget (or of a window's outer rectangle) on the screen.
std::pair<int, int> ScreenOrigin(Gtk::Widget& widget);

// A rectangle of the screen as it is now, read in one request.
class ScreenArea {
 public:
  ScreenArea(X11Client& x11, int x, int y, int width, int height);
  ~ScreenArea();
  ScreenArea(const ScreenArea&) = delete;
  ScreenArea& operator=(const ScreenArea&) = delete;
  // In coordinates relative to the rectangle's top-left corner.
  Pixel At(int x, int y) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  XImage* image_;
  int width_, height_;
};

// Runs the loop until the screen pixel at (x, y) is within tolerance of expected (bounded).
bool PumpUntilPixel(X11Client& x11, int x, int y, const Pixel& expected, int tolerance,
                    int timeout_ms);
