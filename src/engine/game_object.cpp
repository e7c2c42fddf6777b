/*
 * Keeps the parent and child links consistent and passes activation, destruction, component
 * attachment and move tracking on to the engine. Until live_ is set, changing the active flag or
 * moving the object asks the engine for no refresh and queues no move.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(engine), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (live_) engine_.RefreshActive(*this);
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

// The flag sits on whichever object is root at the time, so a child moved to another tree later
// answers by that tree's root.
void GameObject::MarkPersistent() { root().persistent_ = true; }

bool GameObject::IsPersistent() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

void GameObject::Destroy() { engine_.RequestDestroy(*this); }

void GameObject::NoteMoved() {
  if (live_ && !moveQueued_) engine_.NoteMoved(*this);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
  if (newParent == parent_ || newParent == this) return;
  // Walks up from the new parent: putting A under its own grandchild meets A and changes nothing,
  // since a loop would keep root() from ending.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a loop
  // Read before parent_ changes, as world values depend on the parent.
  const Vec3 worldPosition = transform_.position();
  const Quat worldRotation = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    const Vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vec3(1.0f);
    // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis takes the world
    // value undivided.
    auto ratio = [](float w, float p) { return p == 0.0f ? w : w / p; };
    transform_.SetLocalScale(Vec3(ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                                  ratio(worldScale.z, parentScale.z)));
  }
  // Without keepWorld no setter has run here, yet the new parent can change the world position.
  NoteMoved();
  if (live_) engine_.RefreshActive(*this);
}

GameObject& GameObject::AddChild(std::string childName) {
  GameObject& child = engine_.CreateObject(std::move(childName));
  child.SetParent(this, false);
  return child;
}

void GameObject::Attach(std::unique_ptr<Component> component) { engine_.Attach(*this, std::move(component)); }

}  // namespace engine
