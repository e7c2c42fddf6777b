// mission_file.h: the missions file beside the save. It is written only when a mission moves
// on, so a write may cost a rename: a fresh temporary file made exclusively beside it, synced
// and renamed over, so that a process killed at any moment leaves the old missions or the new.
// An unreadable file is set aside (as the save is) before a new one replaces it; one that
// cannot be moved is never written over.
// Depends on: mission_list.h, save_file.h (reading regular files, setting aside, replacing).
#pragma once

#include <functional>
#include <string>

#include "game/data/mission_list.h"

namespace game {

inline constexpr const char* kMissionsFileName = "/missions.txt";

struct LoadedMissions {
  MissionList list;
  bool found = false;        // a readable file was there
  bool unreadable = false;   // a file was there and was not a mission list; moved to path + ".bad"
  bool keptInPlace = false;  // ... or it could not be moved, and stays where it is
};

// The missions in the file; a new list drawn from `seed` when there is none or it is unreadable.
// `lookOnly` (a game that keeps nothing in the folder) changes nothing on disk.
LoadedMissions LoadMissions(const std::string& path, std::uint32_t seed, bool lookOnly = false);
// Writes the list whole. `beforeRename` runs between the synced write and the rename (for tests
// that stop a writer there). False on any failure, and the old file stays.
bool SaveMissions(const std::string& path, const MissionList& list, const std::function<void()>& beforeRename = {});

}  // namespace game
