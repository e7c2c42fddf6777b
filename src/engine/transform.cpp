/*
 * Converts between local and world values by recursing up the owner's parents until an object has
 * none. World setters translate into the parent's frame, then use the local setters, which store
 * the value and call NoteMoved on the owner.
 */
#include "engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
  const GameObject* parent = owner_.parent();
  return parent ? &parent->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 local) {
  localPosition_ = local;
  owner_.NoteMoved();
}

void Transform::SetLocalRotation(Quat local) {
  localRotation_ = local;
  owner_.NoteMoved();
}

void Transform::SetLocalScale(Vec3 local) {
  localScale_ = local;
  owner_.NoteMoved();
}

Vec3 Transform::position() const {
  const Transform* p = ParentTransform();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = ParentTransform();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
  const Transform* p = ParentTransform();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat world) {
  const Transform* p = ParentTransform();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
  const Transform* p = ParentTransform();
  // A per-axis product that ignores rotation between levels, so it only approximates world size
  // under a turned, unevenly scaled parent.
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::Translate(Vec3 offset) { SetPosition(position() + rotation() * offset); }

void Transform::Rotate(Vec3 eulerDegrees) {
  // Multiplying on the right turns about the object's own axes; normalising keeps rounding error
  // from building up over repeated turns.
  SetLocalRotation(glm::normalize(localRotation_ * EulerDegrees(eulerDegrees)));
}

void Transform::RotateAbout(Vec3 axis, float degrees) {
  SetLocalRotation(glm::normalize(localRotation_ * AngleAxisDegrees(degrees, axis)));
}

Mat4 Transform::LocalToWorld() const {
  Mat4 local =
      glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.0f), localScale_);
  const Transform* p = ParentTransform();
  return p ? p->LocalToWorld() * local : local;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Scale, rotate, then translate, matching LocalToWorld: unrotated, with position (1,0,0) and
  // scale 2, local (3,0,0) gives (7,0,0).
  const Vec3 here = localPosition_ + localRotation_ * (localScale_ * local);
  const Transform* p = ParentTransform();
  return p ? p->TransformPoint(here) : here;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* p = ParentTransform();
  // Ancestors are undone first, outermost to nearest, then this object's own steps in reverse.
  const Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  // A zero scale has no inverse; that axis yields 0 instead of infinity or NaN.
  auto safe = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
  return unrotated * Vec3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

}  // namespace engine
