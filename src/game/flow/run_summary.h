// run_summary.h: what a game over tells the player about the run: its score, the gold and keys
// picked up in it, the best score kept on this device and a "new best" mark when the run beats
// it; and whether a continue can be paid for. It sits among the run's objects, so it starts
// with the run, and watches: the gold and keys picked up are the rises of the store's counts
// (a continue's spent key is not one), and each time a game over has stopped the world the run
// is recorded with the best scores and the labels are filled. It changes nothing the run reads.
// Depends on: engine (component, widgets), data store, best scores, run controller.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/widgets.h"

namespace game {

class RunSummary : public engine::Component {
 public:
  // The continue control's looks: with a key to pay, and without one.
  static constexpr const char* kContinueSprite = "Continue With Key Button";
  static constexpr const char* kNoContinueSprite = "Continue Without Key Button";

  // Summary
  engine::Ref<engine::GameObject> gameOverPanel;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> goldText;
  engine::Ref<engine::Text> keysText;
  engine::Ref<engine::Text> bestText;
  engine::Ref<engine::GameObject> newBestMark;
  engine::Ref<engine::Button> continueButton;

  void OnStart() override;
  void OnFrame() override;

  // Gold or keys given during the run that were not picked up on the way (a key for an
  // advert): they are left out of the run's tally.
  void NotPickedUp(std::int32_t gold, std::int32_t keys) {
    lastGold_ += gold;
    lastKeys_ += keys;
  }

  std::int32_t gold() const { return gold_; }
  std::int32_t keys() const { return keys_; }

 private:
  void Tally();
  void Summarise();

  std::uint64_t run_ = 0;
  std::int32_t gold_ = 0, keys_ = 0;
  std::int32_t lastGold_ = 0, lastKeys_ = 0;
  std::int64_t lastPaid_ = 0;  // the missions' rewards so far, not picked up in the run
  bool summarised_ = false;
};

}  // namespace game
