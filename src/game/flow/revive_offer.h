// revive_offer.h: a second chance for a player with no keys: while the game-over panel is up
// and the store holds no key, the panel offers one for a rewarded advert, in the continue
// control's place. Taken, it is granted as the menu's key reward grants it (the rewarded
// advert asked for, the key given at once and saved, whether or not an advert was ready), the
// offer goes and the continue control comes back to spend the key. Once a run: the offer does
// not come back at a later game over of the same run, and a new run is a new component.
// It sits among the run's objects, beside the run's summary, which is told that the key was
// not picked up on the way.
// Depends on: engine (component, game object, handle), ads controller, data store, run summary.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "game/flow/run_summary.h"

namespace game {

class ReviveOffer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> gameOverPanel;
  engine::Ref<engine::GameObject> offer;  // the offer's button, on the panel
  engine::Ref<engine::GameObject> showContinueButton;
  engine::Ref<RunSummary> summary;

  void OnStart() override;
  void OnFrame() override;

  // The offer's button.
  void KeyForAdvert();

  bool taken() const { return taken_; }

 private:
  bool Due() const;

  bool taken_ = false;
  bool offered_ = false;
};

}  // namespace game
