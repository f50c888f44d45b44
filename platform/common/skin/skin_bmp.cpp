// Writing and strict reading of uncompressed bitmap files.
#include "platform/common/skin/skin_bmp.h"

#include "platform/common/skin/skin_bytes.h"
#include "platform/common/skin/skin_data_error.h"

namespace verbolo {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;  // BI_RGB
// 96 dots per inch, what the platform's own tools write.
constexpr int32_t kPixelsPerMetre = 3780;
// Far beyond any skin image; keeps a hostile header from asking for gigabytes.
constexpr int32_t kMaxSide = 16384;

// Up to 8 bits a pixel is an index into the palette; at 24 bits it is the colour itself.
bool IsPaletted(int bits_per_pixel) { return bits_per_pixel <= 8; }

bool IsSupportedDepth(int bits_per_pixel) {
  return bits_per_pixel == 1 || bits_per_pixel == 4 || bits_per_pixel == 8 || bits_per_pixel == 24;
}

uint32_t RowStride(int width, int bits_per_pixel) {
  // Rows are padded to a multiple of four bytes: 10 pixels of 24 bits are 240 bits, or 30 bytes,
  // and (240 + 31) / 32 * 4 gives 32.
  return ((static_cast<uint32_t>(width) * bits_per_pixel + 31) / 32) * 4;
}

}  // namespace

uint32_t SkinBitmap::Rgb(int x, int y) const {
  // The at() calls throw std::out_of_range for a position beyond the last pixel or an index beyond
  // the palette.
  const uint32_t pixel = pixels.at(static_cast<size_t>(y) * width + x);
  return IsPaletted(bits_per_pixel) ? palette.at(pixel) : pixel;
}

