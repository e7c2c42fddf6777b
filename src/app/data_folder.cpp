// data_folder.cpp: the checks, the lock and the lifetime of a run's data folder (data_folder.h).
// Depends on: data_folder.h, session.h (MakeTemporaryDataDirectory), POSIX (stat, access, open,
// flock).
#include "app/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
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

DataFolderLock::DataFolderLock(const std::string& folder) {
  const std::string path = folder + "/" + kLockFileName;
  // Read-only is enough for flock, so a folder that takes no new file still locks with the file
  // an earlier game made. Never through a link, and never waiting on a pipe or a device.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd_ < 0) return;
  struct stat st;
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    inUse_ = errno == EWOULDBLOCK;
  }
  ::close(fd_);
  fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
}

RunDataFolder::RunDataFolder(const Options& options) : path_(options.dataDirectory), keep_(options.keepData) {
  if (!path_.empty()) {
    lock_ = std::make_unique<DataFolderLock>(path_);
    return;
  }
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
