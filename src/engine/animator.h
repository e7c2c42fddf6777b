// animator.h: an animation state machine's parameters as plain state: named booleans and
// triggers. Game code sets them; the animation front-end reads them after each frame, plays
// the matching clips and consumes the triggers it has acted on.
// Depends on: component.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/component.h"

namespace engine {

class Animator : public Component {
 public:
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // A trigger stays set until the animation consumes it (or ResetTrigger); it also counts how
  // often it was fired.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  bool ConsumeTrigger(std::string_view name);
  std::uint64_t TriggerCount(std::string_view name) const;

  const std::map<std::string, bool, std::less<>>& bools() const { return bools_; }

 private:
  struct Trigger {
    bool set = false;
    std::uint64_t fired = 0;
  };
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, Trigger, std::less<>> triggers_;
};

}  // namespace engine
