// dances.h: the dancing model of the menu. It turns a dance request into the two animation
// booleans of its own animation state machine: "IsDancing" leads to the first dance of a
// pair, "IsBellyDancing" to the second.
// Depends on: engine (component, animator, handle).
#pragma once

#include <string_view>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace game {

class Dances : public engine::Component {
 public:
  // The model created last. Nothing clears it, but it reads empty once that model is gone, and
  // the shop skips the dance then.
  static inline engine::Ref<Dances> instance;

  void OnCreate() override;

  void DefaultGirlDanceOne();
  void DefaultGirlDanceTwo();
  void BoyNemsDanceOne();
  void BoyNemslDanceTwo();

 private:
  // The new dance's flag first, then the old one off.
  void Play(std::string_view on, std::string_view off);

  engine::Ref<engine::Animator> anim;
};

}  // namespace game