// Checks the whole description first, then appends headers, palette and rows in file order. Pixel
// indexes are the exception: they are checked while being packed, and a bad one discards the
// partly built output by throwing.
std::vector<uint8_t> EncodeSkinBmp(const SkinBitmap& bitmap) {
  const int bpp = bitmap.bits_per_pixel;
  if (!IsSupportedDepth(bpp)) {
    throw ESkinDataError("cannot write a bitmap of " + std::to_string(bpp) + " bits per pixel");
  }
  // The side limit also keeps the 32-bit sizes below from overflowing: at 24 bits the largest
  // image is 49152 * 16384 = 805306368 bytes.
  if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > kMaxSide ||
      bitmap.height > kMaxSide ||
      bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height) {
    throw ESkinDataError("cannot write a bitmap: its size and pixel count disagree");
  }
  // 4 bits allow 16 colours. At 24 bits the capacity is 0, so a palette there is refused, while an
  // indexed bitmap needs at least one colour.
  const size_t palette_capacity = IsPaletted(bpp) ? size_t{1} << bpp : 0;
  if (bitmap.palette.size() > palette_capacity || (IsPaletted(bpp) && bitmap.palette.empty())) {
    throw ESkinDataError("cannot write a bitmap: " + std::to_string(bitmap.palette.size()) +
                         " palette colours for " + std::to_string(bpp) + " bits per pixel");
  }
  const uint32_t stride = RowStride(bitmap.width, bpp);
  const uint32_t image_size = stride * bitmap.height;
  const auto palette_size = static_cast<uint32_t>(bitmap.palette.size() * 4);
  // With 16 colours the pixels start at 14 + 40 + 64 = 118.
  const uint32_t pixel_offset = kFileHeaderSize + kInfoHeaderSize + palette_size;

  std::vector<uint8_t> out;
  out.reserve(pixel_offset + image_size);
  out.push_back('B');
  out.push_back('M');
  // Must equal the finished length exactly, because DecodeSkinBmp refuses a file whose size
  // differs from this field.
  AppendSkinU32(out, pixel_offset + image_size);
  AppendSkinU32(out, 0);  // two reserved words
  AppendSkinU32(out, pixel_offset);
  AppendSkinU32(out, kInfoHeaderSize);
  AppendSkinI32(out, bitmap.width);
  AppendSkinI32(out, bitmap.height);  // positive: rows stored bottom-up
  AppendSkinU16(out, 1);              // planes
  AppendSkinU16(out, static_cast<uint16_t>(bpp));
  AppendSkinU32(out, kUncompressed);
  AppendSkinU32(out, image_size);
  AppendSkinI32(out, kPixelsPerMetre);
  AppendSkinI32(out, kPixelsPerMetre);
  // A short palette is written with its real count. It is never 0 for an indexed bitmap, which a
  // reader would take to mean a full palette.
  AppendSkinU32(out, static_cast<uint32_t>(bitmap.palette.size()));  // colours used
  AppendSkinU32(out, 0);                                             // all colours important
  for (uint32_t rgb : bitmap.palette) {
    AppendSkinU32(out, rgb & 0x00FFFFFFu);  // stored blue, green, red, 0
  }
  // Runs from the last row up, to match the positive height in the header.
  for (int y = bitmap.height - 1; y >= 0; --y) {
    const size_t row_start = out.size();
    const uint32_t* row = &bitmap.pixels[static_cast<size_t>(y) * bitmap.width];
    if (bpp == 24) {
      for (int x = 0; x < bitmap.width; ++x) {
        out.push_back(static_cast<uint8_t>(row[x]));
        out.push_back(static_cast<uint8_t>(row[x] >> 8));
        out.push_back(static_cast<uint8_t>(row[x] >> 16));
      }
    } else {
      uint32_t bits = 0;
      int filled = 0;
      for (int x = 0; x < bitmap.width; ++x) {
        // Tested before packing: the palette never exceeds the depth's capacity, so an index that
        // passes fits in its bits and cannot spill into its neighbour's.
        if (row[x] >= bitmap.palette.size()) {
          throw ESkinDataError("cannot write a bitmap: pixel index " + std::to_string(row[x]) +
                               " is beyond its palette of " +
                               std::to_string(bitmap.palette.size()));
        }
        // The leftmost pixel ends up in the highest bits: at 4 bits, pixels 3 and 10 make the byte
        // 0x3A.
        bits = (bits << bpp) | row[x];
        filled += bpp;
        // The indexed depths 1, 4 and 8 all divide 8, so a byte fills exactly and no pixel
        // straddles two.
        if (filled == 8) {
          out.push_back(static_cast<uint8_t>(bits));
          bits = 0;
          filled = 0;
        }
      }
      // The last pixels of a row move up to the high bits: three 1-bit pixels 1, 0, 1 become 0xA0.
      if (filled > 0) out.push_back(static_cast<uint8_t>(bits << (8 - filled)));
    }
    // Pads the row with zeros to its stride, counted from where this row began.
    out.resize(row_start + stride, 0);
  }
  return out;
}

