// Loading a style sheet made of named parts into one CSS provider, with the first parsing
// error named by part, line and GTK's message.
#pragma once

#include <gtkmm/cssprovider.h>

#include <optional>
#include <string>
#include <vector>

namespace verbolo::gtk {

// One piece of a style sheet and the name an error report gives it (a resource path, or what
// the piece is). The parts share one provider, so later parts see earlier @define-color.
struct StyleSheetPart {
  std::string name;
  std::string text;
};

// Loads the parts, in order, into the provider. Returns nothing when the sheet parses, else
// the first error as "<part name>, line <n>: <message>" (lines count from 1 within the part).
std::optional<std::string> LoadStyleSheet(const Glib::RefPtr<Gtk::CssProvider>& provider,
                                          const std::vector<StyleSheetPart>& parts);

}  // namespace verbolo::gtk
