// save_file.h: the file under the saved progress. The record is saved every frame, so a save
// must cost next to nothing and a process killed halfway through one must still leave a
// record that loads.
// Nothing here opens what is not a regular file, writes through a link, or replaces a file it
// did not make: a file at the path may be someone's only copy of their progress.
// Depends on: nothing but the standard library (POSIX file calls in the .cpp).
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

std::chrono::steady_clock::time_point SteadyNow() noexcept;
using FileClock = std::chrono::steady_clock::time_point (*)() noexcept;

// When to try a failed write of a file again: kRetryInterval after the failure, or at once when
// the folder or the path has changed in the meantime (the folder made again, its mode or owner
// changed, something at the path removed). A folder that cannot take the file would otherwise
// cost a write, a flush and a rename every frame. Looks only at the disk and never allocates
// once made.
class RetryGate {
 public:
  static constexpr std::chrono::milliseconds kRetryInterval{1000};

  explicit RetryGate(const std::string& path, FileClock now = &SteadyNow);

  // No failure is waiting, or its wait is over.
  bool MayTry() noexcept;
  void Failed() noexcept;
  void Succeeded() noexcept { failing_ = false; }
  bool failing() const { return failing_; }

 private:
  // What the folder and the path were when a write failed.
  struct Place {
    int folderError = 0, pathError = 0;
    std::uint64_t folderDev = 0, folderIno = 0, pathDev = 0, pathIno = 0;
    unsigned folderMode = 0, folderUid = 0, pathMode = 0;
    bool operator==(const Place&) const = default;
  };
  Place PlaceNow() const noexcept;

  std::string path_, folder_;
  FileClock now_;
  bool failing_ = false;
  std::chrono::steady_clock::time_point retryAt_{};
  Place failedAt_{};
};

// Writes one small file again and again, cheaply and so that a process killed at any moment
// leaves either the old or the new contents, never a mix.
//
// While the length stays the same a save is one overwrite of the file it already has open, and
// a save of the very bytes last written writes nothing at all; a new length, a first save, or a
// file changed from outside goes through a fresh file beside it that is renamed over the path.
// Nothing is opened until the first Write.
//
// Whether the path still names the kept file (not deleted, renamed over or resized from
// outside) is looked at once every kCheckInterval rather than at every save, and once more when
// the writer closes: a file changed from outside gets the last record anew, unchanged or not, at
// the first save after the next look, or at the close.
//
// After a failure the next attempts wait as RetryGate says.
class SaveFile {
 public:
  using Clock = FileClock;

  // Above this size one write can be cut short by a kill (the kernel checks for it between
  // pages), so larger contents always take the rename way.
  static constexpr std::size_t kMaxInPlaceBytes = 4096;
  static constexpr std::chrono::milliseconds kRetryInterval = RetryGate::kRetryInterval;
  // How long a save may go on trusting that the path names the kept file: a lookup of the path
  // costs as much as the write itself, and the frames between two looks are all it risks.
  static constexpr std::chrono::milliseconds kCheckInterval{250};

  explicit SaveFile(std::string path, Clock now = &SteadyNow);
  ~SaveFile();  // puts the last record back at the path if it was changed from outside, closes
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // Replaces the file's contents with the bytes. False on any failure; never throws, never
  // logs. After a failure the file holds the old or the new contents, and the next Write
  // starts over from whatever is on disk.
  bool Write(const std::uint8_t* data, std::size_t size) noexcept;

  const std::string& path() const { return path_; }
  // The last Write was put off after an earlier failure, not tried.
  bool waiting() const { return waiting_; }
  // The errno of the last failed Write (0 before any failure).
  int error() const { return error_; }

