#include "platform/gtk/style_sheet.h"

#include <gtkmm/csssection.h>

#include <algorithm>

namespace verbolo::gtk {

namespace {
struct PartLines {
  const StyleSheetPart* part;
  unsigned first_line;  // 0-based line of the joined sheet where the part starts
};

std::string Located(const std::vector<PartLines>& parts, unsigned line,
                    const std::string& message) {
  // The last part that starts at or before the line holds it.
  const auto holder = std::find_if(parts.rbegin(), parts.rend(),
                                   [&](const PartLines& p) { return p.first_line <= line; });
  if (holder == parts.rend()) return message;
  return holder->part->name + ", line " + std::to_string(line - holder->first_line + 1) + ": " +
         message;
}
}  // namespace

std::optional<std::string> LoadStyleSheet(const Glib::RefPtr<Gtk::CssProvider>& provider,
                                          const std::vector<StyleSheetPart>& parts) {
  std::string sheet;
  std::vector<PartLines> lines;
  unsigned line = 0;
  for (const StyleSheetPart& part : parts) {
    lines.push_back({&part, line});
    sheet += part.text;
    // Each part ends its last line, so that the next one starts on a line of its own.
    if (!sheet.empty() && sheet.back() != '\n') sheet += '\n';
    line = static_cast<unsigned>(std::count(sheet.begin(), sheet.end(), '\n'));
  }
  // GTK reports every error through the signal, with its place; the first one is kept. The
  // handler only records: an exception may not pass through GTK's C frames.
  std::optional<std::string> first_error;
  sigc::connection watch = provider->signal_parsing_error().connect(
      [&](const Glib::RefPtr<const Gtk::CssSection>& section, const Glib::Error& error) {
        if (first_error) return;
        first_error = section ? Located(lines, section->get_start_line(), error.what())
                              : std::string(error.what());
      });
  try {
    provider->load_from_data(sheet);
  } catch (const Glib::Error& error) {
    if (!first_error) first_error = error.what();
  }
  watch.disconnect();
  return first_error;
}

}  // namespace verbolo::gtk
