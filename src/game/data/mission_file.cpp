// mission_file.cpp: reading and writing the missions file (mission_file.h).
// Depends on: mission_file.h, kept_file.h (reading it at the start), save_file.h (the whole
// replace).
#include "game/data/mission_file.h"

#include "game/data/kept_file.h"
#include "game/data/save_file.h"

namespace game {
namespace {

constexpr std::size_t kMaxBytes = 4096;  // seven short lines

}  // namespace

LoadedMissions LoadMissions(const std::string& path, std::uint32_t seed, bool lookOnly) {
  LoadedMissions loaded;
  loaded.list = MissionList(seed);
  const KeptRead read = ReadKeptFile(path, kMaxBytes, lookOnly, [&](const std::string& text) {
    auto list = MissionList::Decode(text);
    if (list) loaded.list = std::move(*list);
    return loaded.found = list.has_value();
  });
  loaded.unreadable = read.unreadable;
  loaded.keptInPlace = read.keptInPlace;
  return loaded;
}

bool SaveMissions(const std::string& path, const MissionList& list, const std::function<void()>& beforeRename) {
  return ReplaceFileWhole(path, list.Encode(), beforeRename);
}

}  // namespace game
