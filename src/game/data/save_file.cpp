// save_file.cpp: the save file's writes, its whole-file read (and a text's lines) and the
// moving aside of a file that cannot be used.
// Depends on: save_file.h, POSIX (open, pwrite, write, read, fstat, lstat, stat, fsync, rename,
// unlink, close, opendir), Linux's renameat2 where the C library has it.
#include "game/data/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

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
// Both keep errno, so that a failed save can say what went wrong first.
void CloseQuietly(int fd) noexcept {
  const int error = errno;
  if (fd >= 0) ::close(fd);
  errno = error;
}

void UnlinkQuietly(const std::string& path) noexcept {
  const int error = errno;
  ::unlink(path.c_str());
  errno = error;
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

bool SameFile(const struct stat& a, const struct stat& b) noexcept {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool SizeIs(const struct stat& st, std::size_t size) noexcept {
  return st.st_size >= 0 && static_cast<std::uint64_t>(st.st_size) == size;
}

// Whether a rename may put a file of ours at the path: nothing is there, a regular file, or a
// link to one. Anything else (a pipe, a device, a socket, a folder, a link to one of those or to
// nothing) is someone else's and is never replaced. Other errors are left for the write to meet.
bool Replaceable(const char* path) noexcept {
  struct stat st;
  if (::lstat(path, &st) != 0) return true;
  if (S_ISREG(st.st_mode)) return true;
  if (S_ISLNK(st.st_mode)) return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
  return false;
}

// Fails a write that Replaceable refused, with the errno that tells it best.
bool RefuseToReplace(const char* path) noexcept {
  struct stat st;
  errno = ::stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
  return false;
}

// Finishes a file written beside its destination: flushed before the rename, so that after a
// power cut the name never points at a file whose data never reached the disk. The destination
// is looked at again first: something may have been put there while the file was flushed.
bool SyncAndRenameOver(int fd, const std::string& from, const std::string& to) noexcept {
  if (!SyncRetrying(fd)) {
    UnlinkQuietly(from);
    return false;
  }
  if (!Replaceable(to.c_str())) {
    UnlinkQuietly(from);
    return RefuseToReplace(to.c_str());
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  UnlinkQuietly(from);
  return false;
}

// A new name for a file without ever replacing what is there already.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) noexcept {
#if defined(RENAME_NOREPLACE) && !defined(__EMSCRIPTEN__)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;  // else a file system without the flag
#endif
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return errno == ENOENT && ::rename(from.c_str(), to.c_str()) == 0;
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something other than a regular file";
}

std::string Because(const char* what, int error) { return std::string(what) + " (" + std::strerror(error) + ")"; }

}  // namespace

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The waits here are a quarter of a second and more, so the kernel's coarse tick (a few
// milliseconds) is fine enough, and it is read for a fraction of the precise clock's cost. Both
// count from the same moment.
std::chrono::steady_clock::time_point SteadyNow() noexcept {
#if defined(CLOCK_MONOTONIC_COARSE) && !defined(__EMSCRIPTEN__)
  struct timespec ts;
  if (::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) == 0)
    return std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec)));
#endif
  return std::chrono::steady_clock::now();
}

RetryGate::RetryGate(const std::string& path, FileClock now) : path_(path), folder_(FolderOf(path)), now_(now) {}

bool RetryGate::MayTry() noexcept { return !failing_ || now_() >= retryAt_ || !(PlaceNow() == failedAt_); }

void RetryGate::Failed() noexcept {
  failing_ = true;
  retryAt_ = now_() + kRetryInterval;
  failedAt_ = PlaceNow();
}

