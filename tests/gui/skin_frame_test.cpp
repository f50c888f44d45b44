// The skinned main window as it appears on the test's X server, read back pixel by pixel: the
// title bar from its three images with the icon, caption and buttons at their places, the
// border line and band, the rounded top corners, and the skinned tab row, page frame and
// group boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/gui/skin_screen.h"
#include "tests/support/gui_session.h"
#include "tests/support/test_environment.h"
#include "platform/common/skin/caption_colors.h"
// Xlib comes last: its macros clash with names in the headers above.
#include <gdk/gdkx.h>

namespace {

constexpr Pixel kFormBackground{0xF1, 0xF1, 0xF1};
constexpr Pixel kControlBorder{0x68, 0x68, 0x68};
constexpr Pixel kBackdrop{0xFF, 0x00, 0x00};

// A plain red X window under the main window, so that what the rounded corners leave out is
// known.
class Backdrop {
 public:
  Backdrop(X11Client& x11, int x, int y, int width, int height) : x11_(x11) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xFF0000;
    window_ =
        XCreateWindow(x11.Raw(), x11.Root(), x, y, width, height, 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapWindow(x11.Raw(), window_);
    XSync(x11.Raw(), False);
  }
  ~Backdrop() {
    XDestroyWindow(x11_.Raw(), window_);
    XSync(x11_.Raw(), False);
  }

 private:
  X11Client& x11_;
  Window window_;
};

class SkinFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    StartApplication();
    backdrop_ = std::make_unique<Backdrop>(x11, 480, 180, 800, 620);
    form_ = std::make_unique<MainWindowUnderTest>();
    form_->Show();
    window().present();
    ASSERT_TRUE(PumpUntil([&] { return window().is_active(); }, 3000));
    skin_ = form()->suiSkinEngine1->GetPeer().SkinOf(window());
    ASSERT_NE(skin_, nullptr);
    // Drawn once the left end of the title bar shows its image.
    const auto [x, y] = Origin();
    ASSERT_TRUE(PumpUntilPixel(x11, x + 2, y + 12, *ImagePixel(Image("TitleBarLeftImage"), 2, 12),
                               0, 5000));
    PumpFor(100);
  }
  void TearDown() override {
    form_.reset();
    backdrop_.reset();
  }

  TForm1* form() { return &**form_; }
  Gtk::Window& window() { return form_->Window(); }
  const verbolo::SkinImage& Image(const char* name) const {
    return form_->operator->()->suiSkinEngine1->GetPeer().Look().Data().Image(name);
  }
  std::pair<int, int> Origin() { return ScreenOrigin(window()); }
  ScreenArea Grab() {
    const auto [x, y] = Origin();
    return ScreenArea(x11, x, y, window().get_allocated_width(), window().get_allocated_height());
  }
  Pixel BorderColor() const {
    return FromRgba(form_->operator->()->suiSkinEngine1->GetPeer().Look().Colors().form_border);
  }

  X11Client x11{TestEnvironment::Get().Display()};
  std::unique_ptr<Backdrop> backdrop_;
  std::unique_ptr<MainWindowUnderTest> form_;
  verbolo::gtk::SkinnedWindow* skin_ = nullptr;
};

