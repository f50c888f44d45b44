// The generated icon file, read back with the tests' own reader: directory, image layout, masks,
// alpha, the artwork's main features and how close the palette images stay to the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "tests/unit/ico_reader.h"
#include "tools/icon/icon_bitmap.h"
#include "tools/icon/icon_images.h"

namespace {

// Reads the icon file once for the whole suite and checks it against the format table kIconImages
// and against its own 32-bit images. Set-up goes from bytes to directory to decoded images and
// keeps all three in static members, which the tests only read. Decoded images are matched to
// table rows by index, so the checks depend on the file keeping the table's order. The 32-bit
// image of the same size is the reference for masks and for palette colours.
class IconFileTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    bytes_ = ReadBinaryFile(VERBOLO_ICON_FILE);
    file_ = ReadIcoFile(bytes_);
    // Appending in directory order makes images_[i] the decoded form of file_.entries[i].
    for (const auto& image : file_.images) images_.push_back(ReadIconImage(image));
  }
  // The 32-bit image of the given size: the reference picture the others are compared with.
  static const IconImage& TrueColour(int size) {
    // The search goes through the format table, not the decoded headers, so the index found is
    // right only while file and table have the same order.
    for (std::size_t i = 0; i < kIconImages.size(); ++i) {
      if (kIconImages[i].size == size && kIconImages[i].bits_per_pixel == 32) return images_[i];
    }
    throw std::logic_error("no 32-bit image of that size");
  }
  static inline std::vector<std::uint8_t> bytes_;
  static inline IcoFile file_;
  static inline std::vector<IconImage> images_;
};

// The weights add up to 1000, so the result stays within 0 to 255: white gives 255, pure blue 29.
int Luma(const Rgba& p) { return (299 * p.r + 587 * p.g + 114 * p.b) / 1000; }

TEST_F(IconFileTest, DirectoryListsTheNineImagesBackToBack) {
  EXPECT_EQ(bytes_.size(), kIconFileBytes);
  EXPECT_EQ(file_.reserved, 0);
  EXPECT_EQ(file_.type, 1);
  // A different count ends the test here, because the loop below indexes the entries by table row.
  ASSERT_EQ(file_.count, 9);
  std::size_t offset = kIconFirstImageOffset;
  for (std::size_t i = 0; i < kIconImages.size(); ++i) {
    const IconImageFormat& format = kIconImages[i];
    const IcoDirEntry& entry = file_.entries[i];
    SCOPED_TRACE("image " + std::to_string(format.id));
    EXPECT_EQ(entry.width, format.size);
    EXPECT_EQ(entry.height, format.size);
    EXPECT_EQ(entry.colour_count, format.colour_count);
    EXPECT_EQ(entry.reserved, 0);
    EXPECT_EQ(entry.planes, 1);
    EXPECT_EQ(entry.bits_per_pixel, format.bits_per_pixel);
    EXPECT_EQ(entry.bytes, format.bytes);
    EXPECT_EQ(entry.offset, offset);
    // The stored size moves the expected offset on, so a gap or an overlap between images shows up
    // at the entry that follows it.
    offset += entry.bytes;
  }
  EXPECT_EQ(offset, bytes_.size()) << "the last image must end the file";
}

TEST_F(IconFileTest, EachImageIsAnUncompressedIconBitmapWithPaletteAndMask) {
  for (std::size_t i = 0; i < kIconImages.size(); ++i) {
    const IconImageFormat& format = kIconImages[i];
    const BitmapHeader& h = images_[i].header;
    SCOPED_TRACE("image " + std::to_string(format.id));
    EXPECT_EQ(h.header_size, 40u);
    EXPECT_EQ(h.width, format.size);
    EXPECT_EQ(h.height, 2 * format.size);
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.bits_per_pixel, format.bits_per_pixel);
    EXPECT_EQ(h.compression, 0u);
    // The size field counts colour bits and mask, but neither header nor palette.
    EXPECT_EQ(h.image_size, ColourBitsBytes(format) + MaskBytes(format));
    EXPECT_EQ(images_[i].palette.size(), static_cast<std::size_t>(format.palette_entries));
    // Reading header, palette, colour bits and a full mask uses up the image exactly.
    EXPECT_EQ(images_[i].bytes_read, format.bytes);
  }
}

TEST_F(IconFileTest, MasksAgreeAcrossDepthsAndWithTheAlpha) {
  for (std::size_t i = 0; i < kIconImages.size(); ++i) {
    const IconImageFormat& format = kIconImages[i];
    const IconImage& image = images_[i];
    const IconImage& reference = TrueColour(format.size);
    SCOPED_TRACE("image " + std::to_string(format.id));
    std::size_t transparent = 0;
    for (std::size_t p = 0; p < image.transparent.size(); ++p) {
      transparent += image.transparent[p];
      // A 32-bit image is its own reference here, so its mask is compared with its own alpha; a
      // palette image is compared with the alpha of another image.
      EXPECT_EQ(image.transparent[p], reference.picture.pixels[p].a < kMaskAlphaThreshold)
          << "pixel " << p;
      if (format.bits_per_pixel <= 8 && image.transparent[p]) {
        // The screen is XORed with the colour bits where the mask lets it through.
        EXPECT_EQ(image.picture.pixels[p].rgb(), (Rgb{0, 0, 0})) << "pixel " << p;
      }
    }
    // The mask must hide something, but less than half of the image: 1 to 511 pixels at 32 by 32.
    EXPECT_GT(transparent, 0u);
    EXPECT_LT(transparent, image.transparent.size() / 2);
  }
}

