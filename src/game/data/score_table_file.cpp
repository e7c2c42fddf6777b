// score_table_file.cpp: reading and writing the best-scores file (score_table_file.h).
// Depends on: score_table_file.h, save_file.h, POSIX (mkstemp, write, fsync, rename, unlink).
#include "game/data/score_table_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "game/data/save_file.h"

namespace game {
namespace {

constexpr std::size_t kMaxBytes = 4096;  // ten short lines

bool WriteAllOf(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

LoadedScores LoadScoreTable(const std::string& path) {
  LoadedScores loaded;
  const FileRead read = ReadRegularFile(path, kMaxBytes);
  if (read.status == FileRead::Status::Missing) return loaded;  // none yet
  if (read.status == FileRead::Status::Read) {
    if (auto table = ScoreTable::Decode(std::string(read.bytes.begin(), read.bytes.end()))) {
      loaded.table = std::move(*table);
      return loaded;
    }
  }
  loaded.unreadable = true;
  // Moved aside whole; where it cannot be moved it stays, and nothing may be written over it.
  loaded.keptInPlace = !SetAside(path).has_value();
  return loaded;
}

bool SaveScoreTable(const std::string& path, const ScoreTable& table, const std::function<void()>& beforeRename) {
  // mkstemp makes its file with O_EXCL: never one that someone else already put there.
  std::string pattern = path + ".XXXXXX";
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  const bool written = WriteAllOf(fd, table.Encode()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (written && closed && beforeRename) beforeRename();
  if (!written || !closed || std::rename(temp.data(), path.c_str()) != 0) {
    ::unlink(temp.data());
    return false;
  }
  // The rename lasts once the directory is synced.
  const int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace game
