// save_file.cpp: the save file's writes, its whole-file read and the copy kept aside.
// Depends on: save_file.h, POSIX (open, pwrite, write, read, fstat, lstat, fsync, rename,
// unlink, close).
#include "game/data/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

namespace game {
namespace {

// Signals the game catches must not turn into a failed save.
template <typename Call>
auto RetryOnEintr(Call call) noexcept {
  decltype(call()) result;
  do {
    result = call();
  } while (result == -1 && errno == EINTR);
  return result;
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) noexcept {
  return RetryOnEintr([&] { return ::open(path, flags | O_CLOEXEC, mode); });
}

// Not retried: on Linux the descriptor is gone even when close reports EINTR, and a retry
// could close one another thread has just been given.
void CloseQuietly(int fd) noexcept {
  if (fd >= 0) ::close(fd);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) noexcept {
  while (size > 0) {
    const ssize_t n = RetryOnEintr([&] { return ::write(fd, data, size); });
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool SyncRetrying(int fd) noexcept {
  return RetryOnEintr([&] { return ::fsync(fd); }) == 0;
}

bool SizeIs(const struct stat& st, std::size_t size) noexcept {
  return st.st_size >= 0 && static_cast<std::uint64_t>(st.st_size) == size;
}

// Finishes a file written beside its destination: flushed before the rename, so that after a
// power cut the name never points at a file whose data never reached the disk.
bool SyncAndRenameOver(int fd, const std::string& from, const std::string& to) noexcept {
  if (SyncRetrying(fd) && ::rename(from.c_str(), to.c_str()) == 0) return true;
  ::unlink(from.c_str());
  return false;
}

}  // namespace

SaveFile::SaveFile(std::string path) : path_(std::move(path)), tempPath_(path_ + ".tmp") {}

SaveFile::~SaveFile() { Forget(); }

bool SaveFile::Write(const std::uint8_t* data, std::size_t size) noexcept {
  if (CanOverwriteInPlace(size)) {
    if (WriteInPlace(data, size)) return true;
    // A failed overwrite may have left the descriptor unusable or the file half written;
    // the rename below puts whole contents back either way.
    Forget();
  }
  return WriteBesideAndRename(data, size);
}

bool SaveFile::CanOverwriteInPlace(std::size_t size) noexcept {
  if (size > kMaxInPlaceBytes) return false;
  if (fd_ < 0) {
    // A file from an earlier run of the right length spares the session its first rename.
    // A link at the path is not written through: the rename replaces it with a plain file,
    // which is what the lstat check below would make every later save do anyway.
    const int fd = OpenRetrying(path_.c_str(), O_WRONLY | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !SizeIs(st, size)) {
      CloseQuietly(fd);
      return false;
    }
    Adopt(fd, size);
    if (fd_ < 0) return false;
  }
  if (size != size_) return false;
  // The path must still name the open file at the length we left it: a file deleted,
  // renamed over or truncated from outside would otherwise take every later save unseen.
  // The kept descriptor pins its inode, so a matching number cannot be a recycled one.
  struct stat st;
  if (::lstat(path_.c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_dev) == dev_ &&
         static_cast<std::uint64_t>(st.st_ino) == ino_ && SizeIs(st, size);
}

bool SaveFile::WriteInPlace(const std::uint8_t* data, std::size_t size) noexcept {
  if (size == 0) return true;
  // One call, never a loop: a single write of at most a page to a regular file is not torn by
  // a kill, while a second call after a short first one would be.
  const ssize_t n = RetryOnEintr([&] { return ::pwrite(fd_, data, size, 0); });
  return n >= 0 && static_cast<std::size_t>(n) == size;
}

bool SaveFile::WriteBesideAndRename(const std::uint8_t* data, std::size_t size) noexcept {
  const int fd = OpenRetrying(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  if (!WriteAll(fd, data, size)) {
    CloseQuietly(fd);
    ::unlink(tempPath_.c_str());
    return false;
  }
  if (!SyncAndRenameOver(fd, tempPath_, path_)) {
    CloseQuietly(fd);
    return false;
  }
  // The descriptor written through now is the file at the path; keeping it spares a reopen.
  Adopt(fd, size);
  return true;
}

void SaveFile::Adopt(int fd, std::size_t size) noexcept {
  Forget();
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    // Without its identity the descriptor cannot be checked against the path; the next Write
    // opens the file afresh.
    CloseQuietly(fd);
    return;
  }
  fd_ = fd;
  size_ = size;
  dev_ = static_cast<std::uint64_t>(st.st_dev);
  ino_ = static_cast<std::uint64_t>(st.st_ino);
}

void SaveFile::Forget() noexcept {
  CloseQuietly(fd_);
  fd_ = -1;
  size_ = 0;
  dev_ = 0;
  ino_ = 0;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path,
                                                       std::size_t maxBytes) {
  const int fd = OpenRetrying(path.c_str(), O_RDONLY);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
      static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    CloseQuietly(fd);
    return std::nullopt;
  }
  // Read until end of file rather than trusting the size: the file may grow in the meantime,
  // and one byte of room past maxBytes is how growth beyond it shows.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (filled > maxBytes) break;
      const std::size_t room = maxBytes - filled + 1;
      bytes.resize(filled + (room < filled ? room : filled));  // filled is never 0 here
    }
    const ssize_t n =
        RetryOnEintr([&] { return ::read(fd, bytes.data() + filled, bytes.size() - filled); });
    if (n < 0) {
      CloseQuietly(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  CloseQuietly(fd);
  if (filled > maxBytes) return std::nullopt;
  bytes.resize(filled);
  return bytes;
}

bool KeepAside(const std::string& path, const std::string& suffix) {
  if (suffix.empty()) return false;  // the copy would be the file itself
  const int from = OpenRetrying(path.c_str(), O_RDONLY);
  if (from < 0) return false;
  struct stat st;
  if (::fstat(from, &st) != 0 || !S_ISREG(st.st_mode)) {
    CloseQuietly(from);
    return false;
  }
  // Copied beside and renamed in, so an older copy is only ever replaced by a whole one.
  const std::string kept = path + suffix;
  const std::string temp = kept + ".tmp";
  const int to = OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (to < 0) {
    CloseQuietly(from);
    return false;
  }
  bool ok = true;
  std::uint8_t buffer[8192];
  for (;;) {
    const ssize_t n = RetryOnEintr([&] { return ::read(from, buffer, sizeof buffer); });
    if (n == 0) break;
    if (n < 0 || !WriteAll(to, buffer, static_cast<std::size_t>(n))) {
      ok = false;
      break;
    }
  }
  CloseQuietly(from);
  if (!ok) {
    CloseQuietly(to);
    ::unlink(temp.c_str());
    return false;
  }
  ok = SyncAndRenameOver(to, temp, kept);
  CloseQuietly(to);
  return ok;
}

}  // namespace game
