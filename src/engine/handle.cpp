#include "engine/handle.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Handled* target = nullptr;
  std::uint32_t generation = 0;
};

// Slot 0 is never handed out, so a default handle (slot 0, generation 0) is always empty.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}
std::vector<std::uint32_t>& FreeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}

}  // namespace

Handled::Handled() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (free.empty()) {
    slot_ = static_cast<std::uint32_t>(slots.size());
    slots.push_back({});
  } else {
    slot_ = free.back();
    free.pop_back();
  }
  Slot& s = slots[slot_];
  if (++s.generation == 0) s.generation = 1;  // generation 0 is the empty handle's
  s.target = this;
  generation_ = s.generation;
}

Handled::~Handled() {
  Slot& s = Slots()[slot_];
  s.target = nullptr;
  ++s.generation;
  FreeSlots().push_back(slot_);
}

Handled* ResolveHandle(std::uint32_t slot, std::uint32_t generation) {
  const auto& slots = Slots();
  if (slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  return s.generation == generation ? s.target : nullptr;
}

}  // namespace engine
