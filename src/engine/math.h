// math.h: the engine's vector and rotation types.
//
// The world is left-handed: x right, y up, +z forward (the running direction). Angles that
// game code writes are in degrees. Euler angles (x, y, z) turn about z first, then x, then y,
// each about the world's axes, so (0, 90, 0) turns +z onto +x.
// Depends on: glm.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

inline Quat Identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation from Euler angles in degrees, in the order described above.
inline Quat EulerDegrees(Vec3 degrees) {
  const Quat qx = glm::angleAxis(glm::radians(degrees.x), kRight);
  const Quat qy = glm::angleAxis(glm::radians(degrees.y), kUp);
  const Quat qz = glm::angleAxis(glm::radians(degrees.z), kForward);
  return qy * qx * qz;
}

// Rotation of `degrees` about `axis` (need not be unit length; a zero axis gives no rotation).
inline Quat AngleAxisDegrees(float degrees, Vec3 axis) {
  const float len = glm::length(axis);
  if (len < 1e-12f) return Identity();
  return glm::angleAxis(glm::radians(degrees), axis / len);
}

}  // namespace engine