TEST_F(SkinFrameTest, TitleBarIsDrawnFromItsThreeImagesWithTheIconAndTwoButtons) {
  const ScreenArea screen = Grab();
  const int width = screen.Width();
  ASSERT_EQ(width, 751);
  const verbolo::SkinImage& left = Image("TitleBarLeftImage");
  const verbolo::SkinImage& client = Image("TitleBarClientImage");
  const verbolo::SkinImage& right = Image("TitleBarRightImage");
  ASSERT_EQ(skin_->TitleBar().get_allocated_height(), 23);
  ASSERT_EQ(left.height, 23);

  // Rows 0 and 1 lose their outer pixels to the rounded corners.
  for (int y = 2; y < 23; ++y) {
    for (int x = 0; x < left.width; ++x) {
      EXPECT_EQ(screen.At(x, y), *ImagePixel(left, x, y)) << "left end at " << x << "," << y;
    }
    for (int x = 0; x < right.width; ++x) {
      EXPECT_EQ(screen.At(width - right.width + x, y), *ImagePixel(right, x, y))
          << "right end at " << x << "," << y;
    }
  }
  // The middle image is stretched from x 5 to x width-2: each column of the screen shows the
  // image column it falls on, between the caption's end and the buttons.
  const int stretched = width - left.width - right.width;
  for (int x : {600, 620, 640, 660, 680}) {
    const int source = (x - left.width) * client.width / stretched;
    for (int y = 0; y < 23; ++y) {
      EXPECT_EQ(screen.At(x, y), *ImagePixel(client, source, y)) << "middle at " << x << "," << y;
    }
  }

  // The window's own 16-pixel icon at 9,5.
  const verbolo::gtk::SkinTitleBar& bar = skin_->TitleBar();
  EXPECT_TRUE(bar.ShowsIcon());
  EXPECT_EQ(bar.IconRect(), Gdk::Rectangle(9, 5, 16, 16));
  Glib::RefPtr<Gdk::Pixbuf> icon;
  for (const auto& candidate : window().get_icon_list()) {
    if (candidate->get_width() == 16) icon = candidate;
  }
  ASSERT_TRUE(icon) << "the window has a 16-pixel icon";
  const int channels = icon->get_n_channels(), stride = icon->get_rowstride();
  const guint8* pixels = icon->get_pixels();
  int opaque = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const guint8* p = pixels + y * stride + x * channels;
      if (channels == 4 && p[3] != 255) continue;  // blended with the bar
      ++opaque;
      EXPECT_EQ(screen.At(9 + x, 5 + y), (Pixel{p[0], p[1], p[2]})) << "icon at " << x << "," << y;
    }
  }
  EXPECT_GT(opaque, 64) << "the icon has enough solid pixels to compare";

  // Close ends 5 px in, minimise 2 px left of it, both 17x17 at y 5; no maximise.
  const auto close = bar.ButtonRect(verbolo::skin::TitleButton::Close);
  const auto minimize = bar.ButtonRect(verbolo::skin::TitleButton::Minimize);
  ASSERT_TRUE(close && minimize);
  EXPECT_EQ(*close, Gdk::Rectangle(width - 5 - 17, 5, 17, 17));
  EXPECT_EQ(*minimize, Gdk::Rectangle(width - 5 - 17 - 2 - 17, 5, 17, 17));
  EXPECT_FALSE(bar.ButtonRect(verbolo::skin::TitleButton::Maximize));
  EXPECT_FALSE(bar.ButtonRect(verbolo::skin::TitleButton::Restore));
  const verbolo::SkinImage& buttons = Image("TitleBarButtonImage");
  struct Shown {
    const char* name;
    Gdk::Rectangle rect;
    int cell;  // normal state
  };
  for (const Shown& shown : {Shown{"close", *close, 16}, Shown{"minimize", *minimize, 13}}) {
    const verbolo::SkinImage cell = buttons.Cell(shown.cell);
    for (int y = 0; y < 17; ++y) {
      for (int x = 0; x < 17; ++x) {
        EXPECT_EQ(screen.At(shown.rect.get_x() + x, shown.rect.get_y() + y),
                  *ImagePixel(cell, x, y))
            << shown.name << " at " << x << "," << y;
      }
    }
  }
  // Where a maximise button would stand, the bar's middle image shows.
  const int would_be = minimize->get_x() - 2 - 17 + 8;
  EXPECT_EQ(screen.At(would_be, 12),
            *ImagePixel(client, (would_be - left.width) * client.width / stretched, 12));
}

// The leftmost column, from x0 on, where a pixel of the caption strip is within 3 of ink and
// the bar's own image is not; -1 if none.
int FirstInkColumn(const ScreenArea& screen, const verbolo::SkinImage& client, int stretched,
                   int x0, int x1, const Pixel& ink) {
  for (int x = x0; x < x1; ++x) {
    const int source = (x - 5) * client.width / stretched;
    for (int y = 5; y < 21; ++y) {
      const Pixel background = *ImagePixel(client, source, y);
      if (Distance(background, ink) > 3 && Distance(screen.At(x, y), ink) <= 3) return x;
    }
  }
  return -1;
}

