// vector_math.h: the vector and rotation helpers game code moves things with. They never
// return NaN for degenerate input (zero vectors, equal or opposite directions): a NaN position
// would spread through the scene and never go away.
// Depends on: engine/math.h (glm).
#pragma once

#include "engine/math.h"

namespace game {

// Vectors shorter than this count as zero: they have no usable direction.
inline constexpr float kZeroLength = 1e-5f;

// Unit vector in v's direction, or zero when v is shorter than kZeroLength.
engine::Vec3 Normalize(engine::Vec3 v);

// `current` moved by at most maxDistanceDelta towards `target`; exactly `target` once within
// reach, so that movers can test for arrival with ==.
engine::Vec3 MoveTowards(engine::Vec3 current, engine::Vec3 target, float maxDistanceDelta);

// t clamped to [0, 1]; NaN counts as 0.
float Clamp01(float t);

// Straight-line blend, t clamped to [0, 1]; exactly a at 0 and exactly b at 1.
engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t);

// Blend of two vectors from the origin, t clamped to [0, 1]: the direction turns by fraction t
// of the angle between them and the length moves by fraction t from |a| to |b|. Exactly a at 0
// and exactly b at 1. With a zero vector it is a plain Lerp; for (nearly) equal directions the
// directions are blended in a straight line; opposite ones turn about some perpendicular axis.
engine::Vec3 Slerp(engine::Vec3 a, engine::Vec3 b, float t);

// Rotation blend along the shorter way round, t clamped to [0, 1]: a unit quaternion, exactly b
// at 1.
engine::Quat Slerp(engine::Quat a, engine::Quat b, float t);

// Positions closer than 1e-5 are the same place.
bool SamePosition(engine::Vec3 a, engine::Vec3 b);

}  // namespace game
