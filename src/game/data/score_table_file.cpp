// score_table_file.cpp: reading and writing the best-scores file (score_table_file.h).
// Depends on: score_table_file.h, save_file.h (the regular-file read, setting aside, the whole
// replace).
#include "game/data/score_table_file.h"

#include "game/data/save_file.h"

namespace game {
namespace {

constexpr std::size_t kMaxBytes = 4096;  // ten short lines

}  // namespace

LoadedScores LoadScoreTable(const std::string& path, bool lookOnly) {
  LoadedScores loaded;
  // What a writer killed before its rename left goes at the next start; a game that only looks
  // (another holds the folder) leaves that game's files alone, a temporary in the making too.
  if (!lookOnly) SweepTemporaries(path);
  const FileRead read = ReadRegularFile(path, kMaxBytes);
  if (read.status == FileRead::Status::Missing) return loaded;  // none yet
  if (read.status == FileRead::Status::Read) {
    if (auto table = ScoreTable::Decode(std::string(read.bytes.begin(), read.bytes.end()))) {
      loaded.table = std::move(*table);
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

bool SaveScoreTable(const std::string& path, const ScoreTable& table, const std::function<void()>& beforeRename) {
  return ReplaceFileWhole(path, table.Encode(), beforeRename);
}

}  // namespace game
