/*
 * Tracks colliders in numbered slots and turns their movement into ordered trigger events.
 * Registering or moving a collider puts its slot on two lists: Sync empties the stale one,
 * rereading shapes and refreshing the broad phase, while the dirty one waits for the contact pass
 * of the next Step. Step runs Sync, the bodies, Sync again, then the contact pass, and delivers
 * events last, so callbacks that add or remove colliders never disturb the records being walked.
 * Partner lists are kept on both sides of a pair, and every change must touch both.
 */
#include "physics/world.h"

#include <algorithm>

#include "engine/game_object.h"
#include "physics/character_body.h"
#include "physics/rigid_body.h"

namespace physics {

// Each walk starts at the object itself, so an object is its own family. Siblings are not: neither
// one's chain of parents contains the other.
bool SameFamily(const engine::GameObject& a, const engine::GameObject& b) {
  for (const engine::GameObject* p = &a; p; p = p->parent())
    if (p == &b) return true;
  for (const engine::GameObject* p = &b; p; p = p->parent())
    if (p == &a) return true;
  return false;
}

namespace {
// Every sweep asks for its engine's world: remember the last one found rather than cast again.
World* lastFound = nullptr;
}  // namespace

// Drops the remembered pointer with the world it names, or Of could match a later world at the
// same address and skip the type check.
World::~World() {
  if (lastFound == this) lastFound = nullptr;
}

World& World::Of(engine::Engine& engine) {
  engine::PhysicsWorld* installed = engine.physicsWorld();
  if (installed && installed == lastFound) return *lastFound;
  if (auto* world = dynamic_cast<World*>(installed)) return *(lastFound = world);
  // The reference is taken before the move, which empties the local pointer but leaves the world
  // where it is.
  auto world = std::make_unique<World>(engine);
  World& ref = *world;
  engine.InstallPhysics(std::move(world));
  lastFound = &ref;
  return ref;
}

void World::Register(PhysicsCollider& collider) {
  // Slot 0 means not registered, so a second call changes nothing.
  if (collider.slot_ != 0) return;
  std::uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  // Taken only after emplace_back, which may reallocate records_ and leave earlier references
  // dangling.
  Record& r = records_[slot];
  r = Record{};
  r.collider = &collider;
  // Slots are reused but ids are not, so sorting by id keeps the order of registration even when a
  // new collider gets an old slot.
  r.id = nextId_++;
  r.body =
      dynamic_cast<CharacterBody*>(&collider) != nullptr || collider.gameObject().GetComponent<RigidBody>() != nullptr;
  collider.slot_ = slot;
  byObject_[&collider.gameObject()].push_back(slot);
  // The shape is read at the next look, so values set right after the collider is added
  // (a level's configuration) count.
  MarkMoved(slot);
  ++live_;
}

// Needs the collider's object still alive, since it is the key into byObject_. Does nothing for a
// collider that is not registered.
void World::Unregister(PhysicsCollider& collider) {
  const std::uint32_t slot = collider.slot_;
  if (slot == 0) return;
  Record& r = records_[slot];
  for (std::uint32_t other : r.partners) std::erase(records_[other].partners, slot);
  if (r.inBroad) broad_.Remove(slot);
  if (auto it = byObject_.find(&collider.gameObject()); it != byObject_.end()) {
    std::erase(it->second, slot);
    if (it->second.empty()) byObject_.erase(it);
  }
  // A slot left in stale_ would make Sync read the null collider of the cleared record; one left
  // in dirty_ would be listed twice once the slot is reused.
  std::erase(dirty_, slot);
  std::erase(stale_, slot);
  r = Record{};
  collider.slot_ = 0;
  freeSlots_.push_back(slot);
  --live_;
}

void World::AddBody(RigidBody& body) {
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) {
    bodies_.push_back(&body);
    // Sorted by creation order, so bodies integrate in the same order however they were added.
    std::sort(bodies_.begin(), bodies_.end(),
              [](const RigidBody* a, const RigidBody* b) { return a->creationOrder() < b->creationOrder(); });
  }
}

void World::RemoveBody(RigidBody& body) { std::erase(bodies_, &body); }

// The flags keep a slot from being listed twice. They are separate because Sync may run several
// times between steps, and each run clears stale but must leave dirty for the contact pass.
void World::MarkMoved(std::uint32_t slot) {
  Record& r = records_[slot];
  if (!r.stale) {
    r.stale = true;
    stale_.push_back(slot);
  }
  if (!r.dirty) {
    r.dirty = true;
    dirty_.push_back(slot);
  }
}

void World::Sync() {
  for (engine::GameObject* o : engine_.TakeMovedObjects())
    if (auto it = byObject_.find(o); it != byObject_.end())
      for (std::uint32_t slot : it->second) MarkMoved(slot);
  for (std::uint32_t slot : stale_) {
    Record& r = records_[slot];
    r.stale = false;
    r.shape = r.collider->WorldShape();
    r.bounds = r.shape.Bounds();
    // A new collider enters the broad phase here, so queries cannot find it before the first Sync
    // after Register.
    if (r.inBroad) {
      broad_.Update(slot, r.bounds);
    } else {
      broad_.Insert(slot, r.bounds);
      r.inBroad = true;
    }
  }
  stale_.clear();
}

