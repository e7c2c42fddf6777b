// environment_manager.h: the track laid out at start-up and the recycle line. At start-up one
// copy per configured template slot stands on the fixed track line, 186.3 apart, the template
// list reshuffled after each copy. During play every piece the runner has left behind is moved
// to the front of the line, 200 further each time, so a fixed set of pieces leapfrogs ahead.
// Depends on: engine (component, game object, template), game/common/shuffle.h.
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

  std::vector<engine::TemplatePtr> environment;  // shuffled in place at start-up
  std::int32_t zPostion = 0;                     // z of the next recycled piece

  void OnStart() override;

  // Puts the piece at the front of the recycle line.
  void RecycleEnvironment(engine::GameObject& environment);
  void ShuffleEnvironment(std::vector<engine::TemplatePtr>& enironmentShuffle);
};

}  // namespace game
