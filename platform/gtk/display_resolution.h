// The display's resolution, which the program's own measures (its layout, message boxes) are
// scaled by: they are given in pixels at 96 pixels per inch.
#pragma once

#include <gtkmm.h>

namespace verbolo::gtk {

// The display's pixels per inch as the toolkit reports it (96 when it reports none).
int DisplayPixelsPerInch(const Glib::RefPtr<Gdk::Screen>& screen);

}  // namespace verbolo::gtk
