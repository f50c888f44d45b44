// The focus mark of the skinned tab row under real XTest input, read back off the screen: the
// tab in front shows it once the keyboard has brought the focus to the row, it follows the page
// that Ctrl+Tab, Ctrl+Shift+Tab and the arrow keys bring to the front, it goes when the focus
// leaves the row, and a mouse click alone shows none.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/gui/skin_screen.h"
#include "tests/support/gui_session.h"
#include "tests/support/test_environment.h"
#include "ui/main_window/page_table.h"
// Xlib comes last: its macros clash with names in the headers above.
#include <gdk/gdkx.h>

namespace {

constexpr Pixel kFormBackground{0xF1, 0xF1, 0xF1};
// How far apart a mark's pixel and the tab image's must be for a person to see the mark.
constexpr int kVisible = 48;
// The last tab, where Ctrl+Tab wraps around, and the two before it, whose first has a pane.
constexpr int kLast = static_cast<int>(verbolo::kPageTable.size()) - 1;
constexpr int kBeforeLast = kLast - 1;
constexpr int kTwoBeforeLast = kLast - 2;

// A tab's pixels as they are on the screen.
struct TabPixels {
  int width = 0, height = 0;
  std::vector<Pixel> pixels;
  const Pixel& At(int x, int y) const { return pixels[y * width + x]; }
};

class SkinTabFocusTest : public testing::Test {
 protected:
  void SetUp() override {
    StartApplication();
    form_ = std::make_unique<MainWindowUnderTest>();
    form_->Show();
    window().present();
    ASSERT_TRUE(PumpUntil([&] { return window().is_active(); }, 3000));
    const verbolo::SkinImage& image = TabImage();
    // The probes compare the tab's middle with one column of the image: the image's middle
    // must be the same in every column for that.
    for (const verbolo::SkinImage& cell : {image.Cell(1), image.Cell(2)}) {
      for (int y = 0; y < cell.height; ++y) {
        for (int x = verbolo::gtk::SkinTab::kEndsKept;
             x < cell.width - verbolo::gtk::SkinTab::kEndsKept; ++x) {
          ASSERT_EQ(cell.Pixel(x, y), cell.Pixel(cell.width / 2, y)) << x << "," << y;
        }
      }
    }
    // Drawn once the tab in front shows its image.
    ASSERT_TRUE(PumpUntil([&] { return LooksPlain(1); }, 5000));
  }
  void TearDown() override { form_.reset(); }

  TForm1* form() { return &**form_; }
  Gtk::Window& window() { return form_->Window(); }
  Gtk::Notebook& tabs() { return form_->Tabs(); }
  verbolo::gtk::SkinTab& Tab(int index) {
    return dynamic_cast<verbolo::gtk::SkinTab&>(*tabs().get_tab_label(*tabs().get_nth_page(index)));
  }
  const verbolo::SkinImage& TabImage() {
    return form()->suiSkinEngine1->GetPeer().Look().Data().Image("TabControlTabImage");
  }
  bool Focused() {
    return window().is_active() && tabs().has_focus() && window().get_focus_visible();
  }

  // The tab's pixel as the skin draws it without a mark: the kept ends of its cell as they
  // are, the middle stretched; see-through pixels show the control's ground.
  Pixel Unmarked(const verbolo::SkinImage& cell, int width, int x, int y) {
    int source = cell.width / 2;
    if (x < verbolo::gtk::SkinTab::kEndsKept) source = x;
    if (x >= width - verbolo::gtk::SkinTab::kEndsKept) source = cell.width - (width - x);
    const auto pixel = ImagePixel(cell, source, y);
    return pixel ? *pixel : kFormBackground;
  }

  TabPixels Grab(int index) {
    verbolo::gtk::SkinTab& tab = Tab(index);
    EXPECT_TRUE(tab.get_mapped()) << "tab " << index + 1 << " is in view";
    TabPixels grabbed;
    grabbed.width = tab.get_allocated_width();
    grabbed.height = tab.get_allocated_height();
    const auto [x, y] = ScreenOrigin(tab);
    const ScreenArea screen(x11, x, y, grabbed.width, grabbed.height);
    for (int py = 0; py < grabbed.height; ++py) {
      for (int px = 0; px < grabbed.width; ++px) grabbed.pixels.push_back(screen.At(px, py));
    }
    return grabbed;
  }

