// A form's font and colour, and the font measurement its layout scales by.
#pragma once

#include <gtkmm.h>

#include "platform/common/form_properties.h"

namespace verbolo::gtk {

// Gives the window, found by its name, and everything inside it the stored font at
// font_pixel_height and the stored colour, above any theme or user style.
Glib::RefPtr<Gtk::CssProvider> InstallFormStyle(Gtk::Window& form,
                                                const verbolo::FormProperties& properties,
                                                int font_pixel_height);

// Height in pixels of the digit "0" laid out in the widget's current font.
int MeasureDigitZeroHeight(Gtk::Widget& widget);

}  // namespace verbolo::gtk
