// Build-time generator of the program's icon: draws the artwork at 16, 32 and 48 px, writes the
// nine-image icon file and, from the 32-bit images' pixels, one PNG per size.
// Usage: make_icon ICON_FILE PNG_FOLDER   (PNGs are named icon-16.png, icon-32.png, icon-48.png)
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/icon/file_io.h"
#include "tools/icon/icon_artwork.h"
#include "tools/icon/icon_bitmap.h"
#include "tools/icon/icon_images.h"

namespace {

// Draws one picture per size, encodes each table entry from the picture of its size, and writes
// the icon file followed by the PNGs. Everything is encoded and the total size checked before the
// first write, so an encoding error leaves no output, while a PNG failure comes after the icon
// file is written. Failures travel as exceptions to main, which returns 1 for them and 2 for wrong
// arguments.
void WritePng(const std::string& path, const Picture& picture) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(picture.pixels.size() * 4);
  for (const Rgba& pixel : picture.pixels)
    rgba.insert(rgba.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
  // The pixbuf borrows this buffer without copying or freeing it, so the vector must outlive it.
  GdkPixbuf* pixbuf =
      gdk_pixbuf_new_from_data(rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, picture.size, picture.size,
                               picture.size * 4, nullptr, nullptr);
  GError* error = nullptr;
  gboolean saved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", &error, nullptr);
  // Released before the result is checked, so both paths free it.
  g_object_unref(pixbuf);
  if (!saved) {
    // The text is copied out first, because freeing the error frees its message too.
    std::string message = "cannot write " + path + ": " + error->message;
    g_error_free(error);
    throw std::runtime_error(message);
  }
}

void Run(const std::string& icon_path, const std::string& png_folder) {
  std::map<int, Picture> pictures;
  for (int size : kIconSizes) pictures.emplace(size, DrawIconArtwork(size, kIconMark));

  std::vector<std::vector<std::uint8_t>> images;
  for (const IconImageFormat& format : kIconImages) {
    // One picture serves three depths; at() throws if the table names a size that was not drawn.
    images.push_back(EncodeIconImage(format, pictures.at(format.size)));
  }
  std::vector<std::uint8_t> file = EncodeIconFile(kIconImages, images);
  // 150 bytes of header and directory plus 25064 bytes of images make 25214.
  if (file.size() != kIconFileBytes) {
    throw std::logic_error("icon file came to " + std::to_string(file.size()) +
                           " bytes instead of " + std::to_string(kIconFileBytes));
  }
  WriteWholeFile(icon_path,
                 std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
  for (const auto& [size, picture] : pictures) {
    WritePng(png_folder + "/icon-" + std::to_string(size) + ".png", picture);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_icon ICON_FILE PNG_FOLDER\n";
    return 2;
  }
  try {
    Run(argv[1], argv[2]);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make_icon: " << e.what() << '\n';
    return 1;
  }
}
