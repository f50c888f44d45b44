// A folder that exists for the lifetime of the object and is removed with everything in it.
#pragma once

#include <string>

class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(const std::string& prefix = "verbolo-test");
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::string& Path() const { return path_; }
  // Creates (if needed) and returns a sub-folder.
  std::string Sub(const std::string& name) const;

 private:
  std::string path_;
};
