// ankh.h: spins an ankh key pickup about its own x axis. The pickup itself (tag "Ankh") is
// collected by the runner's contact handler.
// Depends on: engine (component, math).
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace game {

class Ankh : public engine::Component {
 public:
  float speed = 0.0f;  // degrees per second

  void OnFrame() override;

 private:
  engine::Vec3 spin{1.0f, 0.0f, 0.0f};  // the pickup's own x axis; not for the level to change
};

}  // namespace game
