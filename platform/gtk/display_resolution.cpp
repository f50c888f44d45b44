/*
 * Rounds the screen's resolution to a whole number; a null screen or a non-positive value gives
 * 96.
 */
#include "platform/gtk/display_resolution.h"

#include <cmath>

namespace verbolo::gtk {

int DisplayPixelsPerInch(const Glib::RefPtr<Gdk::Screen>& screen) {
  const double resolution = screen ? screen->get_resolution() : -1.0;
  return resolution > 0 ? static_cast<int>(std::lround(resolution)) : 96;
}

}  // namespace verbolo::gtk
