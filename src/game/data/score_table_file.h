// score_table_file.h: the best-scores file beside the save. It is written only when the table
// changes, so a write may cost a rename: a fresh temporary file made exclusively beside it,
// synced and renamed over, so that a process killed at any moment leaves the old table or the
// new one; a temporary that a kill left is removed at the next load. An unreadable file is set
// aside (as the save is) before a new one replaces it; one that cannot be moved is never written
// over.
// Depends on: score_table.h, save_file.h (reading regular files, setting aside); POSIX in the .cpp.
#pragma once

#include <functional>
#include <string>

#include "game/data/score_table.h"

namespace game {

inline constexpr const char* kBestScoresFileName = "/best-scores.txt";

struct LoadedScores {
  ScoreTable table;
  bool unreadable = false;   // a file was there and was not a table; it was moved to path + ".bad"
  bool keptInPlace = false;  // ... or it could not be moved, and stays where it is
};

// The table in the file; an empty one when there is none. An unreadable file is kept aside, and
// the temporary files of writes killed before their rename are removed (SweepTemporaries).
// `lookOnly` (a game that keeps nothing in the folder) reads and changes nothing on disk: an
// unreadable file then stays where it is.
LoadedScores LoadScoreTable(const std::string& path, bool lookOnly = false);
// Writes the table whole. `beforeRename` runs between the synced write and the rename (for
// tests that stop a writer there). False on any failure, and the old file stays.
bool SaveScoreTable(const std::string& path, const ScoreTable& table, const std::function<void()>& beforeRename = {});

}  // namespace game
