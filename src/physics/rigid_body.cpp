/*
 * Moves a body by one physics step: through the character body on its object if there is one,
 * otherwise by shifting the transform and then pushing its solid colliders out of what they ended
 * up in.
 */
#include "physics/rigid_body.h"

#include "engine/game_object.h"
#include "physics/character_body.h"
#include "physics/world.h"

namespace physics {

void RigidBody::OnEnable() { World::Of(engine()).AddBody(*this); }

void RigidBody::OnDisable() { World::Of(engine()).RemoveBody(*this); }

void RigidBody::Integrate(World& world, float seconds) {
  if (isKinematic || !gameObject().activeInHierarchy() || gameObject().IsDestroyPending()) return;
  // Gravity goes in before the motion is taken: from rest, -9.81 over 0.02 s gives -0.196, and the
  // body already drops 0.004 in that step.
  if (useGravity) velocity += world.gravity * seconds;
  const Vec3 motion = velocity * seconds;
  if (auto* body = gameObject().GetComponent<CharacterBody>()) {
    const std::uint32_t flags = body->Move(motion);
    if ((flags & kBelow) && velocity.y < 0.0f) velocity.y = 0.0f;
    if ((flags & kAbove) && velocity.y > 0.0f) velocity.y = 0.0f;
    return;
  }
  transform().TranslateWorld(motion);
  // The neighbours' shapes come from the world's records, so these must be current before the
  // passes.
  world.Sync();
  for (const auto& c : gameObject().components()) {
    auto* mine = dynamic_cast<PhysicsCollider*>(c.get());
    if (!mine || mine->isTrigger || !mine->inWorld()) continue;
    for (int pass = 0; pass < 4; ++pass) {
      const Shape shape = mine->WorldShape();
      Separation deepest{0.0f, engine::kUp};
      for (const PhysicsCollider* other : world.SolidsNear(shape.Bounds(), gameObject())) {
        const Separation s = Separate(shape, world.ShapeOf(*other));
        if (s.distance < deepest.distance) deepest = s;
      }
      if (deepest.distance >= 0.0f) break;
      // The distance is negative here: -0.2 with an upward normal lifts the object by 0.2.
      transform().TranslateWorld(deepest.normal * -deepest.distance);
      const float into = glm::dot(velocity, deepest.normal);
      if (into < 0.0f) velocity -= deepest.normal * into;
    }
  }
}

}  // namespace physics