 private:
  bool CanOverwriteInPlace(std::size_t size) noexcept;
  bool PathNamesKeptFile() const noexcept;
  bool SameAsLast(const std::uint8_t* data, std::size_t size) const noexcept;
  void Remember(const std::uint8_t* data, std::size_t size) noexcept;
  bool WriteInPlace(const std::uint8_t* data, std::size_t size) noexcept;
  bool WriteBesideAndRename(const std::uint8_t* data, std::size_t size) noexcept;
  void Adopt(int fd, std::size_t size) noexcept;
  void Forget() noexcept;

  std::string path_;
  std::string tempPath_;  // made up front so that Write never allocates
  Clock now_;
  RetryGate gate_;
  bool waiting_ = false;
  int error_ = 0;
  int fd_ = -1;
  std::size_t size_ = 0;  // length of the kept file as this object last left it
  std::uint64_t dev_ = 0;
  std::uint64_t ino_ = 0;
  std::chrono::steady_clock::time_point checkAt_{};  // when the path is next looked at
  // The bytes the kept file holds, as this object last wrote them (only while fd_ is open and
  // they fit in place).
  bool lastKnown_ = false;
  std::array<std::uint8_t, kMaxInPlaceBytes> last_{};
};

// What reading a file found. Missing means nothing at all is at the path (not even a link);
// anything else there that cannot be read whole is Unusable, with what is wrong in words.
struct FileRead {
  enum class Status { Read, Missing, Unusable };
  Status status = Status::Missing;
  std::vector<std::uint8_t> bytes;  // Read: the whole file
  std::string problem;              // e.g. "is a directory", "is larger than 1048576 bytes"
};

// Reads a regular file (or one a link leads to) of at most maxBytes. Never opens anything else,
// so a pipe or a device at the path cannot block or feed it.
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes);
// The same into `result`, whose bytes keep their room from one read to the next.
void ReadRegularFile(const std::string& path, std::size_t maxBytes, FileRead& result);

// The whole file if it is a readable regular file of at most maxBytes; otherwise nullopt.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes);
// A text file's lines, each without its '\n'; the newline that ends the last line starts none.
std::vector<std::string> TextLines(const std::string& text);

// Moves whatever is at the path (a file, a folder, a link itself) to path + suffix, or to
// path + suffix + ".1", ".2"... up to kMaxSetAside, the first name that is free, never
// replacing anything. The name it now has, or nullopt when it could not be moved.
inline constexpr int kMaxSetAside = 99;
std::optional<std::string> SetAside(const std::string& path, const std::string& suffix = ".bad");

// What is at the path when a write must not replace it: anything but a regular file or a link to
// one (a folder, a pipe, a device, a socket, a link to one of those or to nothing), in words
// ("is a FIFO (named pipe), not a regular file"). nullopt for those and for nothing at all.
std::optional<std::string> InTheWay(const std::string& path);

// The temporary files ReplaceFileWhole makes are named path + kTemporaryInfix + six letters or
// digits.
inline constexpr const char* kTemporaryInfix = ".tmp-";

// Writes `bytes` as the whole of a small file that changes seldom: a fresh file made exclusively
// beside `path`, synced and renamed over it, then the folder synced, so that a process killed at
// any moment leaves the old contents or the new. `beforeRename` runs between the synced write and
// the rename (for tests that stop a writer there). False on any failure, and the old file stays;
// so does anything InTheWay names, which is never replaced (errno EISDIR for a folder, else
// EEXIST).
bool ReplaceFileWhole(const std::string& path, const std::string& bytes,
                      const std::function<void()>& beforeRename = {});
// Removes the temporary files of ReplaceFileWhole beside `path` that a writer killed before its
// rename left: regular files of exactly that name and nothing else. The number removed. Another
// game writing at that moment loses that write and makes it again.
int SweepTemporaries(const std::string& path);

// The folder a path names a file in: "." for a bare name.
std::string FolderOf(const std::string& path);

// The text with control characters shown as '?', so that a message quoting a path or bytes
// from a file stays one line on any terminal.
std::string OneLine(std::string text);

}  // namespace game
