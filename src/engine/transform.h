// transform.h: position, rotation and scale of a scene object, local to its parent.
//
// World values are worked out from the parent chain on demand; the chains in this game are a
// few levels deep, so nothing is cached and nothing can go stale. Every change goes through a
// setter, which tells the engine that the object (and so its children) moved: the physics layer
// revisits only what moved.
// Depends on: math.h. Part of the scene object (game_object.h).
#pragma once

#include "engine/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 local);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat local);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 local);

  Vec3 position() const;  // world
  void SetPosition(Vec3 world);
  Quat rotation() const;  // world
  void SetRotation(Quat world);
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  // Moves by `offset` given in the object's own axes (rotation only, scale ignored).
  void Translate(Vec3 offset);
  void TranslateWorld(Vec3 offset) { SetPosition(position() + offset); }
  // Turns by Euler angles in degrees about the object's own axes.
  void Rotate(Vec3 eulerDegrees);
  // Turns by `degrees` about `axis` given in the object's own frame.
  void RotateAbout(Vec3 axis, float degrees);

  Mat4 LocalToWorld() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformPoint(Vec3 world) const;

  GameObject& gameObject() const { return owner_; }

 private:
  const Transform* ParentTransform() const;
  GameObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = Identity();
  Vec3 localScale_{1.0f};
};

}  // namespace engine
