// temp_directory.h: a temporary folder of the test's own, made with mkdtemp (so two users, or
// two tests side by side, never share one) and removed with everything in it at the end.
// Depends on: the C++ and POSIX standard libraries.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace ankhtest {

class TempDirectory {
 public:
  explicit TempDirectory(const std::string& prefix = "ankh-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  // A path inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace ankhtest
