// Bitmap files: the exact byte layout written, round trips at every depth, and a clear error for
// every malformed or unsupported file.
#include "platform/common/skin/skin_bmp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/common/skin/skin_data_error.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Bitmaps are encoded to bytes and decoded again, and the malformed files are made by patching
// single header fields of a valid one. The two writers store values low byte first, as the format
// does, and use at() so that a wrong offset throws instead of writing past the end. Pixels are
// held top row first, as palette indices up to 8 bits and as 0xRRGGBB at 24, while the file
// normally stores the bottom row first. Both directions must refuse inconsistent input with the
// same error type.
void PutU32(Bytes& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}
void PutU16(Bytes& bytes, size_t offset, uint16_t value) {
  bytes.at(offset) = static_cast<uint8_t>(value);
  bytes.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

// Header fields by offset in the file.
constexpr size_t kFileSize = 2, kPixelOffset = 10, kInfoSize = 14, kWidth = 18, kHeight = 22,
                 kPlanes = 26, kDepth = 28, kCompression = 30, kImageSize = 34, kColoursUsed = 46,
                 kPalette = 54;

// Makes a bitmap whose neighbouring pixels differ, so that swapped rows, columns or channels show
// up in a round trip. At 24 bits, x goes into red and y into green and blue; the channels stay
// apart up to 25 columns and 24 rows, beyond which red or green would overflow.
verbolo::SkinBitmap Gradient(int width, int height, int bpp) {
  verbolo::SkinBitmap bitmap{width, height, bpp, {}, {}};
  // At most 7 colours, so that at 4 and 8 bits the palette is shorter than the depth allows and
  // its stored length gets tested. One bit gives 2 colours, and 24 bits none.
  const int colours = bpp <= 8 ? std::min(1 << bpp, 7) : 0;
  for (int i = 0; i < colours; ++i) bitmap.palette.push_back(0x010203u * (i + 1) * 9);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bitmap.pixels.push_back(bpp <= 8 ? (x + 2 * y) % colours
                                       : static_cast<uint32_t>(x * 0x0A0000 + y * 0x000B01));
    }
  }
  return bitmap;
}

// Two pixels take 6 bytes, padded to 8, so the file has 54 + 16 = 70 bytes. The lower row,
// starting with 0x778899, comes first as 99 88 77.
TEST(SkinBmp, WritesBottomUpRowsInBlueGreenRedOrderPaddedToFourBytes) {
  const verbolo::SkinBitmap bitmap{2, 2, 24, {}, {0x112233, 0x445566, 0x778899, 0xAABBCC}};
  const Bytes file = verbolo::EncodeSkinBmp(bitmap);
  ASSERT_EQ(file.size(), 54u + 2 * 8);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(file[kFileSize], 70);
  EXPECT_EQ(file[kPixelOffset], 54);
  EXPECT_EQ(file[kInfoSize], 40);
  EXPECT_EQ(file[kDepth], 24);
  const Bytes pixels(file.begin() + 54, file.end());
  EXPECT_EQ(pixels, (Bytes{0x99, 0x88, 0x77, 0xCC, 0xBB, 0xAA, 0, 0,  //
                           0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0, 0}));
}

TEST(SkinBmp, PacksPalettedPixelsHighBitsFirst) {
  const verbolo::SkinBitmap bitmap{3, 1, 4, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, {1, 2, 3}};
  const Bytes file = verbolo::EncodeSkinBmp(bitmap);
  // The number of colours really present, not the 16 that four bits could address.
  EXPECT_EQ(file[kColoursUsed], 4);
  // Palette entries are stored blue, green, red, 0.
  EXPECT_EQ(Bytes(file.begin() + kPalette + 4, file.begin() + kPalette + 8),
            (Bytes{0x00, 0x00, 0xFF, 0x00}));
  // Four entries of 4 bytes put the pixels 16 bytes after the palette's start. Indices 1, 2, 3
  // pack into 0x12 and 0x30, and two zero bytes fill the row.
  EXPECT_EQ(Bytes(file.begin() + kPalette + 16, file.end()), (Bytes{0x12, 0x30, 0, 0}));
}

