#include "platform/gtk/form_style.h"

#include <sstream>
#include <stdexcept>

#include "platform/gtk/style_sheet.h"

namespace verbolo::gtk {

Glib::RefPtr<Gtk::CssProvider> InstallFormStyle(Gtk::Window& form, const verbolo::FormProperties& properties,
                                                int font_pixel_height) {
  // The font is a Western user-interface face; Chinese glyphs come from the system's
  // fallback. Sans-serif stands in where the stored face is not installed.
  std::ostringstream css;
  css << "#" << form.get_name() << " { font-family: \"" << properties.FontName
      << "\", sans-serif; font-size: " << font_pixel_height << "px; background-color: rgb("
      << int(properties.Color.red) << "," << int(properties.Color.green) << ","
      << int(properties.Color.blue) << "); }";
  auto provider = Gtk::CssProvider::create();
  if (const auto error = LoadStyleSheet(provider, {{"the window style", css.str()}})) {
    throw std::runtime_error("The window style does not parse: " + *error);
  }
  Gtk::StyleContext::add_provider_for_screen(form.get_screen(), provider,
                                             GTK_STYLE_PROVIDER_PRIORITY_USER + 1);
  return provider;
}

int MeasureDigitZeroHeight(Gtk::Widget& widget) {
  Glib::RefPtr<Pango::Layout> layout = widget.create_pango_layout("0");
  int width = 0, height = 0;
  layout->get_pixel_size(width, height);
  return height;
}

}  // namespace verbolo::gtk
