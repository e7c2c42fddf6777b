// scene.cpp: the engine's scene: creating, showing, hiding, destroying and finding objects,
// templates and levels. The frame loop itself is in engine.cpp.
#include <algorithm>

#include "engine/diagnostics.h"
#include "engine/engine.h"

namespace engine {
namespace {

// The object and those of its descendants that are active in the hierarchy, parents first.
void CollectActive(GameObject& root, std::vector<GameObject*>& out) {
  if (!root.activeInHierarchy()) return;
  out.push_back(&root);
  for (GameObject* child : root.children()) CollectActive(*child, out);
}

void CollectAll(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (GameObject* child : root.children()) CollectAll(*child, out);
}

// A level's folder or a pool: a shown object with children that stands at its parent's origin
// and has no collider of its own. Moved with the world it would drift further out with every
// shift, and its children's own positions with it, so it stays and its children move instead,
// which in the world is the same. A hidden copy is never taken for one: its children are its
// parts.
bool IsHolder(const GameObject& o) {
  return o.activeSelf() && !o.children().empty() && o.transform().localPosition() == Vec3(0.0f) &&
         !o.GetComponent<Collider>();
}

void ShiftTree(GameObject& o, Vec3 offset) {
  if (!IsHolder(o)) {
    o.transform().SetPosition(o.transform().position() + offset);
    return;
  }
  for (GameObject* child : o.children()) ShiftTree(*child, offset);
}

}  // namespace

GameObject& Engine::CreateObject(std::string name) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& object = *owned;
  object.order_ = nextObjectOrder_++;
  objects_.push_back(std::move(owned));
  if (buildDepth_ > 0) {
    building_.push_back(&object);  // goes live when the build ends
  } else {
    object.live_ = true;
    object.activeInHierarchy_ = object.activeSelf_;  // no components yet: nothing to call
  }
  return object;
}

void Engine::Attach(GameObject& object, std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = &object;
  c.order_ = nextComponentOrder_++;
  object.components_.push_back(std::move(component));
  callOrder_.push_back(&c);
  if (object.live_ && object.activeInHierarchy_ && !object.destroyPending_) CreateAndEnable(c);
}

void Engine::CreateAndEnable(Component& c) {
  GameObject& object = *c.owner_;
  if (!c.created_) {
    c.created_ = true;
    Guarded("on creation", c, [&] { c.OnCreate(); });
  }
  if (c.enabled_ || !object.activeInHierarchy_ || object.destroyPending_) return;
  c.enabled_ = true;
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
  Guarded("on enable", c, [&] { c.OnEnable(); });
}

void Engine::CreateAndEnableTree(GameObject& root) {
  std::vector<GameObject*> objects;
  CollectActive(root, objects);
  for (GameObject* o : objects)
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      // A creation step may hide or destroy its own object: the rest of it then waits.
      if (!o->activeInHierarchy_ || o->destroyPending_) break;
      CreateAndEnable(*o->components_[i]);
    }
}

void Engine::RefreshActive(GameObject& object) {
  const bool active = object.activeSelf_ && (!object.parent_ || object.parent_->activeInHierarchy_);
  if (active == object.activeInHierarchy_) return;
  if (active) Activate(object);
  else Deactivate(object);
}

void Engine::Activate(GameObject& root) {
  // Every object of the tree counts as active before the first creation step runs, so that a
  // lookup made at creation finds the whole tree.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->activeInHierarchy_ = true;
    for (GameObject* child : o->children_)
      if (child->activeSelf_) stack.push_back(child);
  }
  CreateAndEnableTree(root);
}

void Engine::Deactivate(GameObject& root) {
  std::vector<GameObject*> objects;
  CollectActive(root, objects);
  for (GameObject* o : objects) o->activeInHierarchy_ = false;
  for (GameObject* o : objects)
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.enabled_) continue;
      c.enabled_ = false;
      routines_.StopAll(c);
      Guarded("on disable", c, [&] { c.OnDisable(); });
    }
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
  if (--buildDepth_ > 0) return;
  std::vector<GameObject*> batch = std::move(building_);
  building_.clear();
  if (batch.empty()) return;
  const std::uint64_t firstOrder = batch.front()->order_;
  for (GameObject* o : batch) o->live_ = true;
  for (GameObject* o : batch) {
    bool active = true;
    for (GameObject* p = o; p && active; p = p->parent_) active = p->activeSelf_;
    o->activeInHierarchy_ = active;
  }
  // Roots of the batch in creation order, each tree parents first.
  for (GameObject* o : batch) {
    const bool batchRoot = !o->parent_ || o->parent_->order_ < firstOrder;
    if (batchRoot && o->activeInHierarchy_ && !o->destroyPending_) CreateAndEnableTree(*o);
  }
}

GameObject& Engine::Instantiate(const Template& t) { return InstantiateAt(t, t.position, t.rotation, false); }

GameObject& Engine::Instantiate(const Template& t, Vec3 position, Quat rotation) {
  return InstantiateAt(t, position, rotation, false);
}

GameObject& Engine::InstantiateHidden(const Template& t) { return InstantiateAt(t, t.position, t.rotation, true); }

GameObject& Engine::InstantiateAt(const Template& t, Vec3 position, Quat rotation, bool hidden) {
  BeginBuild();
  GameObject& root = CreateObject(t.name);
  if (t.build) Guarded("template build", [&] { t.build(root); });
  root.transform_.SetLocalPosition(position);
  root.transform_.SetLocalRotation(rotation);
  if (hidden) root.activeSelf_ = false;
  EndBuild();
  return root;
}

