// missions.h: the player's missions, a persistent singleton beside the data store ("Missions").
// It reads its file (mission_file.h) once, when it is created, and writes it when a mission is
// done and when a run ends. A done mission pays its gold into the store as the menu's rewards
// do: added to the gold and saved at once. The save record itself holds nothing of missions.
//
// The run's watcher tells it what the run did (Count, Reach); it keeps what this run moved on
// and finished, for the in-run notice and the game-over summary.
// Depends on: engine (component, game object), data store, mission_list.h, mission_file.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/data/kept_file.h"
#include "game/data/mission_list.h"

namespace game {

class Missions : public engine::Component {
 public:
  static inline engine::Ref<Missions> instance;
  // The first three missions of a new player, always the same.
  static constexpr std::uint32_t kFirstDraw = 0x2545F491u;

  void OnCreate() override;
  void OnFrame() override;  // writes again what a failed write left waiting

  // A new run: the one-run missions start from nothing.
  void BeginRun();
  // What the run did; a mission that reaches its target pays and makes way at once.
  void Count(MissionKind kind, std::int32_t amount);
  void Reach(MissionKind kind, std::int32_t value);
  // Writes the file when progress moved since it was last written (a run's end).
  void Flush();

  const MissionList& list() const { return list_; }
  // Gold paid for missions in this session, only ever rising: a watcher of the store's gold
  // takes it off to tell coins picked up from rewards.
  std::int64_t paid() const { return paid_; }
  // The missions done in this run, in order, and how many of the three moved on in it.
  const std::vector<Mission>& doneThisRun() const { return doneInRun_; }
  int movedThisRun() const;
  int doneThisSession() const { return doneInSession_; }
  // The file holds the missions as they stand (nothing waits to be written again, nothing held
  // back by a file that could not be moved aside).
  bool saved() const;
  KeptFile* file() { return file_.get(); }  // tests put a failing writer in
  // The game-over summary's line: "MISSION DONE +150 GOLD", "2 MISSIONS MOVED ON", ...
  std::string SummaryLine() const;

 private:
  void Pay(const std::vector<Mission>& finished);
  void Write();

  MissionList list_;
  std::array<Mission, MissionList::kActive> atRunStart_{};
  std::vector<Mission> doneInRun_;
  std::int64_t paid_ = 0;
  int doneInSession_ = 0;
  bool dirty_ = false;
  bool writable_ = true;   // false while an unreadable file that could not be moved is in place
  bool heldBack_ = false;  // a change was not written because of that file
  std::unique_ptr<KeptFile> file_;
};

}  // namespace game
