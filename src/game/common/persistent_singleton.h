// persistent_singleton.h: the claim every persistent singleton makes when it is created. Each
// level builds its own copy of these objects so that either level can open first; the copy
// that got there first stays, kept across level loads, and a later copy takes its whole scene
// object away before its start-up could do anything twice.
// Depends on: engine (component, game object, handle).
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace game {

// Makes `self` the class's `instance` and keeps its object across level loads, unless another
// copy holds `instance` already: then destroys self's object. True when self is the one kept.
template <class T>
bool ClaimPersistentSingleton(engine::Ref<T>& instance, T& self) {
  if (instance) {
    self.gameObject().Destroy();
    return false;
  }
  instance = &self;
  self.gameObject().MarkPersistent();
  return true;
}

}  // namespace game