// Reads the fields in file order, since each read continues where the last one stopped; values
// that are not needed are read just to pass them. The code after each Fail call relies on it not
// returning.
SkinBitmap DecodeSkinBmp(std::span<const uint8_t> file, const std::string& context) {
  SkinByteReader in(file, context);
  const auto magic = in.Bytes(2, "the bitmap signature");
  if (magic[0] != 'B' || magic[1] != 'M') in.Fail("not a bitmap file: it does not begin with BM");
  const uint32_t file_size = in.U32("the bitmap file size");
  // An exact match is needed, so a file cut short and one with extra bytes at the end are both
  // refused.
  if (file_size != file.size()) {
    in.Fail("the bitmap header gives a file size of " + std::to_string(file_size) + " bytes but " +
            std::to_string(file.size()) + " are stored");
  }
  in.U32("the reserved words");
  const uint32_t pixel_offset = in.U32("the pixel data offset");
  const uint32_t info_size = in.U32("the info header size");
  if (info_size != kInfoHeaderSize) {
    in.Fail("unsupported bitmap info header of " + std::to_string(info_size) +
            " bytes (a 40-byte BITMAPINFOHEADER is needed)");
  }
  SkinBitmap bitmap;
  const int32_t width = in.I32("the bitmap width");
  const int32_t height = in.I32("the bitmap height");
  const uint16_t planes = in.U16("the plane count");
  bitmap.bits_per_pixel = in.U16("the bit depth");
  const uint32_t compression = in.U32("the compression");
  const uint32_t image_size = in.U32("the image size");
  in.I32("the horizontal resolution");
  in.I32("the vertical resolution");
  const uint32_t colours_used = in.U32("the palette size");
  in.U32("the important colour count");

  // A negative height means rows stored top-down; INT32_MIN has no positive counterpart.
  if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide) {
    in.Fail("implausible bitmap size " + std::to_string(width) + " x " + std::to_string(height));
  }
  const bool bottom_up = height > 0;
  bitmap.width = width;
  bitmap.height = bottom_up ? height : -height;
  if (planes != 1) in.Fail("a bitmap must have 1 plane, not " + std::to_string(planes));
  if (!IsSupportedDepth(bitmap.bits_per_pixel)) {
    in.Fail("unsupported bit depth " + std::to_string(bitmap.bits_per_pixel) +
            " (1, 4, 8 or 24 is needed)");
  }
  if (compression != kUncompressed) {
    in.Fail("compressed bitmap (method " + std::to_string(compression) +
            "); only uncompressed bitmaps are accepted");
  }
  const uint32_t stride = RowStride(bitmap.width, bitmap.bits_per_pixel);
  const uint64_t pixel_bytes = uint64_t{stride} * bitmap.height;
  // Uncompressed bitmaps may leave the image size 0, so that is accepted; any other value must
  // agree with the size worked out from the dimensions.
  if (image_size != 0 && image_size != pixel_bytes) {
    in.Fail("the bitmap header gives an image size of " + std::to_string(image_size) +
            " bytes, but " + std::to_string(pixel_bytes) + " are needed");
  }
  const bool paletted = IsPaletted(bitmap.bits_per_pixel);
  const uint32_t palette_capacity = paletted ? 1u << bitmap.bits_per_pixel : 0;
  uint32_t palette_count = 0;
  if (paletted) {
    // A count of 0 stands for the full palette, such as 16 colours at 4 bits. At 24 bits the count
    // is ignored and any colour table falls into the gap skipped below.
    palette_count = colours_used == 0 ? palette_capacity : colours_used;
    if (palette_count > palette_capacity) {
      in.Fail(std::to_string(colours_used) + " palette colours is too many for " +
              std::to_string(bitmap.bits_per_pixel) + " bits per pixel");
    }
  }
  for (uint32_t i = 0; i < palette_count; ++i) {
    bitmap.palette.push_back(in.U32("the palette") & 0x00FFFFFFu);
  }
  // The lower bound keeps the subtraction below from wrapping round, and stops pixel data from
  // overlapping the headers or the palette.
  if (pixel_offset < in.offset() || pixel_offset > file.size()) {
    in.Fail("the pixel data offset " + std::to_string(pixel_offset) +
            " lies outside the bitmap's data area");
  }
  in.Bytes(pixel_offset - in.offset(), "the gap before the pixel data");
  const auto data = in.Bytes(pixel_bytes, "the pixel data");

  bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
  for (int y = 0; y < bitmap.height; ++y) {
    // Rows in memory run top-down: in a bottom-up file of height 3, row 0 comes from stored row 2.
    const int stored_row = bottom_up ? bitmap.height - 1 - y : y;
    const uint8_t* row = &data[static_cast<size_t>(stored_row) * stride];
    uint32_t* target = &bitmap.pixels[static_cast<size_t>(y) * bitmap.width];
    for (int x = 0; x < bitmap.width; ++x) {
      if (!paletted) {
        const uint8_t* p = row + 3 * x;
        // Stored as blue, green, red and joined to 0xRRGGBB, the form the palette entries have
        // too.
        target[x] = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
        continue;
      }
      const int bpp = bitmap.bits_per_pixel;
      const int bit = x * bpp;
      // At 4 bits, pixel 2 begins at bit 8: byte 1, shifted right by 8 - 4 - 0 = 4, which is the
      // high half. Pixel 3 has shift 0, the low half.
      const uint32_t index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
      // A short palette leaves some bit patterns without a colour: with 10 colours at 4 bits, 10
      // to 15 are refused, so Rgb finds a palette entry for every decoded pixel.
      if (index >= palette_count) {
        in.Fail("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") uses colour " +
                std::to_string(index) + " of a palette of " + std::to_string(palette_count));
      }
      target[x] = index;
    }
  }
  return bitmap;
}

}  // namespace verbolo
