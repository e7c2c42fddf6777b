// missions.cpp: the kept missions (missions.h).
// Depends on: missions.h, mission_file.h, kept_file.h, counters.h, data_management.h, engine.
#include "game/data/missions.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/common/counters.h"
#include "game/common/persistent_singleton.h"
#include "game/data/data_management.h"
#include "game/data/mission_file.h"

namespace game {

void Missions::OnCreate() {
  if (!ClaimPersistentSingleton(instance, *this)) return;
  const std::string path = engine().DataDirectory() + kMissionsFileName;
  file_ = std::make_unique<KeptFile>(path, "the missions", [this] { return engine().EnsureDataDirectory(); });
  const LoadedMissions loaded = LoadMissions(path, kFirstDraw, engine().DataReadOnly());
  list_ = loaded.list;
  list_.Restart(MissionScope::Session);
  atRunStart_ = list_.missions();
  // As with the best scores: a file that could not be moved aside stays untouched, and this
  // session's missions live in memory; a set-aside one is replaced by the new list at once.
  writable_ = !loaded.keptInPlace;
  if (loaded.unreadable) Write();
}

void Missions::BeginRun() {
  list_.Restart(MissionScope::Run);
  atRunStart_ = list_.missions();
  doneInRun_.clear();
}

void Missions::Count(MissionKind kind, std::int32_t amount) {
  if (amount <= 0) return;
  dirty_ = true;
  Pay(list_.Count(kind, amount));
}

void Missions::Reach(MissionKind kind, std::int32_t value) {
  const MissionList before = list_;
  Pay(list_.Reach(kind, value));
  if (!(list_ == before)) dirty_ = true;
}

void Missions::Pay(const std::vector<Mission>& finished) {
  if (finished.empty()) return;
  for (const Mission& m : finished) {
    doneInRun_.push_back(m);
    ++doneInSession_;
    paid_ += m.Reward();
    if (DataManagement* store = DataManagement::instance.get()) AddToCount(store->coinScore, m.Reward());
  }
  if (DataManagement* store = DataManagement::instance.get()) store->Save();
  Write();
}

void Missions::Flush() {
  if (dirty_) Write();
}

void Missions::OnFrame() {
  if (file_) file_->Retry();
}

bool Missions::saved() const { return !heldBack_ && (!file_ || file_->saved()); }

void Missions::Write() {
  dirty_ = false;
  // With another game on the folder, this session's missions stay in memory.
  if (!file_ || engine().DataReadOnly()) return;
  if (writable_) file_->Keep(list_.Encode());
  else heldBack_ = true;
}

int Missions::movedThisRun() const {
  int moved = 0;
  for (std::size_t i = 0; i < MissionList::kActive; ++i) {
    const Mission& now = list_.missions()[i];
    const Mission& then = atRunStart_[i];
    if (now.kind == then.kind && now.level == then.level && now.progress > then.progress) ++moved;
  }
  return moved;
}

std::string Missions::SummaryLine() const {
  const int moved = movedThisRun();
  std::string line;
  if (!doneInRun_.empty()) {
    std::int64_t gold = 0;
    for (const Mission& m : doneInRun_) gold += m.Reward();
    line = doneInRun_.size() == 1 ? "MISSION DONE" : std::to_string(doneInRun_.size()) + " MISSIONS DONE";
    line += " +" + std::to_string(gold) + " GOLD";
    if (moved > 0) line += ", " + std::to_string(moved) + " MOVED ON";
    return line;
  }
  if (moved == 0) return "NO MISSION MOVED ON";
  return moved == 1 ? "1 MISSION MOVED ON" : std::to_string(moved) + " MISSIONS MOVED ON";
}

}  // namespace game
