// geometry.h: the physics layer's shapes in world space and the exact tests between them.
//
// Two kinds of shape cover every collider: a "round" shape, a segment swept by a radius
// (a capsule; a sphere is a segment of length 0), and an oriented box. Distances are exact
// (closest points by piecewise quadratic minimisation, not by iteration), so that a body
// resting on a floor computes the same contact frame after frame.
// Depends on: engine/math.h.
#pragma once

#include <optional>

#include "engine/math.h"

namespace physics {

using engine::Quat;
using engine::Vec3;

struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
  Aabb Expanded(float by) const { return {min - Vec3(by), max + Vec3(by)}; }
  // This box and the same box moved by `delta`, together.
  Aabb Swept(Vec3 delta) const { return {glm::min(min, min + delta), glm::max(max, max + delta)}; }
};

struct Round {
  Vec3 a{0.0f};
  Vec3 b{0.0f};
  float radius = 0.0f;
};

struct Box {
  Vec3 center{0.0f};
  Quat rotation = engine::Identity();
  Vec3 half{0.5f};
};

struct Shape {
  enum class Kind { Round, Box };
  Kind kind = Kind::Box;
  Round round;
  Box box;
  Aabb Bounds() const;
};

Shape MakeRound(Round r);
Shape MakeBox(Box b);
Shape Translated(const Shape& s, Vec3 by);

// Separation between two shapes: the gap between their surfaces (negative when they overlap)
// and the unit direction that moves `a` away from `b` fastest.
struct Separation {
  float distance = 0.0f;
  Vec3 normal{0.0f, 1.0f, 0.0f};
};
Separation Separate(const Shape& a, const Shape& b);
// True when the shapes overlap; merely touching does not count.
bool Overlap(const Shape& a, const Shape& b);

// Sweeps `a` along `delta`: the fraction of `delta` at which the gap first shrinks to `skin`
// and the contact normal there, or nothing if `a` never comes that close while approaching.
struct Hit {
  float fraction = 0.0f;
  Vec3 normal{0.0f, 1.0f, 0.0f};
};
std::optional<Hit> Sweep(const Shape& a, Vec3 delta, const Shape& b, float skin);

// Closest points of two segments (p1,q1) and (p2,q2): parameters s and t along each.
void ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, float& s, float& t);

}  // namespace physics