  // The tab shows the skin's image without a mark: its ends exactly as the image's kept ends,
  // its middle as the image's middle wherever the caption leaves the image to be seen.
  bool LooksPlain(int index) {
    const TabPixels tab = Grab(index);
    const verbolo::SkinImage cell = TabImage().Cell(index == tabs().get_current_page() ? 1 : 2);
    if (tab.height != cell.height) return false;
    // The caption's box, centred, with a pixel to spare for the glyphs' bearings.
    Pango::Rectangle ink, logical;
    Tab(index).get_layout()->get_pixel_extents(ink, logical);
    const int caption_width = std::max(ink.get_width(), logical.get_width()) + 2;
    const int caption_left = (tab.width - caption_width) / 2;
    for (int y = 0; y < tab.height; ++y) {
      for (int x = 0; x < tab.width; ++x) {
        const bool end = x < verbolo::gtk::SkinTab::kEndsKept ||
                         x >= tab.width - verbolo::gtk::SkinTab::kEndsKept;
        const bool caption = x >= caption_left && x < caption_left + caption_width;
        if ((end || !caption) && !(tab.At(x, y) == Unmarked(cell, tab.width, x, y))) {
          return false;
        }
      }
    }
    return true;
  }

  // The tab differs from its unmarked look by a dotted rectangle inside it, and by nothing
  // else: every pixel that changed visibly lies on the rectangle's sides, each side shows
  // over a quarter of its length, and the tab's outermost two pixels are untouched.
  testing::AssertionResult LooksMarked(int index, const TabPixels& unmarked) {
    const TabPixels tab = Grab(index);
    if (tab.width != unmarked.width || tab.height != unmarked.height) {
      return testing::AssertionFailure() << "tab " << index + 1 << " changed its size";
    }
    int left = tab.width, right = -1, top = tab.height, bottom = -1;
    auto changed = [&](int x, int y) {
      return Distance(tab.At(x, y), unmarked.At(x, y)) >= kVisible;
    };
    for (int y = 0; y < tab.height; ++y) {
      for (int x = 0; x < tab.width; ++x) {
        if (!changed(x, y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (right < 0) return testing::AssertionFailure() << "tab " << index + 1 << " shows no mark";
    auto failure = [&] {
      return testing::AssertionFailure()
             << "tab " << index + 1 << " (" << tab.width << "x" << tab.height << ") changed from "
             << left << "," << top << " to " << right << "," << bottom;
    };
    if (left < 2 || top < 2 || right >= tab.width - 2 || bottom >= tab.height - 2 ||
        right - left < tab.width / 2 || bottom - top < tab.height / 2) {
      return failure() << ": not a rectangle inside the tab";
    }
    int sides[4] = {0, 0, 0, 0};  // left, right, top, bottom
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        if (!changed(x, y)) continue;
        const bool on_side = x == left || x == right || y == top || y == bottom;
        if (!on_side) return failure() << ": " << x << "," << y << " changed inside the mark";
        sides[0] += x == left;
        sides[1] += x == right;
        sides[2] += y == top;
        sides[3] += y == bottom;
      }
    }
    const int height = bottom - top + 1, width = right - left + 1;
    if (sides[0] * 4 < height || sides[1] * 4 < height || sides[2] * 4 < width ||
        sides[3] * 4 < width) {
      return failure() << ": sides seen " << sides[0] << ", " << sides[1] << ", " << sides[2]
                       << ", " << sides[3];
    }
    return testing::AssertionSuccess();
  }

  // Clicks the middle of a tab with the mouse.
  void Click(int index) {
    verbolo::gtk::SkinTab& tab = Tab(index);
    const auto [x, y] = ScreenOrigin(tab);
    x11.Click(1, x + tab.get_allocated_width() / 2, y + tab.get_allocated_height() / 2);
  }
  bool InFront(int index) {
    return PumpUntil([&] { return tabs().get_current_page() == index; }, 3000);
  }

  X11Client x11{TestEnvironment::Get().Display()};
  std::unique_ptr<MainWindowUnderTest> form_;
};

TEST_F(SkinTabFocusTest, AMouseClickOnATabShowsNoMark) {
  for (int index : {3, kLast, 0}) {
    Click(index);
    ASSERT_TRUE(InFront(index));
    ASSERT_TRUE(PumpUntil([&] { return tabs().has_focus(); }, 3000))
        << "the click gives the tab row the focus";
    PumpFor(200);
    EXPECT_FALSE(window().get_focus_visible()) << "no key has been pressed";
    EXPECT_TRUE(LooksPlain(index)) << "tab " << index + 1;
    EXPECT_TRUE(LooksPlain(1));
  }
}

TEST_F(SkinTabFocusTest, KeyboardFocusMarksTheTabInFrontAndTheMarkFollowsThePage) {
  // Each tab the keys will bring to the front, as it looks in front without the keyboard.
  std::map<int, TabPixels> unmarked;
  for (int index : {0, kTwoBeforeLast, kBeforeLast, kLast}) {
    Click(index);
    ASSERT_TRUE(InFront(index));
    ASSERT_TRUE(PumpUntil([&] { return LooksPlain(index); }, 3000)) << "tab " << index + 1;
    unmarked[index] = Grab(index);
  }
  // The last page is in front and the row has the focus from the click.
  ASSERT_TRUE(tabs().has_focus());
  ASSERT_FALSE(window().get_focus_visible());
  // Any key shows the focus in the window, a modifier alone included.
  x11.Key("shift");
  ASSERT_TRUE(PumpUntil([&] { return Focused(); }, 3000));
  EXPECT_TRUE(PumpUntil([&] { return LooksMarked(kLast, unmarked[kLast]); }, 3000))
      << LooksMarked(kLast, unmarked[kLast]).message();

  struct Step {
    const char* keys;
    int from, to;
  };
  for (const Step& step :
       {Step{"ctrl+Tab", kLast, 0}, Step{"ctrl+shift+Tab", 0, kLast},
        Step{"Left", kLast, kBeforeLast}, Step{"ctrl+shift+Tab", kBeforeLast, kTwoBeforeLast},
        Step{"Right", kTwoBeforeLast, kBeforeLast}}) {
    SCOPED_TRACE(step.keys);
    x11.Key(step.keys);
    ASSERT_TRUE(InFront(step.to));
    EXPECT_TRUE(PumpUntil([&] { return LooksMarked(step.to, unmarked[step.to]); }, 3000))
        << LooksMarked(step.to, unmarked[step.to]).message();
    EXPECT_TRUE(PumpUntil([&] { return LooksPlain(step.from); }, 3000))
        << "tab " << step.from + 1 << " loses the mark";
    EXPECT_TRUE(LooksPlain(1));
  }

  // Tab takes the focus from the row into the pane of the page in front: the row shows no mark
  // then.
  ASSERT_FALSE(verbolo::kPageTable[kBeforeLast].pane.empty())
      << "this walk needs a pane on the page before the last (the about page)";
  x11.Key("Tab");
  Gtk::Widget& pane = verbolo::gtk::WidgetOf(form()->Pane(verbolo::kPageTable[kBeforeLast].pane));
  ASSERT_TRUE(PumpUntil(
      [&] {
        Gtk::Widget* focus = window().get_focus();
        return focus && (focus == &pane || focus->is_ancestor(pane));
      },
      3000));
  EXPECT_TRUE(
      PumpUntil([&] { return Grab(kBeforeLast).pixels == unmarked[kBeforeLast].pixels; }, 3000))
      << "the tab looks as it did before the keyboard was used";

  // With no control focused, Tab brings the focus to the row, and the mark with it.
  window().unset_focus();
  ASSERT_TRUE(
      PumpUntil([&] { return Grab(kBeforeLast).pixels == unmarked[kBeforeLast].pixels; }, 3000));
  x11.Key("Tab");
  ASSERT_TRUE(PumpUntil([&] { return Focused(); }, 3000)) << "Tab leads to the row";
  EXPECT_TRUE(PumpUntil([&] { return LooksMarked(kBeforeLast, unmarked[kBeforeLast]); }, 3000))
      << LooksMarked(kBeforeLast, unmarked[kBeforeLast]).message();
}

}  // namespace
