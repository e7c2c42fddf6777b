// score_table_file.cpp: reading and writing the best-scores file (score_table_file.h).
// Depends on: score_table_file.h, kept_file.h (reading it at the start), save_file.h (the whole
// replace).
#include "game/data/score_table_file.h"

#include "game/data/kept_file.h"
#include "game/data/save_file.h"

namespace game {
namespace {

constexpr std::size_t kMaxBytes = 4096;  // ten short lines

}  // namespace

LoadedScores LoadScoreTable(const std::string& path, bool lookOnly) {
  LoadedScores loaded;
  const KeptRead read = ReadKeptFile(path, kMaxBytes, lookOnly, [&](const std::string& text) {
    auto table = ScoreTable::Decode(text);
    if (table) loaded.table = std::move(*table);
    return table.has_value();
  });
  loaded.unreadable = read.unreadable;
  loaded.keptInPlace = read.keptInPlace;
  return loaded;
}

bool SaveScoreTable(const std::string& path, const ScoreTable& table, const std::function<void()>& beforeRename) {
  return ReplaceFileWhole(path, table.Encode(), beforeRename);
}

}  // namespace game
