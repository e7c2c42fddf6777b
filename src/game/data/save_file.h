// save_file.h: the file under the saved progress. The record is saved every frame, so a save
// must cost next to nothing and a process killed halfway through one must still leave a
// record that loads.
// Depends on: nothing but the standard library (POSIX file calls in the .cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Writes one small file again and again, cheaply and so that a process killed at any moment
// leaves either the old or the new contents, never a mix.
//
// While the length stays the same a save is one overwrite of the file it already has open;
// a new length, a first save, or a file changed from outside goes through a fresh file beside
// it that is renamed over the path. Nothing is opened until the first Write.
class SaveFile {
 public:
  // Above this size one write can be cut short by a kill (the kernel checks for it between
  // pages), so larger contents always take the rename way.
  static constexpr std::size_t kMaxInPlaceBytes = 4096;

  explicit SaveFile(std::string path);
  ~SaveFile();  // closes what it keeps open
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // Replaces the file's contents with the bytes. False on any failure; never throws, never
  // logs. After a failure the file holds the old or the new contents, and the next Write
  // starts over from whatever is on disk.
  bool Write(const std::uint8_t* data, std::size_t size) noexcept;

  const std::string& path() const { return path_; }

 private:
  bool CanOverwriteInPlace(std::size_t size) noexcept;
  bool WriteInPlace(const std::uint8_t* data, std::size_t size) noexcept;
  bool WriteBesideAndRename(const std::uint8_t* data, std::size_t size) noexcept;
  void Adopt(int fd, std::size_t size) noexcept;
  void Forget() noexcept;

  std::string path_;
  std::string tempPath_;  // made up front so that Write never allocates
  int fd_ = -1;
  std::size_t size_ = 0;  // length of the kept file as this object last left it
  std::uint64_t dev_ = 0;
  std::uint64_t ino_ = 0;
};

// The whole file if it exists, is readable and holds at most maxBytes; otherwise nullopt.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path,
                                                       std::size_t maxBytes);

// Keeps a copy of the file beside it as path + suffix (one generation: replaces an older copy).
// False when there is nothing to keep or it cannot be kept.
bool KeepAside(const std::string& path, const std::string& suffix = ".bad");

}  // namespace game
