// game_object.h: a scene object: name, tag, active flag, transform, parent and children,
// and the components attached to it.
//
// Hiding an object (SetActive(false)) stops its components and those of its children: no more
// steps or trigger notifications, and their routines end. Showing it again restarts them.
// Destroy() is deferred to the end of the frame; from the call on the object and its children
// get no further calls and cannot be found.
// Depends on: component.h, transform.h. Owned by the engine (engine.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/transform.h"

namespace engine {

class Engine;

class GameObject final : public Handled {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Survives level loads. Applies to the object's root, which carries its whole tree along.
  void MarkPersistent();
  bool IsPersistent() const;

  // Destroys this object and its children at the end of the frame.
  void Destroy();
  bool IsDestroyPending() const { return destroyPending_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject& root();
  // Re-parents; with keepWorld the world position, rotation and scale stay as they were.
  void SetParent(GameObject* parent, bool keepWorld = true);
  // Creates a child object at the parent's origin.
  GameObject& AddChild(std::string childName);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // This object's first T, else its children's, depth first; hidden children count only when
  // includeHidden is set.
  template <class T>
  T* GetComponentInChildren(bool includeHidden = false) const {
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (includeHidden || child->activeInHierarchy_)
        if (auto* t = child->GetComponentInChildren<T>(includeHidden)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  std::uint64_t creationOrder() const { return order_; }
  bool live() const { return live_; }
  // Called by the transform: this object (and so its children) moved.
  void NoteMoved();

 private:
  friend class Engine;
  void Attach(std::unique_ptr<Component> component);

  Engine& engine_;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint64_t order_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool live_ = false;  // false while a level or template is still building it
  bool persistent_ = false;
  bool destroyPending_ = false;
  bool deleteMark_ = false;  // set while the end-of-frame flush deletes it
  bool moveQueued_ = false;  // on the engine's list of objects moved since the physics looked
};

}  // namespace engine