TEST(SkinBmp, RoundTripsEveryDepthAndRowPadding) {
  struct Case {
    int width, height, bpp;
  };
  const Case cases[] = {{1, 1, 1},   {9, 3, 1},  {5, 2, 4},  {16, 16, 4}, {3, 3, 8},
                        {13, 10, 8}, {1, 21, 8}, {2, 2, 24}, {5, 3, 24},  {17, 17, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "@" << c.bpp);
    const verbolo::SkinBitmap original = Gradient(c.width, c.height, c.bpp);
    const Bytes file = verbolo::EncodeSkinBmp(original);
    // Rows are rounded up to whole 32-bit units: 9 pixels at 1 bit take 4 bytes, 13 at 8 bits take
    // 16, and 5 at 24 bits take 16.
    const size_t stride = ((c.width * c.bpp + 31) / 32) * 4;
    EXPECT_EQ(file.size(), 54 + 4 * original.palette.size() + stride * c.height);
    const verbolo::SkinBitmap read = verbolo::DecodeSkinBmp(file, "test bitmap");
    EXPECT_EQ(read.width, c.width);
    EXPECT_EQ(read.height, c.height);
    EXPECT_EQ(read.bits_per_pixel, c.bpp);
    EXPECT_EQ(read.palette, original.palette);
    EXPECT_EQ(read.pixels, original.pixels);
  }
}

TEST(SkinBmp, ReadsTopDownRowsWhenTheHeightIsNegative) {
  const verbolo::SkinBitmap bitmap{1, 2, 24, {}, {0x111111, 0x222222}};
  Bytes file = verbolo::EncodeSkinBmp(bitmap);
  // Only the sign changes, the pixel bytes do not. The row stored first was the bottom one,
  // 0x222222, and now counts as the top.
  PutU32(file, kHeight, static_cast<uint32_t>(-2));
  const verbolo::SkinBitmap read = verbolo::DecodeSkinBmp(file, "test bitmap");
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.pixels, (std::vector<uint32_t>{0x222222, 0x111111}));
}

