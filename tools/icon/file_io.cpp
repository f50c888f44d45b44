// GLib's whole-file helpers, with their GError turned into an exception.
#include "tools/icon/file_io.h"

#include <glib.h>

#include <stdexcept>

namespace {

// Takes ownership of error: its text is copied into the message before it is freed.
[[noreturn]] void Fail(const std::string& what, GError* error) {
  std::string message = what + ": " + error->message;
  g_error_free(error);
  throw std::runtime_error(message);
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  gchar* contents = nullptr;
  gsize length = 0;
  GError* error = nullptr;
  if (!g_file_get_contents(path.c_str(), &contents, &length, &error))
    Fail("cannot read " + path, error);
  // Built with the length, so zero bytes inside the file are kept.
  std::string text(contents, length);
  g_free(contents);
  return text;
}

void WriteWholeFile(const std::string& path, std::string_view contents) {
  GError* error = nullptr;
  // GLib writes a temporary file and renames it over the target, so a failed write does not leave
  // half a file under that name.
  if (!g_file_set_contents(path.c_str(), contents.data(), static_cast<gssize>(contents.size()),
                           &error)) {
    Fail("cannot write " + path, error);
  }
}
