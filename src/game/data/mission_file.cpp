// mission_file.cpp: reading and writing the missions file (mission_file.h).
// Depends on: mission_file.h, save_file.h (the regular-file read, setting aside, the whole
// replace).
#include "game/data/mission_file.h"

#include "game/data/save_file.h"

namespace game {
namespace {

constexpr std::size_t kMaxBytes = 4096;  // seven short lines

}  // namespace

LoadedMissions LoadMissions(const std::string& path, std::uint32_t seed, bool lookOnly) {
  LoadedMissions loaded;
  loaded.list = MissionList(seed);
  // What a writer killed before its rename left goes at the next start; a game that only looks
  // (another holds the folder) leaves that game's files alone.
  if (!lookOnly) SweepTemporaries(path);
  const FileRead read = ReadRegularFile(path, kMaxBytes);
  if (read.status == FileRead::Status::Missing) return loaded;  // none yet
  if (read.status == FileRead::Status::Read) {
    if (auto list = MissionList::Decode(std::string(read.bytes.begin(), read.bytes.end()))) {
      loaded.list = std::move(*list);
      loaded.found = true;
      return loaded;
    }
  }
  loaded.unreadable = true;
  if (lookOnly) {
    loaded.keptInPlace = true;
    return loaded;
  }
  // Moved aside whole; where it cannot be moved it stays, and nothing may be written over it.
  loaded.keptInPlace = !SetAside(path).has_value();
  return loaded;
}

bool SaveMissions(const std::string& path, const MissionList& list, const std::function<void()>& beforeRename) {
  return ReplaceFileWhole(path, list.Encode(), beforeRename);
}

}  // namespace game