TEST_F(IconFileTest, TrueColourImagesHaveGradedAlpha) {
  for (int size : kIconSizes) {
    SCOPED_TRACE(std::to_string(size) + " px");
    std::set<int> alphas;
    for (const Rgba& p : TrueColour(size).picture.pixels) alphas.insert(p.a);
    // With 0 and 255 both required below, a third value must be a partial alpha.
    EXPECT_GT(alphas.size(), 2u);
    EXPECT_TRUE(alphas.contains(0));
    EXPECT_TRUE(alphas.contains(255));
  }
}

// A light-to-dark blue tile, white letters across its middle, a translucent grey shadow below.
TEST_F(IconFileTest, ArtworkShowsTileMarkAndShadow) {
  for (int size : kIconSizes) {
    SCOPED_TRACE(std::to_string(size) + " px");
    const Picture& picture = TrueColour(size).picture;
    // Places are given as fractions so that one check fits each size: at 32 pixels, (0.2, 0.12) is
    // column 6, row 3.
    auto at = [&](double fx, double fy) {
      return picture.at(static_cast<int>(fx * size), static_cast<int>(fy * size));
    };
    Rgba top_left = at(0.2, 0.12), bottom_right = at(0.78, 0.7);
    for (Rgba p : {top_left, bottom_right}) {
      EXPECT_EQ(p.a, 255);
      EXPECT_GT(p.b, p.r + 60) << "tile is blue";
    }
    EXPECT_GT(Luma(top_left), Luma(bottom_right) + 30) << "lighter at the top left";

    int white = 0;
    for (int x = 0; x < size; ++x) {
      // This is row 13 at 32 pixels and row 19 at 48, as the division rounds down.
      const Rgba& p = picture.at(x, size * 13 / 32);
      white += p.a == 255 && p.r > 230 && p.g > 230 && p.b > 230;
    }
    EXPECT_GE(white, size / 8) << "white letters across the middle";

    bool grey_shadow = false;
    // Only the bottom eighth and the middle half of the width are searched, at 32 pixels rows 28
    // to 31 and columns 8 to 23. One fitting pixel is enough.
    for (int y = size * 7 / 8; y < size; ++y) {
      for (int x = size / 4; x < size * 3 / 4; ++x) {
        const Rgba& p = picture.at(x, y);
        grey_shadow |= p.a > 0 && p.a < 255 && std::abs(p.r - p.g) < 16 && std::abs(p.g - p.b) < 16;
      }
    }
    EXPECT_TRUE(grey_shadow) << "translucent grey below the tile";
  }
}

TEST_F(IconFileTest, PaletteImagesStayCloseToTheTrueColourPicture) {
  struct Bound {
    double mean_error;  // per channel, over the opaque pixels
    int max_error;
    std::size_t min_colours_used;
  };
  // The key is the depth in bits. A further palette depth needs its own row, or the lookup with
  // at() below throws.
  const std::map<int, Bound> bounds{{4, {6.0, 48, 12}}, {8, {1.0, 8, 64}}};
  for (std::size_t i = 0; i < kIconImages.size(); ++i) {
    const IconImageFormat& format = kIconImages[i];
    if (format.bits_per_pixel > 8) continue;
    SCOPED_TRACE("image " + std::to_string(format.id));
    const Bound& bound = bounds.at(format.bits_per_pixel);
    const IconImage& image = images_[i];
    const Picture& reference = TrueColour(format.size).picture;
    double total = 0;
    int worst = 0, samples = 0;
    std::set<std::tuple<int, int, int>> used;
    for (std::size_t p = 0; p < image.transparent.size(); ++p) {
      // Transparent pixels are black in palette images whatever the reference holds, so counting
      // them would distort the error.
      if (image.transparent[p]) continue;
      const Rgba& got = image.picture.pixels[p];
      const Rgba& want = reference.pixels[p];
      for (int d : {got.r - want.r, got.g - want.g, got.b - want.b}) {
        total += std::abs(d);
        worst = std::max(worst, std::abs(d));
        // Each opaque pixel adds three samples, one per channel, which makes the mean a
        // per-channel error.
        ++samples;
      }
      used.insert({got.r, got.g, got.b});
    }
    EXPECT_LE(total / samples, bound.mean_error);
    EXPECT_LE(worst, bound.max_error);
    // The floor is capped at the number of colours the depth can express. Neither present bound
    // reaches its cap: 12 against 16 at 4 bits, 64 against 256 at 8.
    EXPECT_GE(used.size(), std::min(bound.min_colours_used, static_cast<std::size_t>(1)
                                                                << format.bits_per_pixel));
  }
}

}  // namespace
