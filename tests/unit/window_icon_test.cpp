// The window's icon list from the built-in bundle: one image per size, smallest first, each the
// same pixels as the icon file's 32-bit image of that size; a missing folder is reported.
#include "platform/gtk/window_icon.h"

#include <gdkmm/wrap_init.h>
#include <giomm/init.h>
#include <gtest/gtest.h>

#include "tests/unit/ico_reader.h"
#include "tools/icon/icon_images.h"

namespace {

class WindowIconTest : public testing::Test {
 protected:
  // What Gtk::Main does for the program: no display is needed to decode images.
  static void SetUpTestSuite() {
    Gio::init();
    Gdk::wrap_init();
  }
};

TEST_F(WindowIconTest, OneIconPerSizeWithTheTrueColourPixels) {
  IcoFile file = ReadIcoFile(ReadBinaryFile(VERBOLO_ICON_FILE));
  std::vector<Glib::RefPtr<Gdk::Pixbuf>> icons = verbolo::gtk::WindowIcons();
  ASSERT_EQ(icons.size(), kIconSizes.size());
  for (std::size_t i = 0; i < kIconSizes.size(); ++i) {
    const int size = kIconSizes[i];
    SCOPED_TRACE(std::to_string(size) + " px");
    const Glib::RefPtr<Gdk::Pixbuf>& icon = icons[i];
    ASSERT_EQ(icon->get_width(), size);
    ASSERT_EQ(icon->get_height(), size);
    ASSERT_TRUE(icon->get_has_alpha());
    ASSERT_EQ(icon->get_n_channels(), 4);

    std::size_t entry = 0;
    while (!(kIconImages[entry].size == size && kIconImages[entry].bits_per_pixel == 32)) ++entry;
    const Picture reference = ReadIconImage(file.images[entry]).picture;
    const guint8* pixels = icon->get_pixels();
    int differing = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const guint8* p = pixels + y * icon->get_rowstride() + 4 * x;
        differing += Rgba{p[0], p[1], p[2], p[3]} != reference.at(x, y);
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(WindowIconTest, MissingFolderIsReportedByName) {
  const std::string folder = "/com/verbolo/Verbolo/no-such-icons/";
  try {
    verbolo::gtk::LoadWindowIcons(folder);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(folder), std::string::npos) << e.what();
  }
}

}  // namespace
