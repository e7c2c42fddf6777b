// environment_manager.h: the track laid out at start-up and the recycle line. At start-up one
// copy per configured template slot stands on the fixed track line, 186.3 apart, the template
// list reshuffled after each copy. During play every piece the runner has left behind is moved
// to the front of the line, 200 further each time, so a fixed set of pieces leapfrogs ahead.
//
// When the line reaches kRebaseLine the whole world is moved back by kRebaseBy, a whole number
// of the line's periods: a float's steps are 1/512 below 32768 and coarser above, where the
// runner's per-frame move and the gold spawner's 0.6 steps round enough to change their speeds,
// so the runner overtook its gold or left it behind in long play. The shift is exact, so
// everything around the runner keeps its distances, and the first two hours of a run, which
// never reach the line, play as they always have.
// Depends on: engine (component, game object, template, the world shift), game/common/shuffle.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/template.h"

namespace game {

class EnvironmentManager : public engine::Component {
 public:
  // Every laid-out, recycled or reset piece stands on this line; only its z varies.
  static constexpr float kTrackX = 168.0f;
  static constexpr float kTrackY = -67.8f;
  static constexpr float kLayoutSpacing = 186.3f;
  static constexpr std::int32_t kRecycleSpacing = 200;
  // About 31,500 units run, at a top speed of 4.3 a little over two hours; the gold line runs a
  // few hundred ahead of the runner, still below 32768.
  static constexpr std::int32_t kRebaseLine = 160 * kRecycleSpacing;
  static constexpr std::int32_t kRebaseBy = 155 * kRecycleSpacing;

  std::vector<engine::TemplatePtr> environment;  // shuffled in place at start-up
  std::int32_t zPostion = 0;                     // z of the next recycled piece

  void OnStart() override;
  void OnWorldShifted(engine::Vec3 offset) override;

  // Puts the piece at the front of the recycle line, and brings the world back towards the
  // origin when the line has come far enough.
  void RecycleEnvironment(engine::GameObject& environment);
  void ShuffleEnvironment(std::vector<engine::TemplatePtr>& enironmentShuffle);
};

}  // namespace game
