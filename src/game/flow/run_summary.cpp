// run_summary.cpp: the game-over summary (run_summary.h).
// Depends on: run_summary.h, data store, best scores, run controller, rounding.
#include "game/flow/run_summary.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "game/common/rounding.h"
#include "game/data/best_scores.h"
#include "game/data/data_management.h"
#include "game/data/missions.h"
#include "game/flow/gameplay_controller.h"

namespace game {
namespace {

std::string Prefixed(const char* prefix, std::int32_t value) {
  std::string text = prefix;
  text += std::to_string(value);
  return text;
}

}  // namespace

void RunSummary::OnStart() {
  if (const DataManagement* store = DataManagement::instance.get()) {
    lastGold_ = store->coinScore;
    lastKeys_ = store->ankhKey;
  }
  if (Missions::instance) lastPaid_ = Missions::instance->paid();
  if (BestScores::instance) run_ = BestScores::instance->BeginRun();
  if (newBestMark) newBestMark->SetActive(false);
}

void RunSummary::OnFrame() {
  Tally();
  // Summed up once the world has stopped (0.2 s of game time in, well within the panel's beat),
  // so that the score is the one the run ends with; again after a continue's next game over.
  const bool shown = gameOverPanel && gameOverPanel->activeInHierarchy();
  if (!shown) summarised_ = false;
  else if (!summarised_ && engine().TimeScale() == 0.0f) {
    Summarise();
    summarised_ = true;
  }
  if (continueButton) {
    const DataManagement* store = DataManagement::instance.get();
    continueButton->sprite = store && store->ankhKey > 0 ? kContinueSprite : kNoContinueSprite;
  }
}

void RunSummary::Tally() {
  const DataManagement* store = DataManagement::instance.get();
  if (!store) return;
  // Missions' rewards go into the store's gold too; the run's gold is what it picked up.
  const std::int64_t paid = Missions::instance ? Missions::instance->paid() : 0;
  const std::int64_t picked = std::int64_t{store->coinScore} - lastGold_ - (paid - lastPaid_);
  lastPaid_ = paid;
  if (picked > 0) gold_ += static_cast<std::int32_t>(picked);
  if (store->ankhKey > lastKeys_) keys_ += store->ankhKey - lastKeys_;
  lastGold_ = store->coinScore;
  lastKeys_ = store->ankhKey;
}

void RunSummary::Summarise() {
  const GameplayController* run = GameplayController::instance.get();
  const std::int32_t score = run ? RoundHalfToEven(run->score) : 0;
  bool newBest = false;
  std::int32_t best = score;
  if (BestScores* kept = BestScores::instance.get()) {
    const DataManagement* store = DataManagement::instance.get();
    newBest = kept->Record(run_, score, gold_, store ? store->SelectedCharacter() : 0);
    best = std::max(best, kept->best());
  }
  if (scoreText) scoreText->text = std::to_string(score);
  if (goldText) goldText->text = Prefixed("+", gold_);
  if (keysText) keysText->text = Prefixed("+", keys_);
  if (bestText) bestText->text = Prefixed("BEST ", best);
  if (newBestMark) newBestMark->SetActive(newBest);
}

}  // namespace game