verbolo::SkinRgb ToSkinRgb(const Pixel& p) {
  return {static_cast<uint8_t>(p.red), static_cast<uint8_t>(p.green), static_cast<uint8_t>(p.blue)};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

TEST_F(SkinFrameTest, CaptionStartsAfterTheIconWhiteWhileActiveAndPlainlyFadedOtherwise) {
  const verbolo::gtk::SkinLook& look = form()->suiSkinEngine1->GetPeer().Look();
  const Pixel active = FromRgba(look.Colors().title_font);
  const Pixel inactive = FromRgba(look.Colors().inactive_title_font);
  ASSERT_EQ(active, (Pixel{0xFF, 0xFF, 0xFF}));
  const verbolo::SkinImage& client = Image("TitleBarClientImage");
  const int width = window().get_allocated_width();
  const int stretched = width - 7;
  const int buttons_left =
      skin_->TitleBar().ButtonRect(verbolo::skin::TitleButton::Minimize)->get_x();
  EXPECT_EQ(skin_->TitleBar().CaptionLeft(), 27);

  auto first_ink = [&](const Pixel& ink) {
    const ScreenArea screen = Grab();
    return FirstInkColumn(screen, client, stretched, 25, buttons_left, ink);
  };
  // The glyphs' side bearing puts the first ink a pixel or two right of where the text starts.
  const int white = first_ink(active);
  EXPECT_GE(white, 27);
  EXPECT_LE(white, 31);
  // The caption's strip as it shows now, the window active.
  const auto [ox, oy] = Origin();
  const int strip_width = buttons_left - 27;
  const ScreenArea active_strip(x11, ox + 27, oy + 5, strip_width, 16);

  Gtk::Window other;
  other.set_default_size(120, 60);
  other.move(0, 0);
  other.show();
  other.present();
  ASSERT_TRUE(PumpUntil([&] { return other.is_active() && !window().is_active(); }, 5000));
  EXPECT_TRUE(PumpUntil([&] { return first_ink(active) == -1; }, 3000))
      << "no white caption while another window is active";
  const int grey = first_ink(inactive);
  EXPECT_GE(grey, 27) << "the caption is drawn in the inactive caption colour";
  EXPECT_LE(grey, 31);

  // Where the active caption's glyphs cover a pixel fully (pure white), the inactive one's cover
  // it too: there the two states are compared as a person sees them, by their lightness, and
  // the inactive caption against the bar behind it.
  const ScreenArea inactive_strip(x11, ox + 27, oy + 5, strip_width, 16);
  std::vector<double> apart, readable;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < strip_width; ++x) {
      if (!(active_strip.At(x, y) == active)) continue;
      const verbolo::SkinRgb seen = ToSkinRgb(inactive_strip.At(x, y));
      const Pixel bar = *ImagePixel(client, (27 + x - 5) * client.width / stretched, 5 + y);
      apart.push_back(verbolo::ContrastRatio(seen, ToSkinRgb(active)));
      readable.push_back(verbolo::ContrastRatio(seen, ToSkinRgb(bar)));
    }
  }
  ASSERT_GT(apart.size(), 30u) << "the caption has solid pixels to compare";
  EXPECT_GE(Median(apart), verbolo::kCaptionStateContrast)
      << "the inactive caption can be told from the active one at a glance";
  EXPECT_GE(Median(readable), verbolo::kCaptionReadableContrast)
      << "the inactive caption can still be read on the bar";

  other.hide();
  window().present();
  ASSERT_TRUE(PumpUntil([&] { return window().is_active(); }, 5000));
  EXPECT_TRUE(PumpUntil([&] { return first_ink(active) == white; }, 3000))
      << "white again once the window is active again";
}