void Engine::RequestDestroy(GameObject& object) {
  if (object.destroyPending_) return;
  std::vector<GameObject*> tree;
  CollectAll(object, tree);
  for (GameObject* o : tree) o->destroyPending_ = true;
  destroyQueue_.push_back(&object);
}

void Engine::FlushDestroyed() {
  while (!destroyQueue_.empty()) {
    std::vector<GameObject*> queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<GameObject*> doomed;
    for (GameObject* o : queue)
      if (!o->parent_ || !o->parent_->destroyPending_) CollectAll(*o, doomed);

    // The destruction's own calls: on disable for what was enabled, on destroy for what was
    // ever created. They may destroy further objects, which the next round takes.
    for (GameObject* o : doomed)
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        routines_.StopAll(c);
        if (c.enabled_) {
          c.enabled_ = false;
          Guarded("on disable", c, [&] { c.OnDisable(); });
        }
      }
    for (GameObject* o : doomed)
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.created_) Guarded("on destroy", c, [&] { c.OnDestroy(); });
      }

    for (GameObject* o : doomed) {
      o->deleteMark_ = true;
      o->activeInHierarchy_ = false;
      for (const auto& c : o->components_) {
        routines_.StopAll(*c);
        timedCalls_.CancelAll(*c);
      }
    }
    for (GameObject* o : doomed)
      if (o->parent_ && !o->parent_->deleteMark_) std::erase(o->parent_->children_, o);
    std::erase_if(moved_, [](GameObject* o) { return o->deleteMark_; });
    std::erase_if(callOrder_, [](Component* c) { return c->owner_->deleteMark_; });
    std::erase_if(startQueue_, [](Component* c) { return c->owner_->deleteMark_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->deleteMark_; });
  }
}

void Engine::NoteMoved(GameObject& object) {
  if (!trackMoves_) return;
  // Every move of a pillar or a runner comes here: no allocation on the way.
  if (!object.moveQueued_) {
    object.moveQueued_ = true;
    moved_.push_back(&object);
  }
  for (GameObject* child : object.children_) NoteMoved(*child);
}

void Engine::ShiftWorld(Vec3 offset) {
  // Over a copy: a component told of the shift may make or destroy objects.
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->parent_) roots.push_back(o.get());
  for (GameObject* o : roots) ShiftTree(*o, offset);
  std::vector<GameObject*> all;
  for (GameObject* o : roots) CollectAll(*o, all);
  std::vector<Component*> told;
  for (GameObject* o : all)
    for (const auto& c : o->components()) told.push_back(c.get());
  for (Component* c : told) {
    if (!c->created_) continue;  // it reads its positions when it is created, after the shift
    Guarded("a world shift", *c, [&] { c->OnWorldShifted(offset); });
  }
}

std::vector<GameObject*> Engine::TakeMovedObjects() {
  std::vector<GameObject*> moved = std::move(moved_);
  moved_.clear();
  for (GameObject* o : moved) o->moveQueued_ = false;
  return moved;
}

bool Engine::IsFindable(const GameObject& o) const { return o.live_ && o.activeInHierarchy_ && !o.destroyPending_; }

bool Engine::IsFindable(const Component& c) const { return IsFindable(*c.owner_); }

GameObject* Engine::FindByName(std::string_view name) const {
  for (const auto& o : objects_)
    if (IsFindable(*o) && o->name == name) return o.get();
  return nullptr;
}

GameObject* Engine::FindByTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (IsFindable(*o) && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindAllByTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_)
    if (IsFindable(*o) && o->tag == tag) found.push_back(o.get());
  return found;
}

Camera* Engine::MainCamera() const { return FindComponent<Camera>(); }

void Engine::RegisterLevel(std::string name, LevelBuilder builder) { levels_[std::move(name)] = std::move(builder); }

bool Engine::HasLevel(std::string_view name) const { return levels_.find(name) != levels_.end(); }

void Engine::LoadLevel(std::string name) {
  if (!HasLevel(name)) {
    Diagnostic("level", "no level named \"" + name + "\"");
    return;
  }
  pendingLevel_ = std::move(name);
}

void Engine::LoadLevelNow(std::string name) {
  if (inFrame_) {
    LoadLevel(std::move(name));
    return;
  }
  if (!HasLevel(name)) {
    Diagnostic("level", "no level named \"" + name + "\"");
    return;
  }
  BuildLevel(name);
}

void Engine::BuildLevel(const std::string& name) {
  for (const auto& o : objects_)
    if (!o->parent_ && !o->persistent_) RequestDestroy(*o);
  FlushDestroyed();
  levelName_ = name;
  const LevelBuilder builder = levels_.at(name);
  BeginBuild();
  Guarded("level build", [&] { builder(*this); });
  EndBuild();
}

void Engine::DeliverTrigger(GameObject& target, Collider& other, bool entered) {
  if (!IsFindable(target)) return;
  for (std::size_t i = 0; i < target.components_.size(); ++i) {
    if (!target.activeInHierarchy_ || target.destroyPending_) return;
    Component& c = *target.components_[i];
    if (!c.enabled_) continue;
    if (entered) Guarded("trigger enter", c, [&] { c.OnTriggerEnter(other); });
    else Guarded("trigger exit", c, [&] { c.OnTriggerExit(other); });
  }
}

}  // namespace engine
