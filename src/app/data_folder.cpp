// data_folder.cpp: the checks and the lifetime of a run's data folder (data_folder.h).
// Depends on: data_folder.h, session.h (MakeTemporaryDataDirectory), POSIX (stat, access).
#include "app/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/session.h"

namespace app {

std::string DataFolderProblem(const std::string& path) {
  if (path.empty()) return "is an empty name";
  struct stat st;
  // stat follows symbolic links, so a link to a folder passes as the folder itself.
  if (::stat(path.c_str(), &st) != 0)
    return errno == ENOENT ? "does not exist (make it first, or leave --data-dir out for a fresh temporary one)"
                           : std::string("cannot be looked at (") + std::strerror(errno) + ")";
  if (!S_ISDIR(st.st_mode)) return "is not a folder";
  // Making a file in a folder takes both write and search permission, so either one missing is a
  // problem.
  if (::access(path.c_str(), W_OK | X_OK) != 0)
    return std::string("cannot be written to (") + std::strerror(errno) + ")";
  return {};
}

RunDataFolder::RunDataFolder(const Options& options) : path_(options.dataDirectory), keep_(options.keepData) {
  // A named folder leaves temporary_ false, so the destructor never removes it, whatever keep_
  // says.
  if (!path_.empty()) return;
  path_ = MakeTemporaryDataDirectory();
  temporary_ = !path_.empty();
}

RunDataFolder::~RunDataFolder() {
  if (!temporary_ || keep_) return;
  // The overload that takes an error code reports a failed removal without throwing; an exception
  // leaving a destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace app