TEST_F(SkinFrameTest, BorderLineBandAndOutlineWithRoundedTopCornersOnly) {
  for (int pass = 0; pass < 2; ++pass) {
    const ScreenArea screen = Grab();
    const int w = screen.Width(), h = screen.Height();
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const Pixel border = BorderColor();
    for (int y : {23, 100, h / 2, h - 2}) {
      EXPECT_EQ(screen.At(0, y), border) << "left line at y " << y;
      EXPECT_EQ(screen.At(w - 1, y), border) << "right line at y " << y;
      for (int x = 1; x < 4; ++x) {
        EXPECT_EQ(screen.At(x, y), kFormBackground) << "left band at " << x << "," << y;
        EXPECT_EQ(screen.At(w - 1 - x, y), kFormBackground) << "right band at " << x << "," << y;
      }
    }
    for (int x : {0, 5, w / 2, w - 6, w - 1}) {
      EXPECT_EQ(screen.At(x, h - 1), border) << "bottom line at x " << x;
      if (x == 0 || x == w - 1) continue;
      for (int y = h - 4; y < h - 1; ++y) {
        EXPECT_EQ(screen.At(x, y), kFormBackground) << "bottom band at " << x << "," << y;
      }
    }
    // The client area starts 4 px in.
    const Gtk::Allocation client = skin_->ClientArea().get_allocation();
    EXPECT_EQ(client.get_x(), 4);
    EXPECT_EQ(client.get_y(), 23);
    EXPECT_EQ(client.get_width(), w - 8);
    EXPECT_EQ(client.get_height(), h - 27);

    // A circle of diameter 9 leaves out two pixels of the top row and one of the next at each
    // top corner; the backdrop shows there.
    const auto [ox, oy] = Origin();
    struct Corner {
      int x, y;
      bool cut;
    };
    const Corner corners[] = {{0, 0, true},     {1, 0, true},      {2, 0, false},
                              {0, 1, true},     {1, 1, false},     {0, 2, false},
                              {w - 1, 0, true}, {w - 2, 0, true},  {w - 3, 0, false},
                              {w - 1, 1, true}, {w - 2, 1, false}, {w - 1, 2, false}};
    for (const Corner& c : corners) {
      const Pixel seen = x11.PixelAt(ox + c.x, oy + c.y);
      if (c.cut) {
        EXPECT_EQ(seen, kBackdrop) << "corner pixel " << c.x << "," << c.y << " is left out";
      } else {
        EXPECT_NE(seen, kBackdrop) << "pixel " << c.x << "," << c.y << " belongs to the window";
      }
    }
    EXPECT_EQ(x11.PixelAt(ox, oy + h - 1), border) << "bottom-left corner stays square";
    EXPECT_EQ(x11.PixelAt(ox + w - 1, oy + h - 1), border) << "bottom-right corner stays square";

    // The same outline after the window changes size.
    if (pass == 0) {
      window().resize(640, 480);
      ASSERT_TRUE(PumpUntil([&] { return window().get_allocated_width() == 640; }, 5000));
      const auto [x, y] = Origin();
      ASSERT_TRUE(PumpUntilPixel(x11, x + 639, y + 0, kBackdrop, 0, 5000));
      ASSERT_TRUE(PumpUntilPixel(x11, x + 639, y + 300, border, 0, 5000));
      PumpFor(100);
    }
  }
}