// Times are not compared with the folder's: every failed attempt itself touches them.
RetryGate::Place RetryGate::PlaceNow() const noexcept {
  Place place;
  struct stat st;
  if (::stat(folder_.c_str(), &st) == 0) {
    place.folderDev = static_cast<std::uint64_t>(st.st_dev);
    place.folderIno = static_cast<std::uint64_t>(st.st_ino);
    place.folderMode = static_cast<unsigned>(st.st_mode);
    place.folderUid = static_cast<unsigned>(st.st_uid);
  } else {
    place.folderError = errno;
  }
  if (::lstat(path_.c_str(), &st) == 0) {
    place.pathDev = static_cast<std::uint64_t>(st.st_dev);
    place.pathIno = static_cast<std::uint64_t>(st.st_ino);
    place.pathMode = static_cast<unsigned>(st.st_mode);
  } else {
    place.pathError = errno;
  }
  return place;
}

SaveFile::SaveFile(std::string path, Clock now)
    : path_(std::move(path)), tempPath_(path_ + ".tmp"), now_(now), gate_(path_, now) {}

SaveFile::~SaveFile() {
  // The last look at the path: a file removed or replaced since the last one gets the last
  // record back, as the next save would have given it.
  if (fd_ >= 0 && lastKnown_ && !PathNamesKeptFile()) WriteBesideAndRename(last_.data(), size_);
  Forget();
}

bool SaveFile::Write(const std::uint8_t* data, std::size_t size) noexcept {
  waiting_ = !gate_.MayTry();
  if (waiting_) return false;
  errno = 0;
  bool written = false;
  if (CanOverwriteInPlace(size)) {
    // The kept file holds these very bytes already: most frames change nothing.
    written = SameAsLast(data, size) || WriteInPlace(data, size);
    // A failed overwrite may have left the descriptor unusable or the file half written;
    // the rename below puts whole contents back either way.
    if (!written) Forget();
  }
  if (!written) written = WriteBesideAndRename(data, size);
  if (written) {
    Remember(data, size);
    gate_.Succeeded();
  } else {
    error_ = errno != 0 ? errno : EIO;  // a write of no bytes sets none
    gate_.Failed();
  }
  return written;
}

bool SaveFile::CanOverwriteInPlace(std::size_t size) noexcept {
  if (size > kMaxInPlaceBytes) return false;
  if (fd_ < 0) {
    // A file from an earlier run of the right length spares the session its first rename.
    // Only a regular file is opened, and never through a link: the rename replaces a link with
    // a plain file, which is what the check of the path below would make a later save do anyway.
    // A pipe is not even opened, since opening one waits for its other end.
    struct stat before;
    if (::lstat(path_.c_str(), &before) != 0 || !S_ISREG(before.st_mode) || !SizeIs(before, size)) return false;
    const int fd = OpenRetrying(path_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !SameFile(st, before) || !SizeIs(st, size)) {
      CloseQuietly(fd);
      return false;
    }
    Adopt(fd, size);
    if (fd_ < 0) return false;
  }
  if (size != size_) return false;
  // Looked at once in a while, not at every save: the lookup costs as much as the write.
  const auto now = now_();
  if (now < checkAt_) return true;
  if (!PathNamesKeptFile()) return false;
  checkAt_ = now + kCheckInterval;
  return true;
}

// The path must still name the open file at the length we left it: a file deleted, renamed
// over or resized from outside would otherwise take every later save unseen. The kept
// descriptor pins its inode, so a matching number cannot be a recycled one.
bool SaveFile::PathNamesKeptFile() const noexcept {
  const int error = errno;
  struct stat st;
  const bool same = ::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                    static_cast<std::uint64_t>(st.st_dev) == dev_ && static_cast<std::uint64_t>(st.st_ino) == ino_ &&
                    SizeIs(st, size_);
  errno = error;
  return same;
}

bool SaveFile::SameAsLast(const std::uint8_t* data, std::size_t size) const noexcept {
  return lastKnown_ && size == size_ && (size == 0 || std::memcmp(data, last_.data(), size) == 0);
}

void SaveFile::Remember(const std::uint8_t* data, std::size_t size) noexcept {
  lastKnown_ = fd_ >= 0 && size == size_ && size <= last_.size();
  if (lastKnown_ && size > 0 && data != last_.data()) std::memcpy(last_.data(), data, size);
}

