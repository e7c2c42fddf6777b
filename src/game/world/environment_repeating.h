// environment_repeating.h: scenery that loops: once it has scrolled more than half its box
// volume's length behind where it started, it snaps back to its start. Paired with
// EnvironmentMoving on a backdrop.
// Depends on: engine (component, math), physics (BoxCollider).
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace game {

class EnvironmentRepeating : public engine::Component {
 public:
  void OnStart() override;
  void OnFrame() override;
  void OnWorldShifted(engine::Vec3 offset) override { startPos += offset; }

 private:
  engine::Vec3 startPos{0.0f};
  float repeatWidth = 0.0f;  // half the box's own length along z; 0 without a box
};

}  // namespace game
