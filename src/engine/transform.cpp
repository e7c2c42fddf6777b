#include "engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
  const GameObject* parent = owner_.parent();
  return parent ? &parent->transform() : nullptr;
}

Vec3 Transform::position() const {
  const Transform* p = ParentTransform();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = ParentTransform();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  const Transform* p = ParentTransform();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
  const Transform* p = ParentTransform();
  localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = ParentTransform();
  return p ? p->lossyScale() * localScale : localScale;
}

void Transform::Translate(Vec3 offset) { SetPosition(position() + rotation() * offset); }

void Transform::Rotate(Vec3 eulerDegrees) {
  localRotation = glm::normalize(localRotation * EulerDegrees(eulerDegrees));
}

void Transform::RotateAbout(Vec3 axis, float degrees) {
  localRotation = glm::normalize(localRotation * AngleAxisDegrees(degrees, axis));
}

Mat4 Transform::LocalToWorld() const {
  Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
               glm::scale(Mat4(1.0f), localScale);
  const Transform* p = ParentTransform();
  return p ? p->LocalToWorld() * local : local;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec3 here = localPosition + localRotation * (localScale * local);
  const Transform* p = ParentTransform();
  return p ? p->TransformPoint(here) : here;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* p = ParentTransform();
  const Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
  auto safe = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
  return unrotated * Vec3(safe(localScale.x), safe(localScale.y), safe(localScale.z));
}

}  // namespace engine