bool SaveFile::WriteInPlace(const std::uint8_t* data, std::size_t size) noexcept {
  if (size == 0) return true;
  // One call, never a loop: a single write of at most a page to a regular file is not torn by
  // a kill, while a second call after a short first one would be.
  const ssize_t n = RetryOnEintr([&] { return ::pwrite(fd_, data, size, 0); });
  return n >= 0 && static_cast<std::size_t>(n) == size;
}

bool SaveFile::WriteBesideAndRename(const std::uint8_t* data, std::size_t size) noexcept {
  // Only a file of ours, or nothing, is renamed over: a pipe, a device or a folder at the path
  // is known before anything is written or flushed, and left as it is.
  if (!Replaceable(path_.c_str())) return RefuseToReplace(path_.c_str());
  // A temporary left by a killed run, or a link someone put there, is removed rather than
  // written through; the new one is made afresh, and only here.
  ::unlink(tempPath_.c_str());
  const int fd = OpenRetrying(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  if (!WriteAll(fd, data, size)) {
    CloseQuietly(fd);
    UnlinkQuietly(tempPath_);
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
  checkAt_ = now_() + kCheckInterval;  // the path was looked at just now
  dev_ = static_cast<std::uint64_t>(st.st_dev);
  ino_ = static_cast<std::uint64_t>(st.st_ino);
}

void SaveFile::Forget() noexcept {
  CloseQuietly(fd_);
  fd_ = -1;
  size_ = 0;
  lastKnown_ = false;
  dev_ = 0;
  ino_ = 0;
}

#if defined(O_NOATIME) && !defined(__EMSCRIPTEN__)
constexpr int kNoAccessTime = O_NOATIME;
#else
constexpr int kNoAccessTime = 0;
#endif

// What an open descriptor is. glibc's fstat asks the kernel's fstatat with an empty path, which
// costs a load a tenth more than the kernel's own fstat; where the two agree on the layout of
// struct stat, the kernel's is called directly.
static int StatOpenFile(int fd, struct stat& st) noexcept {
#if defined(__linux__) && defined(SYS_fstat) && (defined(__x86_64__) || defined(__aarch64__)) && \
    !defined(__EMSCRIPTEN__)
  return static_cast<int>(::syscall(SYS_fstat, fd, &st));
#else
  return ::fstat(fd, &st);
#endif
}

// What is wrong with a path that did not open as a regular file (`openError` the errno of a
// failed open, or 0 when something else opened): looked at only on this rare way, so that a read
// that works walks the path once.
static void TellUnreadable(const std::string& path, int openError, FileRead& result) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) {
      result.status = FileRead::Status::Missing;
      result.problem = "no such file";
    } else {
      result.problem = Because("cannot be looked at", errno);
    }
  } else if (S_ISDIR(st.st_mode)) {
    result.problem = "is a directory";
  } else if (S_ISLNK(st.st_mode)) {
    result.problem = openError == ENOENT || openError == ELOOP ? "is a link that leads to no file"
                     : openError != 0                          ? Because("cannot be read", openError)
                                                               : "is a link to something that is not a regular file";
  } else if (S_ISREG(st.st_mode) && openError != 0) {
    result.problem = Because("cannot be read", openError);
  } else {
    result.problem = "is not a regular file";
  }
}

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  FileRead result;
  ReadRegularFile(path, maxBytes, result);
  return result;
}

