// Loads the window's icons from the icon bundle, asking the bundle itself rather than the
// global resource table, so the icons are there whether or not the linker kept the bundle's
// self-registration.
#include "platform/gtk/window_icon.h"

#include <giomm/resource.h>

#include <algorithm>
#include <stdexcept>

extern "C" {
#include "verbolo_icon_resources.h"
}

namespace verbolo::gtk {

std::vector<Glib::RefPtr<Gdk::Pixbuf>> LoadWindowIcons(const std::string& folder) {
  Glib::RefPtr<Gio::Resource> bundle = Glib::wrap(verbolo_icon_get_resource(), true);
  std::vector<Glib::RefPtr<Gdk::Pixbuf>> icons;
  std::string path = folder;
  try {
    for (const std::string& name : bundle->enumerate_children(folder)) {
      path = folder + name;
      Glib::RefPtr<Gdk::Pixbuf> icon = Gdk::Pixbuf::create_from_stream(bundle->open_stream(path));
      if (!icon) throw std::runtime_error("window icon " + path + ": gtkmm is not initialised");
      icons.push_back(icon);
    }
  } catch (const Glib::Error& error) {
    throw std::runtime_error("window icon " + path + " cannot be loaded: " + error.what().raw());
  }
  if (icons.empty()) throw std::runtime_error("window icon folder " + folder + " holds no image");
  std::sort(icons.begin(), icons.end(),
            [](const auto& a, const auto& b) { return a->get_width() < b->get_width(); });
  return icons;
}

std::vector<Glib::RefPtr<Gdk::Pixbuf>> WindowIcons() {
  return LoadWindowIcons(std::string(kWindowIconResourceFolder));
}

}  // namespace verbolo::gtk
