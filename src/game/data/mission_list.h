// mission_list.h: the player's three missions: what each asks (a kind from the table below and
// a target that rises each time that kind is done), how far it has got, the gold it pays, and
// which mission takes a done one's place. Plain data with its text form; the file and the
// game's use of it live elsewhere (mission_file.h, missions.h).
//
// The text form, after a header:
//
//   ankh-runner missions 1
//   done 7
//   draw 2891336453
//   levels 1 0 2 0 0 1 0 0 0 0 0 1 0 0 0 0
//   mission 4 2 35
//   mission 0 1 0
//   mission 11 1 120
//
// (missions done in all; the state of the draw of the next mission; how many times each kind
// was done; each mission's kind, level and progress).
// Depends on: nothing but the standard library.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class MissionKind : std::uint8_t {
  CoinsInRun,      // collect N coins in one run
  Beams,           // roll under N gates
  Barriers,        // jump N walls
  Pillars,         // dodge N pillar rows
  SecondsInRun,    // run N seconds in one run
  Keys,            // pick up N ankh keys
  Runs,            // play N runs
  BeamsInRun,      // roll under N gates in one run
  CoinsInSession,  // collect N coins in one session
  ScoreInRun,      // score N in one run
  Scarabs,         // pick up N golden scarabs
  Coins,           // collect N coins
  RowsInRun,       // get past N obstacle rows in one run
  Continues,       // carry on N times with a key
  BarriersInRun,   // jump N walls in one run
  MagnetCoins,     // pull in N coins with the scarab
  Count
};
inline constexpr std::size_t kMissionKinds = static_cast<std::size_t>(MissionKind::Count);

// What a mission's progress counts over: every run alike, one run, or one launch of the game.
enum class MissionScope : std::uint8_t { Always, Run, Session };

struct MissionRule {
  const char* text;  // with "N" where the target goes
  MissionScope scope;
  std::int32_t base, step;          // target at level 0, and its rise per level
  std::int32_t reward, rewardStep;  // gold paid at level 0, and its rise per level
};
const MissionRule& RuleOf(MissionKind kind);

struct Mission {
  MissionKind kind = MissionKind::CoinsInRun;
  std::int32_t level = 0;     // the times this kind had been done when it was drawn
  std::int32_t progress = 0;  // never above the target
  bool operator==(const Mission&) const = default;

  std::int32_t Target() const;
  std::int32_t Reward() const;
  // "Collect 60 coins in one run"
  std::string Text() const;
};

class MissionList {
 public:
  static constexpr std::size_t kActive = 3;
  static constexpr std::int32_t kMaxLevel = 1000;

  // Three missions of different kinds, drawn from `seed`.
  explicit MissionList(std::uint32_t seed = 1);

  const std::array<Mission, kActive>& missions() const { return missions_; }
  std::int32_t done() const { return done_; }
  std::int32_t LevelOf(MissionKind kind) const { return levels_[static_cast<std::size_t>(kind)]; }

  // Adds `amount` to the missions of `kind`. Each one that reaches its target is done: it is
  // returned (as it was when done) and a mission of another kind takes its place.
  std::vector<Mission> Count(MissionKind kind, std::int32_t amount);
  // Progress of a mission of this kind becomes `value` when that is more (a one-run best).
  std::vector<Mission> Reach(MissionKind kind, std::int32_t value);
  // A new run or a new session: the missions of that scope start again from nothing.
  void Restart(MissionScope scope);

  bool operator==(const MissionList&) const = default;

  std::string Encode() const;
  // The list of a text made by Encode; nullopt for anything else (a wrong header, a missing or
  // extra line, a kind out of the table or twice, a level or progress out of range).
  static std::optional<MissionList> Decode(const std::string& text);

 private:
  std::vector<Mission> Finish(std::size_t slot);
  MissionKind Draw();

  std::array<Mission, kActive> missions_{};
  std::array<std::int32_t, kMissionKinds> levels_{};
  std::int32_t done_ = 0;
  std::uint32_t draw_ = 1;
};

}  // namespace game
