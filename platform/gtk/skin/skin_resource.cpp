// Reading the built-in skin from the program's resources.
#include "platform/skin_resource.h"

#include <gio/gio.h>

#include <string>

#include "platform/common/skin/skin_data_error.h"

namespace verbolo {

// The bytes are copied out because the resource's own reference is released on return. A missing
// resource throws with GLib's message, and error is sure to be set there because the lookup fills
// it whenever it returns null.
std::vector<uint8_t> BuiltInSkinContainer() {
  g_autoptr(GError) error = nullptr;
  g_autoptr(GBytes) bytes = g_resources_lookup_data(std::string(kSkinResourcePath).c_str(),
                                                    G_RESOURCE_LOOKUP_FLAGS_NONE, &error);
  if (bytes == nullptr) {
    throw ESkinDataError("built-in skin " + std::string(kSkinResourcePath) +
                         " cannot be read: " + error->message);
  }
  gsize size = 0;
  const auto* data = static_cast<const uint8_t*>(g_bytes_get_data(bytes, &size));
  return std::vector<uint8_t>(data, data + size);
}

SkinData LoadBuiltInSkin() { return SkinData(BuiltInSkinContainer()); }

}  // namespace verbolo
