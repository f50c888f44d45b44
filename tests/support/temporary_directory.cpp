/*
 * Makes a uniquely named folder through GLib, keeps its path for Sub, and deletes the whole tree
 * in the destructor.
 */
#include "tests/support/temporary_directory.h"

#include <glib.h>

#include <filesystem>
#include <stdexcept>

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
  GError* error = nullptr;
  gchar* path = g_dir_make_tmp((prefix + "-XXXXXX").c_str(), &error);
  if (!path) {
    const std::string why = error->message;
    g_error_free(error);
    throw std::runtime_error("Cannot create a temporary folder: " + why);
  }
  path_ = path;
  g_free(path);
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;  // a failed clean-up must not turn a passing test into a crash
  std::filesystem::remove_all(path_, ignored);
}

// The name may have several levels, such as a/b, since missing parents are made too; a folder that
// already exists is no error.
std::string TemporaryDirectory::Sub(const std::string& name) const {
  const std::string sub = path_ + "/" + name;
  std::filesystem::create_directories(sub);
  return sub;
}
