// gold.h: marks a coin object. It carries nothing and does nothing; coins are told apart by
// their "Gold" tag.
// Depends on: engine/component.h.
#pragma once

#include "engine/component.h"

namespace game {

class Gold : public engine::Component {
 public:
  ~Gold() override;
};

}  // namespace game