// Answers from the bounds of the last Sync and does not sync by itself.
std::vector<const PhysicsCollider*> World::SolidsNear(const Aabb& box, const engine::GameObject& self) {
  std::vector<std::uint32_t> slots;
  broad_.Query(box, [&](std::uint32_t slot) {
    const Record& r = records_[slot];
    if (!r.collider->isTrigger && !SameFamily(r.collider->gameObject(), self)) slots.push_back(slot);
  });
  std::sort(slots.begin(), slots.end(),
            [&](std::uint32_t a, std::uint32_t b) { return records_[a].id < records_[b].id; });
  std::vector<const PhysicsCollider*> out;
  out.reserve(slots.size());
  for (std::uint32_t s : slots) out.push_back(records_[s].collider);
  return out;
}

// Gives the same answer with a and b swapped, so it does not matter which side of a pair moved.
bool World::MayPair(const Record& a, const Record& b) const {
  if (!a.collider->isTrigger && !b.collider->isTrigger) return false;
  if (a.collider->isTrigger && b.collider->isTrigger && !a.body && !b.body) return false;
  return !SameFamily(a.collider->gameObject(), b.collider->gameObject());
}

void World::Step(float seconds) {
  Sync();
  // Walks a copy, so a change to bodies_ during Integrate cannot invalidate the loop; a body added
  // then first moves at the next step.
  for (RigidBody* body : std::vector<RigidBody*>(bodies_)) body->Integrate(*this, seconds);
  Sync();
  std::vector<Event> events;
  UpdateContacts(events);
  Deliver(events);
}

void World::UpdateContacts(std::vector<Event>& events) {
  std::vector<std::uint32_t> moved = std::move(dirty_);
  dirty_.clear();
  std::sort(moved.begin(), moved.end(),
            [&](std::uint32_t a, std::uint32_t b) { return records_[a].id < records_[b].id; });
  std::vector<std::uint32_t> now;
  for (std::uint32_t slot : moved) {
    records_[slot].dirty = false;
    now.clear();
    broad_.Query(records_[slot].bounds, [&](std::uint32_t other) {
      if (other != slot) now.push_back(other);
    });
    Record& r = records_[slot];
    // The broad phase compares bounds only; this keeps the pairs that are allowed and whose shapes
    // really overlap.
    std::erase_if(now, [&](std::uint32_t other) {
      const Record& o = records_[other];
      return !MayPair(r, o) || !Overlap(r.shape, o.shape);
    });
    // Puts the lower id first whichever side moved: ids 7 and 3 are noted as low 3, high 7.
    auto note = [&](std::uint32_t other, bool entered) {
      const Record& o = records_[other];
      const bool mine = r.id < o.id;
      events.push_back({mine ? r.id : o.id, mine ? o.id : r.id,
                        engine::Ref<engine::Collider>(mine ? r.collider : o.collider),
                        engine::Ref<engine::Collider>(mine ? o.collider : r.collider), entered});
    };
    // Both partner lists are filled at once, so when both colliders moved, the later one finds the
    // pair known and does not report it again.
    for (std::uint32_t other : now)
      if (std::find(r.partners.begin(), r.partners.end(), other) == r.partners.end()) {
        note(other, true);
        r.partners.push_back(other);
        records_[other].partners.push_back(slot);
      }
    // Runs backwards because erasing shifts only later entries: with partners 4, 7, 9, removing 7
    // moves 9 into a place already visited.
    for (std::size_t i = r.partners.size(); i-- > 0;) {
      const std::uint32_t other = r.partners[i];
      if (std::find(now.begin(), now.end(), other) != now.end()) continue;
      note(other, false);
      std::erase(records_[other].partners, slot);
      r.partners.erase(r.partners.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Visiting movers by id does not order the pairs: mover 5 may note (5, 9) before mover 6 notes
  // (2, 6).
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    if (a.entered != b.entered) return !a.entered;  // "left" first
    if (a.lowId != b.lowId) return a.lowId < b.lowId;
    return a.highId < b.highId;
  });
}

void World::Deliver(const std::vector<Event>& events) {
  // Callbacks may hide, show or destroy anything: each side is looked up again through its
  // handle, and the engine skips objects that are hidden or about to be destroyed.
  for (const Event& e : events) {
    engine::Collider* low = e.low.get();
    engine::Collider* high = e.high.get();
    if (!low || !high) continue;
    engine_.DeliverTrigger(low->gameObject(), *high, e.entered);
    if ((low = e.low.get()) && (high = e.high.get())) engine_.DeliverTrigger(high->gameObject(), *low, e.entered);
  }
}

// Each pair sits in two lists, hence the halving: a coin touching two bodies gives 2 + 1 + 1 = 4,
// so 2 overlaps. Free slots have empty lists.
std::size_t World::overlapCount() const {
  std::size_t n = 0;
  for (const Record& r : records_) n += r.partners.size();
  return n / 2;
}

}  // namespace physics