void ReadRegularFile(const std::string& path, std::size_t maxBytes, FileRead& result) {
  result.status = FileRead::Status::Unusable;
  result.bytes.clear();
  result.problem.clear();
  // Opened at once, without waiting and never as a controlling terminal, so that a pipe or a
  // device at the path (or where a link leads) cannot block the game; fstat tells what it is
  // before any read, and nothing but a regular file is read.
  // Without touching its access time where the file is ours to say so (O_NOATIME is refused
  // with EPERM for anyone else's): nothing reads it, and keeping it costs every read.
  int fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | kNoAccessTime);
  if (fd < 0 && errno == EPERM && kNoAccessTime != 0) fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
  struct stat st;
  if (fd < 0 || StatOpenFile(fd, st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
    const int openError = fd < 0 ? errno : 0;
    CloseQuietly(fd);
    TellUnreadable(path, openError, result);
    return;
  }
  const auto tooLarge = [maxBytes] { return "is larger than " + std::to_string(maxBytes) + " bytes"; };
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    CloseQuietly(fd);
    result.problem = tooLarge();
    return;
  }
  // Read until end of file rather than trusting the size: the file may grow in the meantime,
  // and one byte of room past maxBytes is how growth beyond it shows. A read that brings as many
  // bytes as fstat told, with room for more, has met the end: no further read is needed for it.
  const auto expected = static_cast<std::size_t>(st.st_size);
  std::vector<std::uint8_t>& bytes = result.bytes;
  bytes.resize(expected + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (filled > maxBytes) break;
      const std::size_t room = maxBytes - filled + 1;
      bytes.resize(filled + (room < filled ? room : filled));  // filled is never 0 here
    }
    const ssize_t n = RetryOnEintr([&] { return ::read(fd, bytes.data() + filled, bytes.size() - filled); });
    if (n < 0) {
      const int error = errno;
      CloseQuietly(fd);
      bytes.clear();
      result.problem = Because("cannot be read", error);
      return;
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
    if (filled == expected && filled < bytes.size()) break;
  }
  CloseQuietly(fd);
  bytes.resize(filled);
  if (filled > maxBytes) {
    bytes.clear();
    result.problem = tooLarge();
    return;
  }
  result.status = FileRead::Status::Read;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  FileRead read = ReadRegularFile(path, maxBytes);
  if (read.status != FileRead::Status::Read) return std::nullopt;
  return std::move(read.bytes);
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::optional<std::string> SetAside(const std::string& path, const std::string& suffix) {
  if (suffix.empty()) return std::nullopt;  // the new name would be the file itself
  for (int n = 0; n <= kMaxSetAside; ++n) {
    std::string name = path + suffix;
    if (n > 0) name.append(".").append(std::to_string(n));
    if (RenameWithoutReplacing(path, name)) return name;
    if (errno != EEXIST && errno != ENOTEMPTY) return std::nullopt;
  }
  return std::nullopt;
}

std::string OneLine(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return text;
}

bool ReplaceFileWhole(const std::string& path, const std::string& bytes, const std::function<void()>& beforeRename) {
  if (!Replaceable(path.c_str())) return RefuseToReplace(path.c_str());
  // mkstemp makes its file with O_EXCL: never one that someone else already put there.
  std::vector<char> temp(path.begin(), path.end());
  for (char c : std::string(kTemporaryInfix) + "XXXXXX") temp.push_back(c);
  temp.push_back('\0');
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  const bool written =
      WriteAll(fd, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) && SyncRetrying(fd);
  const bool ready = ::close(fd) == 0 && written;
  if (ready && beforeRename) beforeRename();
  // Looked at again just before the rename: something may have been put there meanwhile.
  const bool inTheWay = ready && !Replaceable(path.c_str());
  if (!ready || inTheWay || std::rename(temp.data(), path.c_str()) != 0) {
    UnlinkQuietly(temp.data());
    if (inTheWay) RefuseToReplace(path.c_str());
    return false;
  }
  // The rename itself lasts once the folder is synced.
  const int dir = OpenRetrying(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

int SweepTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::size_t slash = path.rfind('/');
  const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + kTemporaryInfix;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // Exactly what mkstemp makes of the pattern: six letters or digits after the prefix.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      continue;
    const std::string full = folder + "/" + name;
    struct stat st;
    if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(full.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

std::optional<std::string> InTheWay(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
  if (S_ISLNK(st.st_mode)) {
    if (::stat(path.c_str(), &st) != 0) return std::string("is a link that leads to no file");
    if (S_ISREG(st.st_mode)) return std::nullopt;
    return "is a link to " + KindOf(st.st_mode) + ", not to a regular file";
  }
  if (S_ISDIR(st.st_mode)) return std::string("is a directory");
  return "is " + KindOf(st.st_mode) + ", not a regular file";
}

}  // namespace game
