/*
 * Keeps named booleans and triggers in two separate maps, so one name can exist in both without
 * clashing. Entries appear on first set; reading or resetting an unknown name adds nothing and
 * gives false or 0.
 */
#include "engine/animator.h"

namespace engine {

void Animator::SetBool(std::string_view name, bool value) {
  auto it = bools_.find(name);
  if (it == bools_.end()) bools_.emplace(std::string(name), value);
  else it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::SetTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end()) it = triggers_.emplace(std::string(name), Trigger{}).first;
  it->second.set = true;
  // Counts even when the trigger is already set: two calls before one ConsumeTrigger leave fired
  // at 2, yet only that first consume returns true.
  ++it->second.fired;
}

void Animator::ResetTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it != triggers_.end()) it->second.set = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second.set;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end() || !it->second.set) return false;
  // Clears the flag but keeps fired, so TriggerCount never goes back.
  it->second.set = false;
  return true;
}

std::uint64_t Animator::TriggerCount(std::string_view name) const {
  auto it = triggers_.find(name);
  return it == triggers_.end() ? 0 : it->second.fired;
}

}  // namespace engine
