#include "physics/character_body.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "physics/world.h"

namespace physics {
namespace {

// A surface whose normal leans less than 45 degrees from straight up is below the body;
// straight down, above; anything else is a side.
std::uint32_t SideOf(Vec3 normal) {
  if (normal.y > 0.7071f) return kBelow;
  if (normal.y < -0.7071f) return kAbove;
  return kSides;
}

// Takes away the part of `target` that lies behind the plane through `at` with `normal`.
// An axis normal changes only its own coordinate, so motion along the surface stays exact.
Vec3 ClipToPlane(Vec3 target, Vec3 at, Vec3 normal) {
  const float into = glm::dot(target - at, normal);
  if (into >= 0.0f) return target;
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    if (normal[u] == 0.0f && normal[v] == 0.0f) {
      target[axis] = at[axis];
      return target;
    }
  }
  return target - normal * into;
}

}  // namespace

Shape CharacterBody::WorldShape() const { return ShapeAt(transform().position()); }

Shape CharacterBody::ShapeAt(Vec3 position) const {
  const float r = std::max(radius, 0.0f);
  const float tall = std::max(height, 2.0f * r);
  const Vec3 c = position + center;
  const Vec3 half(0.0f, 0.5f * tall - r, 0.0f);
  return MakeRound({c - half, c + half, r});
}

CharacterBody::Outcome CharacterBody::Slide(Vec3 from, Vec3 motion, Pass pass) const {
  World& world = World::Of(engine());
  Outcome out{from, kNone};
  Vec3 target = from + motion;
  for (int step = 0; step < 4; ++step) {
    const Vec3 delta = target - out.position;
    const float length = glm::length(delta);
    if (length == 0.0f) break;
    const Shape body = ShapeAt(out.position);
    const Aabb reach = body.Bounds().Swept(delta).Expanded(skinWidth);
    std::optional<Hit> first;
    for (const PhysicsCollider* other : world.SolidsNear(reach, gameObject())) {
      auto hit = Sweep(body, delta, world.ShapeOf(*other), skinWidth);
      // Grazing contacts that barely close the gap do not stop the body.
      if (hit && glm::dot(delta, hit->normal) > -1e-5f * length) hit.reset();
      if (hit && (!first || hit->fraction < first->fraction)) first = hit;
    }
    if (!first) {
      out.position = target;  // unobstructed: exactly where asked
      break;
    }
    out.position += delta * first->fraction;
    const std::uint32_t side = SideOf(first->normal);
    out.flags |= side;
    if (step == 3 || (pass == Pass::Down && side == kBelow) || (pass == Pass::Up && side == kAbove)) {
      break;  // landed, or met the roof: the rest of this pass is spent
    }
    Vec3 normal = first->normal;
    if (pass == Pass::Across) {
      // Walls are slid along level: an edge's slope must not lift the body or pull it down.
      const Vec3 level(normal.x, 0.0f, normal.z);
      if (glm::dot(level, level) > 1e-12f) normal = glm::normalize(level);
    }
    target = ClipToPlane(target, out.position, normal);
  }
  return out;
}

bool CharacterBody::Clear(Vec3 position) const {
  World& world = World::Of(engine());
  const Shape body = ShapeAt(position);
  for (const PhysicsCollider* other : world.SolidsNear(body.Bounds(), gameObject()))
    if (Separate(body, world.ShapeOf(*other)).distance < 0.0f) return false;
  return true;
}