TEST_F(SkinFrameTest, TabsPageFrameAndGroupBoxesWearTheControlSkins) {
  Gtk::Notebook& tabs = form_->Tabs();
  const verbolo::SkinImage& tab_image = Image("TabControlTabImage");
  const verbolo::SkinImage selected_cell = tab_image.Cell(1), other_cell = tab_image.Cell(2);
  // The probes look at a tab's kept left end (away from the caption); there the two cells
  // must differ for the probe to tell which was drawn.
  int differing = 0;
  for (int y = 0; y < tab_image.height; ++y) {
    for (int x = 0; x < 6; ++x) {
      const auto a = ImagePixel(selected_cell, x, y), b = ImagePixel(other_cell, x, y);
      differing += a.has_value() != b.has_value() || (a && !(*a == *b));
    }
  }
  ASSERT_GT(differing, 0) << "the two tab cells differ at their ends";

  for (int page : {1, 4}) {
    tabs.set_current_page(page);
    PumpFor(200);
    Gtk::Widget& shown = *tabs.get_nth_page(page);
    const auto [px, py] = ScreenOrigin(shown);
    for (int index = 0; index < 6; ++index) {
      Gtk::Widget& tab = *tabs.get_tab_label(*tabs.get_nth_page(index));
      // The tab has the image's height, whatever the height of the row.
      ASSERT_EQ(tab.get_allocated_height(), tab_image.height);
      const auto [tx, ty] = ScreenOrigin(tab);
      const verbolo::SkinImage& cell = index == page ? selected_cell : other_cell;
      // Standing on the bar image above the page frame, not reaching into it.
      EXPECT_EQ(ty + tab_image.height, py - 1 - 7) << "tab " << index + 1;
      const ScreenArea screen(x11, tx, ty, 6, tab_image.height);
      for (int y = 0; y < tab_image.height; ++y) {
        for (int x = 0; x < 6; ++x) {
          const auto image = ImagePixel(cell, x, y);
          // See-through pixels of the image show the control's ground.
          EXPECT_EQ(screen.At(x, y), image ? *image : kFormBackground)
              << "tab " << index + 1 << " (page " << page + 1 << " in front) at " << x << "," << y;
        }
      }
    }
    // The page area's frame: one line of the control-border colour just outside the page.
    const int pw = shown.get_allocated_width(), ph = shown.get_allocated_height();
    EXPECT_EQ(x11.PixelAt(px - 1, py + ph / 2), kControlBorder) << "left";
    EXPECT_EQ(x11.PixelAt(px + pw, py + ph / 2), kControlBorder) << "right";
    EXPECT_EQ(x11.PixelAt(px + pw / 2, py + ph), kControlBorder) << "bottom";
    EXPECT_EQ(x11.PixelAt(px + pw / 2, py - 1), kControlBorder) << "top";
    // The bar image, 7 px deep, just above the frame's top line.
    const verbolo::SkinImage& bar = Image("TabControlBarImage");
    for (int y = 0; y < 7; ++y) {
      const Pixel expected = *ImagePixel(bar, bar.width / 2, y);
      EXPECT_EQ(x11.PixelAt(px + pw - 40, py - 1 - 7 + y), expected) << "bar row " << y;
    }
  }

  // The group boxes on the about page.
  tabs.set_current_page(form()->TabSheet9->PageIndex());
  PumpFor(300);
  for (verbolo::gtk::GroupBoxWidget* box :
       {&verbolo::gtk::WidgetOf(*form()->GroupBox1), &verbolo::gtk::WidgetOf(*form()->GroupBox2),
        &verbolo::gtk::WidgetOf(*form()->GroupBox3)}) {
    SCOPED_TRACE(box->get_name());
    EXPECT_TRUE(box->HasFrameColors());
    int caption_width = 0, caption_height = 0;
    box->create_pango_layout(box->Caption())->get_pixel_size(caption_width, caption_height);
    const int bw = box->get_allocated_width(), bh = box->get_allocated_height();
    const auto [bx, by] = ScreenOrigin(*box);
    const ScreenArea screen(x11, bx, by, bw, bh);
    // The top edge: the first row of the frame's colour left of the caption.
    int top = -1;
    for (int y = 0; y < caption_height && top < 0; ++y) {
      if (screen.At(3, y) == kControlBorder) top = y;
    }
    ASSERT_GE(top, 0) << "no top edge left of the caption";
    // It runs through the middle of the caption's glyphs.
    int ink_top = caption_height, ink_bottom = -1;
    for (int y = 0; y < caption_height; ++y) {
      for (int x = 8; x < 8 + caption_width; ++x) {
        if (y != top && Distance(screen.At(x, y), kFormBackground) > 60) {
          ink_top = std::min(ink_top, y);
          ink_bottom = std::max(ink_bottom, y);
        }
      }
    }
    ASSERT_GE(ink_bottom, ink_top) << "no caption drawn";
    EXPECT_NEAR(top, (ink_top + ink_bottom) / 2.0, 1.5);
    EXPECT_EQ(screen.At(0, bh / 2), kControlBorder) << "left side";
    EXPECT_EQ(screen.At(bw - 1, bh / 2), kControlBorder) << "right side";
    EXPECT_EQ(screen.At(bw / 2, bh - 1), kControlBorder) << "bottom";
    EXPECT_EQ(screen.At(3, top), kControlBorder) << "top edge left of the caption";
    EXPECT_EQ(screen.At(bw - 3, top), kControlBorder) << "top edge right of the caption";
    EXPECT_EQ(screen.At(3, top - 1), kFormBackground) << "the box's ground above the line";
    // The caption's ink starts at x 8 (a glyph's side bearing may add a pixel), none left of it
    // but the frame line.
    int first_ink = -1;
    for (int x = 1; x < 8 + caption_width && first_ink < 0; ++x) {
      for (int y = 0; y < caption_height; ++y) {
        if (y == top && x < 6) continue;
        if (Distance(screen.At(x, y), kFormBackground) > 60) {
          first_ink = x;
          break;
        }
      }
    }
    EXPECT_GE(first_ink, 8);
    EXPECT_LE(first_ink, 10);
    // The caption interrupts the line.
    EXPECT_NE(screen.At(8 + caption_width / 2, top), kControlBorder);
  }
}

}  // namespace
