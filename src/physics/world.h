// world.h: one engine's physics: the colliders in play, rigid bodies, and trigger contacts.
//
// Each physics step: rigid bodies move, then every collider that moved (or came into play)
// since the last step is tested against its neighbours, and pairs that started or stopped
// overlapping are reported to both objects, "left" before "entered", each list in the order of
// the colliders' ids (the order they came into play), so a replay reports the same.
// A pair is a trigger and another collider, unless one's object is the other's own or an
// ancestor of it; two triggers pair only when one of them is on a body (a character body, or
// an object with a rigid body): volumes that merely lie in each other, like a pillar sliding
// through a gold group, concern nobody. Overlaps are tested only in the physics step, on the transforms of that
// moment. Colliders that leave play drop their pairs silently: a coin hidden at pickup and
// shown again is entered anew.
// Depends on: engine, broad_phase.h, colliders.h, geometry.h.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "physics/broad_phase.h"
#include "physics/colliders.h"
#include "physics/geometry.h"

namespace physics {

class RigidBody;

class World : public engine::PhysicsWorld {
 public:
  explicit World(engine::Engine& engine) : engine_(engine) {}
  ~World() override;
  // The engine's world, installed on first use.
  static World& Of(engine::Engine& engine);

  engine::Vec3 gravity{0.0f, -9.81f, 0.0f};

  void Register(PhysicsCollider& collider);
  void Unregister(PhysicsCollider& collider);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);

  void Step(float seconds) override;
  // Brings every collider that moved since the last look up to date.
  void Sync();

  // Solid (non-trigger) colliders whose bounds touch `box`, other than those of `self`'s
  // object family, in id order.
  std::vector<const PhysicsCollider*> SolidsNear(const Aabb& box, const engine::GameObject& self);
  const Shape& ShapeOf(const PhysicsCollider& collider) const { return records_[collider.slot_].shape; }

  std::size_t colliderCount() const { return live_; }
  std::size_t overlapCount() const;

 private:
  struct Record {
    PhysicsCollider* collider = nullptr;
    std::uint64_t id = 0;
    Shape shape;
    Aabb bounds;         // of `shape`, kept with it
    bool dirty = false;  // to be tested for contacts at the next step
    bool stale = false;  // shape to be read again at the next look
    bool inBroad = false;
    bool body = false;                    // a character body, or a collider on an object with a rigid body
    std::vector<std::uint32_t> partners;  // slots of the colliders it overlaps
  };
  struct Event {
    std::uint64_t lowId, highId;
    engine::Ref<engine::Collider> low, high;
    bool entered;
  };
  void MarkMoved(std::uint32_t slot);
  bool MayPair(const Record& a, const Record& b) const;
  void UpdateContacts(std::vector<Event>& events);
  void Deliver(const std::vector<Event>& events);

  engine::Engine& engine_;
  std::vector<Record> records_{1};  // slot 0 is "not in the world"
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> dirty_;
  std::vector<std::uint32_t> stale_;
  std::vector<RigidBody*> bodies_;
  // The colliders in play on each object, so a moved object finds its own without looking
  // through its components.
  std::unordered_map<const engine::GameObject*, std::vector<std::uint32_t>> byObject_;
  BroadPhase broad_;
  std::uint64_t nextId_ = 1;
  std::size_t live_ = 0;
};

// True when `a` is `b` or one of `b`'s ancestors, or the other way round.
bool SameFamily(const engine::GameObject& a, const engine::GameObject& b);

}  // namespace physics