Vec3 CharacterBody::PushOut(Vec3 position) const {
  if (Clear(position)) return position;
  // Overlapping something (a restore under a roof, say). Look for the shortest push that leaves
  // the body clear of everything, in the directions the overlaps suggest and along the world's
  // axes. A direction is given up as soon as it would take the body deeper into anything, so a
  // push never goes through a roof or on into the floor.
  World& world = World::Of(engine());
  auto overlaps = [&](Vec3 at) {
    std::vector<Vec3> normals;
    const Shape body = ShapeAt(at);
    for (const PhysicsCollider* other : world.SolidsNear(body.Bounds(), gameObject())) {
      const Separation s = Separate(body, world.ShapeOf(*other));
      if (s.distance < 0.0f) normals.push_back(s.normal);
    }
    return normals;
  };
  std::vector<Vec3> directions = overlaps(position);
  for (Vec3 axis : {engine::kUp, engine::kForward, -engine::kForward, engine::kRight, -engine::kRight, -engine::kUp})
    directions.push_back(axis);
  const float reach = std::max(height, 2.0f * radius) + 2.0f * radius;
  const float stride = std::max(0.05f, 0.25f * radius);
  float best = reach + 1.0f;
  Vec3 bestDirection(0.0f);
  for (Vec3 d : directions) {
    for (float s = 0.0f; s <= reach && s < best; s += stride) {
      const std::vector<Vec3> normals = overlaps(position + d * s);
      if (std::any_of(normals.begin(), normals.end(), [&](Vec3 n) { return glm::dot(d, n) < -1e-3f; }))
        break;  // deeper into something: not this way
      if (!normals.empty()) continue;
      float lo = std::max(0.0f, s - stride), hi = s;  // the first clear push lies in (lo, hi]
      for (int i = 0; i < 20; ++i) {
        const float mid = 0.5f * (lo + hi);
        (Clear(position + d * mid) ? hi : lo) = mid;
      }
      best = hi;
      bestDirection = d;
      break;
    }
  }
  if (best > reach) return position;  // nowhere to go: stay, the sweeps will not sink deeper
  // A correction of position only, out to half the skin: no speed is gained.
  return position + bestDirection * (best + 0.5f * skinWidth);
}

CharacterBody::Outcome CharacterBody::ThreePasses(Vec3 start, Vec3 motion, float lift,
                                                  std::uint32_t& acrossFlags) const {
  Outcome out{start, kNone};
  const float rise = std::max(motion.y, 0.0f) + lift;
  if (rise > 0.0f) {
    const Outcome up = Slide(out.position, Vec3(0.0f, rise, 0.0f), Pass::Up);
    out.position = up.position;
    out.flags |= up.flags & kAbove;
  }
  const float lifted = std::max(out.position.y - start.y - std::max(motion.y, 0.0f), 0.0f);
  const Vec3 across(motion.x, 0.0f, motion.z);
  acrossFlags = kNone;
  if (glm::dot(across, across) > 0.0f) {
    const Outcome side = Slide(out.position, across, Pass::Across);
    out.position = side.position;
    acrossFlags = side.flags;
    out.flags |= side.flags;
  }
  const float fall = std::min(motion.y, 0.0f) - lifted;
  if (fall < 0.0f) {
    const Outcome down = Slide(out.position, Vec3(0.0f, fall, 0.0f), Pass::Down);
    out.position = down.position;
    out.flags |= down.flags;
  }
  return out;
}

std::uint32_t CharacterBody::Move(Vec3 motion) {
  if (!gameObject().activeInHierarchy()) return kNone;
  World::Of(engine()).Sync();
  const Vec3 start = PushOut(transform().position());
  const Vec3 across(motion.x, 0.0f, motion.z);
  const bool moving = glm::dot(across, across) > 0.0f;

  // Standing bodies move across lifted by stepOffset, so low steps pass under them. If the
  // lifted pass meets something (a low roof's edge, a wall), the move is tried without the lift
  // as well, and whichever gets further wins.
  std::uint32_t acrossFlags = kNone;
  const float lift = (isGrounded() && moving) ? stepOffset : 0.0f;
  Outcome result = ThreePasses(start, motion, lift, acrossFlags);
  if (lift > 0.0f && acrossFlags != kNone) {
    std::uint32_t plainFlags = kNone;
    const Outcome plain = ThreePasses(start, motion, 0.0f, plainFlags);
    auto progress = [&](Vec3 p) { return glm::dot(p - start, across); };
    if (progress(plain.position) >= progress(result.position) - 1e-6f) result = plain;
  }
  transform().SetPosition(result.position);
  flags_ = result.flags;
  return flags_;
}

}  // namespace physics
