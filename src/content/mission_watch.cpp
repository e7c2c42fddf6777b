// mission_watch.cpp: the run's missions watcher (mission_watch.h).
// Depends on: mission_watch.h, scarab_magnet.h, engine, game (missions, store, runner, run
// controller, rounding).
#include "content/mission_watch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/scarab_magnet.h"
#include "engine/engine.h"
#include "game/common/rounding.h"
#include "game/data/data_management.h"
#include "game/data/missions.h"
#include "game/flow/gameplay_controller.h"
#include "game/runner/swipes.h"

namespace content {

namespace {

using game::MissionKind;

ObstacleCourse::Encounters Less(const ObstacleCourse::Encounters& a, const ObstacleCourse::Encounters& b) {
  return {a.pillar - b.pillar, a.barrier - b.barrier, a.beam - b.beam, a.rows - b.rows};
}

}  // namespace

void MissionWatch::OnStart() {
  if (game::Missions::instance) {
    game::Missions::instance->BeginRun();
    lastPaid_ = game::Missions::instance->paid();
  }
  if (const game::DataManagement* store = game::DataManagement::instance.get()) {
    lastGold_ = store->coinScore;
    lastKeys_ = store->ankhKey;
  }
  if (notice) notice->SetActive(false);
}

void MissionWatch::CountPickups() {
  game::Missions& missions = *game::Missions::instance;
  if (const game::DataManagement* store = game::DataManagement::instance.get()) {
    // The store's gold rises by the coins picked up and by what missions paid; only the coins count.
    const std::int64_t coins = std::int64_t{store->coinScore} - lastGold_ - (missions.paid() - lastPaid_);
    const std::int32_t keys = store->ankhKey - lastKeys_;
    lastGold_ = store->coinScore;
    lastKeys_ = store->ankhKey;
    lastPaid_ = missions.paid();
    if (coins > 0) {
      const auto n = static_cast<std::int32_t>(coins);
      for (MissionKind kind : {MissionKind::CoinsInRun, MissionKind::CoinsInSession, MissionKind::Coins})
        missions.Count(kind, n);
    }
    if (keys > 0) missions.Count(MissionKind::Keys, keys);
  }
  if (const ScarabMagnet* magnet = ScarabMagnet::instance.get()) {
    missions.Count(MissionKind::Scarabs, magnet->taken() - lastScarabs_);
    missions.Count(MissionKind::MagnetCoins, magnet->pulledIn() - lastPulled_);
    lastScarabs_ = magnet->taken();
    lastPulled_ = magnet->pulledIn();
  }
}

void MissionWatch::CountRows(bool running) {
  const ObstacleCourse* course = ObstacleCourse::instance.get();
  if (course) {
    const ObstacleCourse::Encounters now = course->encounters();
    const ObstacleCourse::Encounters rise = Less(now, lastRows_);
    if (rise.rows > 0) reached_.push_back({clock_, rise});
    lastRows_ = now;
  }
  // A row that ended the run was reached but not got past.
  if (!running) reached_.clear();
  game::Missions& missions = *game::Missions::instance;
  while (!reached_.empty() && clock_ - reached_.front().at >= kRowSettles) {
    const ObstacleCourse::Encounters& r = reached_.front().rows;
    missions.Count(MissionKind::Pillars, r.pillar);
    missions.Count(MissionKind::Barriers, r.barrier);
    missions.Count(MissionKind::Beams, r.beam);
    inRun_ = {inRun_.pillar + r.pillar, inRun_.barrier + r.barrier, inRun_.beam + r.beam, inRun_.rows + r.rows};
    reached_.pop_front();
  }
  missions.Reach(MissionKind::RowsInRun, inRun_.rows);
  missions.Reach(MissionKind::BarriersInRun, inRun_.barrier);
  missions.Reach(MissionKind::BeamsInRun, inRun_.beam);
}

void MissionWatch::OnFrame() {
  game::Missions* missions = game::Missions::instance.get();
  const game::Swipes* runner = game::Swipes::instance.get();
  if (!missions || !runner) return;
  if (!started_) {
    // The course's counts as this run found them (the menu's own run shares its level).
    if (const ObstacleCourse* course = ObstacleCourse::instance.get()) lastRows_ = course->encounters();
    started_ = true;
  }
  const bool over = runner->isGameover;
  clock_ += DeltaTime();
  CountPickups();
  CountRows(!over);
  if (!over) {
    running_ += DeltaTime();
    missions->Reach(MissionKind::SecondsInRun, static_cast<std::int32_t>(std::floor(running_)));
    if (const game::GameplayController* run = game::GameplayController::instance.get())
      missions->Reach(MissionKind::ScoreInRun, game::RoundHalfToEven(run->score));
  }
  if (over && !over_) {
    // A continued run is still one run: its first game over counts it.
    if (!endedOnce_) missions->Count(MissionKind::Runs, 1);
    endedOnce_ = true;
    missions->Flush();
  } else if (!over && over_) {
    missions->Count(MissionKind::Continues, 1);
  }
  over_ = over;
  // The rewards paid this frame are not coins for the next one (at the gold's limit a reward
  // pays nothing into the store, and the rise would be off by it).
  if (const game::DataManagement* store = game::DataManagement::instance.get()) lastGold_ = store->coinScore;
  lastPaid_ = missions->paid();
  Tell();
}

void MissionWatch::Tell() {
  const game::Missions& missions = *game::Missions::instance;
  const auto& done = missions.doneThisRun();
  if (done.size() > told_) {
    const game::Mission& m = done.back();
    if (noticeText) noticeText->text = "MISSION DONE: " + m.Text() + "  +" + std::to_string(m.Reward());
    told_ = done.size();
    noticeLeft_ = kNoticeSeconds;
  }
  // Told in running time: a game over's stopped world does not keep it up over the panel.
  noticeLeft_ = over_ ? 0.0f : std::max(0.0f, noticeLeft_ - DeltaTime());
  if (notice && notice->activeSelf() != (noticeLeft_ > 0.0f)) notice->SetActive(noticeLeft_ > 0.0f);
  if (magnetText) {
    const ScarabMagnet* magnet = ScarabMagnet::instance.get();
    const bool on = magnet && magnet->active() && !over_;
    if (magnetText->gameObject().activeSelf() != on) magnetText->gameObject().SetActive(on);
    if (on) {
      const std::string left = "SCARAB " + std::to_string(static_cast<int>(std::ceil(magnet->secondsLeft()))) + "s";
      if (magnetText->text != left) magnetText->text = left;
    }
  }
  if (summaryText && over_) {
    const std::string line = missions.SummaryLine();
    if (summaryText->text != line) summaryText->text = line;
  }
}

}  // namespace content
