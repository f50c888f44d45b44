// verbolo_skin_generator: draws the skin and writes its container, at build time.
//   verbolo_skin_generator OUTPUT.skin [--preview SHEET.png]
#include <glib.h>

#include <cstdio>
#include <exception>
#include <string>

#include "platform/common/skin/skin_container.h"
#include "platform/common/skin/skin_data.h"
#include "tools/skin/skin_preview.h"
#include "tools/skin/skin_records.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
    std::fprintf(stderr, "usage: %s OUTPUT.skin [--preview SHEET.png]\n", argv[0]);
    return 2;
  }
  try {
    const std::vector<uint8_t> container = verbolo::WriteSkinContainer(DrawSkinRecords());
    // Never write a skin the program would refuse.
    const verbolo::SkinData skin(container);
    g_autoptr(GError) error = nullptr;
    if (!g_file_set_contents(argv[1], reinterpret_cast<const char*>(container.data()),
                             static_cast<gssize>(container.size()), &error)) {
      std::fprintf(stderr, "%s: %s\n", argv[0], error->message);
      return 1;
    }
    if (argc == 4) WriteSkinPreview(skin, argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
