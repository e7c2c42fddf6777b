// vector_math.cpp: the vector and rotation helpers.
// Depends on: vector_math.h.
#include "game/common/vector_math.h"

#include <cmath>

namespace game {
namespace {

// Below this sine of the angle between two unit vectors they are treated as parallel or
// opposite: the plane they span is no longer well defined.
constexpr float kParallelSine = 1e-5f;
// Quaternions this close to each other are blended in a straight line and renormalised: the
// slerp formula divides by a sine that would be nearly zero.
constexpr float kQuatNearlyEqualCos = 0.9995f;

float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }

// Some unit vector perpendicular to the unit vector u: crossed with whichever axis u is least
// aligned with, so the cross product is never short.
engine::Vec3 AnyPerpendicular(engine::Vec3 u) {
  const engine::Vec3 axis = std::fabs(u.x) < 0.6f ? engine::kRight : engine::kUp;
  return glm::normalize(glm::cross(u, axis));
}

engine::Quat NormalizeOrIdentity(engine::Quat q) {
  const float len = std::sqrt(glm::dot(q, q));
  if (!(len > 0.0f) || !std::isfinite(len)) return engine::Identity();
  return q * (1.0f / len);
}

}  // namespace

engine::Vec3 Normalize(engine::Vec3 v) {
  const float len = glm::length(v);
  if (!(len >= kZeroLength)) return engine::Vec3(0.0f);
  return v / len;
}

engine::Vec3 MoveTowards(engine::Vec3 current, engine::Vec3 target, float maxDistanceDelta) {
  const engine::Vec3 offset = target - current;
  const float distance = glm::length(offset);
  if (distance == 0.0f || distance <= maxDistanceDelta) return target;
  return current + offset * (maxDistanceDelta / distance);
}

float Clamp01(float t) {
  if (!(t > 0.0f)) return 0.0f;
  return t > 1.0f ? 1.0f : t;
}

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
  t = Clamp01(t);
  // Weighted sum rather than a + (b - a) * t: this form lands on b exactly at t = 1.
  return a * (1.0f - t) + b * t;
}

engine::Vec3 Slerp(engine::Vec3 a, engine::Vec3 b, float t) {
  t = Clamp01(t);
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;

  const float lengthA = glm::length(a);
  const float lengthB = glm::length(b);
  if (lengthA < kZeroLength || lengthB < kZeroLength) return Lerp(a, b, t);

  const engine::Vec3 from = a / lengthA;
  const engine::Vec3 to = b / lengthB;
  const float cosAngle = glm::dot(from, to);
  // The part of `to` at right angles to `from`; its length is the sine of the angle. atan2 of
  // sine and cosine keeps the angle accurate near 0 and near 180 degrees, where acos is not.
  engine::Vec3 across = to - from * cosAngle;
  const float sinAngle = glm::length(across);

  engine::Vec3 direction;
  if (sinAngle < kParallelSine && cosAngle > 0.0f) {
    direction = Normalize(Lerp(from, to, t));
  } else {
    float angle = std::atan2(sinAngle, cosAngle);
    if (sinAngle < kParallelSine) {
      across = AnyPerpendicular(from);
      angle = glm::pi<float>();
    } else {
      across /= sinAngle;
    }
    const float turned = angle * t;
    direction = from * std::cos(turned) + across * std::sin(turned);
  }
  return direction * Mix(lengthA, lengthB, t);
}

engine::Quat Slerp(engine::Quat a, engine::Quat b, float t) {
  t = Clamp01(t);
  if (t == 1.0f) return b;

  // Rotations built up by repeated products drift off unit length, which would skew the angle
  // read from the dot product.
  a = NormalizeOrIdentity(a);
  engine::Quat to = NormalizeOrIdentity(b);
  // q and -q are the same rotation; blending towards the one in a's half goes the short way.
  float cosHalfAngle = glm::dot(a, to);
  if (cosHalfAngle < 0.0f) {
    to = -to;
    cosHalfAngle = -cosHalfAngle;
  }
  if (cosHalfAngle > kQuatNearlyEqualCos) return NormalizeOrIdentity(a * (1.0f - t) + to * t);

  const float halfAngle = std::acos(std::fmin(cosHalfAngle, 1.0f));
  const float sinHalfAngle = std::sin(halfAngle);
  const float weightA = std::sin((1.0f - t) * halfAngle) / sinHalfAngle;
  const float weightB = std::sin(t * halfAngle) / sinHalfAngle;
  return NormalizeOrIdentity(a * weightA + to * weightB);
}

bool SamePosition(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace game
