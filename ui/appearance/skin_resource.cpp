// Reading the built-in skin from the program's resources.
#include "ui/appearance/skin_resource.h"

#include <gio/gio.h>

#include <string>

#include "ui/appearance/skin_data_error.h"

SkinData LoadBuiltInSkin() {
  g_autoptr(GError) error = nullptr;
  g_autoptr(GBytes) bytes = g_resources_lookup_data(std::string(kSkinResourcePath).c_str(),
                                                    G_RESOURCE_LOOKUP_FLAGS_NONE, &error);
  // GLib fills error whenever the lookup returns null, so its message can be read here without a
  // further check.
  if (bytes == nullptr) {
    throw ESkinDataError("built-in skin " + std::string(kSkinResourcePath) +
                         " cannot be read: " + error->message);
  }
  gsize size = 0;
  // The pointer is lent by bytes, which is unreferenced on return, so nothing here frees it.
  const auto* data = static_cast<const uint8_t*>(g_bytes_get_data(bytes, &size));
  return SkinData({data, size});
}
