// The main window's own icons: the program's icon at 16, 32 and 48 px, from the images built
// into the program (the verbolo_icon_resources bundle).
#pragma once

#include <gdkmm/pixbuf.h>

#include <string>
#include <string_view>
#include <vector>

namespace verbolo::gtk {

// Where the icon's PNGs live inside the bundle.
inline constexpr std::string_view kWindowIconResourceFolder = "/com/verbolo/Verbolo/icons/";

// Every image in the bundle's icon folder, smallest first, for Gtk::Window::set_icon_list.
// Needs gtkmm's wrappers to be set up (as Gtk::Main or Gtk::Application do). Throws
// std::runtime_error naming the folder when it is missing, empty or holds an unreadable image.
std::vector<Glib::RefPtr<Gdk::Pixbuf>> WindowIcons();

// The same for any folder of the bundle; WindowIcons() reads kWindowIconResourceFolder.
std::vector<Glib::RefPtr<Gdk::Pixbuf>> LoadWindowIcons(const std::string& folder);

}  // namespace verbolo::gtk