TEST(SkinBmp, RejectsMalformedFilesWithAClearMessage) {
  // Three rows of 5 indices and 3 padding bytes follow the palette, so the 8th byte from the end,
  // changed in the last case, is a real pixel and not padding.
  const Bytes valid8 = verbolo::EncodeSkinBmp(Gradient(5, 3, 8));  // 7 palette colours
  const Bytes valid24 = verbolo::EncodeSkinBmp(Gradient(5, 3, 24));
  struct Case {
    std::string what;
    std::function<Bytes()> make;
    std::string message_part;
  };
  // Takes the file by value, so each case starts from an unharmed copy.
  auto patched = [](Bytes bytes, auto&& patch) {
    patch(bytes);
    return bytes;
  };
  const Case cases[] = {
      {"empty", [] { return Bytes{}; }, "truncated"},
      {"half a header",
       [&] {
         Bytes b(valid8.begin(), valid8.begin() + 30);
         // The size field is brought in line with the 30 bytes left; otherwise the file size check
         // would answer in place of the one for truncation.
         PutU32(b, kFileSize, 30);
         return b;
       },
       "truncated"},
      {"not BM", [&] { return patched(valid8, [](Bytes& b) { b[0] = 0x89; }); }, "begin with BM"},
      {"file size field",
       [&] { return patched(valid8, [](Bytes& b) { PutU32(b, kFileSize, 9); }); }, "file size"},
      {"core header", [&] { return patched(valid8, [](Bytes& b) { PutU32(b, kInfoSize, 12); }); },
       "info header"},
      {"V5 header", [&] { return patched(valid8, [](Bytes& b) { PutU32(b, kInfoSize, 124); }); },
       "info header"},
      {"zero width", [&] { return patched(valid8, [](Bytes& b) { PutU32(b, kWidth, 0); }); },
       "implausible"},
      {"negative width",
       [&] { return patched(valid8, [](Bytes& b) { PutU32(b, kWidth, 0xFFFFFFFB); }); },
       "implausible"},
      {"zero height", [&] { return patched(valid8, [](Bytes& b) { PutU32(b, kHeight, 0); }); },
       "implausible"},
      {"minimal height",
       [&] { return patched(valid8, [](Bytes& b) { PutU32(b, kHeight, 0x80000000); }); },
       "implausible"},
      {"huge width",
       [&] { return patched(valid24, [](Bytes& b) { PutU32(b, kWidth, 0x7FFFFFFF); }); },
       "implausible"},
      {"two planes", [&] { return patched(valid8, [](Bytes& b) { PutU16(b, kPlanes, 2); }); },
       "plane"},
      {"16-bit", [&] { return patched(valid24, [](Bytes& b) { PutU16(b, kDepth, 16); }); },
       "bit depth 16"},
      {"32-bit", [&] { return patched(valid24, [](Bytes& b) { PutU16(b, kDepth, 32); }); },
       "bit depth 32"},
      {"RLE8", [&] { return patched(valid8, [](Bytes& b) { PutU32(b, kCompression, 1); }); },
       "compressed"},
      {"bit fields", [&] { return patched(valid24, [](Bytes& b) { PutU32(b, kCompression, 3); }); },
       "compressed"},
      {"image size field",
       [&] { return patched(valid8, [](Bytes& b) { PutU32(b, kImageSize, 1000); }); },
       "image size"},
      {"palette too big",
       [&] { return patched(valid8, [](Bytes& b) { PutU32(b, kColoursUsed, 300); }); }, "too many"},
      {"palette beyond the data",
       [&] {
         return patched(valid24, [](Bytes& b) {
           PutU16(b, kDepth, 8);  // 256 palette colours would now follow the header
           // The stored image size fits 24 bits per pixel. Zero, which the format allows for
           // uncompressed data, keeps that check from answering first.
           PutU32(b, kImageSize, 0);
         });
       },
       "truncated"},
      {"pixel offset past the end",
       [&] { return patched(valid8, [](Bytes& b) { PutU32(b, kPixelOffset, 5000); }); }, "outside"},
      {"pixel offset inside the header",
       [&] { return patched(valid8, [](Bytes& b) { PutU32(b, kPixelOffset, 20); }); }, "outside"},
      {"pixel data cut short",
       [&] {
         Bytes b(valid8.begin(), valid8.end() - 3);
         // Again the size field must agree, so that only the missing 3 bytes of pixels are at
         // fault.
         PutU32(b, kFileSize, static_cast<uint32_t>(b.size()));
         return b;
       },
       "truncated"},
      {"index beyond the palette",
       [&] { return patched(valid8, [](Bytes& b) { b[b.size() - 8] = 200; }); }, "palette of 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      verbolo::DecodeSkinBmp(c.make(), "bitmap of TestImage");
      ADD_FAILURE() << "accepted";
    } catch (const ESkinDataError& e) {
      const std::string message = e.what();
      // The caller's description has to open the message, so that a user can tell which bitmap is
      // broken.
      EXPECT_EQ(message.rfind("bitmap of TestImage: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.message_part), std::string::npos) << message;
    }
  }
}

// Sizes, depth, palette and indices are checked before writing. In the last case a palette of two
// allows only the indices 0 and 1, so the 2 is refused although four bits could hold it.
TEST(SkinBmp, RefusesToWriteInconsistentBitmaps) {
  const verbolo::SkinBitmap cases[] = {
      {2, 1, 16, {}, {0, 0}},                   // no such depth here
      {2, 1, 24, {}, {0}},                      // too few pixels
      {0, 0, 24, {}, {}},                       // empty
      {1, 1, 1, {0, 1, 2}, {0}},                // three colours for one bit
      {1, 1, 8, {}, {0}},                       // paletted without a palette
      {2, 1, 4, {0x000000, 0xFFFFFF}, {1, 2}},  // index beyond the palette
  };
  for (const verbolo::SkinBitmap& bitmap : cases) {
    SCOPED_TRACE(bitmap.bits_per_pixel);
    EXPECT_THROW(verbolo::EncodeSkinBmp(bitmap), ESkinDataError);
  }
}

}  // namespace
