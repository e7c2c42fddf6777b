// scene_builder.h: a fresh engine per test and one-line helpers for floors, walls and bodies.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "physics/character_body.h"
#include "physics/colliders.h"
#include "physics/rigid_body.h"
#include "physics/world.h"

namespace physicstest {

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

// At the 6 units per second that Run uses by default, each frame of this length moves the runner
// 0.1, so Run(20) takes 200 frames.
inline constexpr double kFrame = 1.0 / 60.0;

inline engine::EngineConfig TestConfig() {
  engine::EngineConfig config;
  config.dataDirectory = testing::TempDir() + "ankh-physics-tests";
  return config;
}

// The size is the full extent, centred on the position: a floor at y -0.5 with height 1 has its
// top at 0.
inline GameObject& AddBox(Engine& e, const std::string& name, Vec3 position, Vec3 size, bool trigger = false,
                          engine::Quat rotation = engine::Identity()) {
  GameObject& o = e.CreateObject(name);
  o.transform().SetPosition(position);
  o.transform().SetRotation(rotation);
  // Colliders notify in the order they came into play, so the order of these calls decides which
  // side logs first.
  auto& box = o.AddComponent<physics::BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return o;
}

inline physics::CharacterBody& AddBody(Engine& e, const std::string& name, Vec3 position) {
  GameObject& o = e.CreateObject(name);
  o.tag = "Player";
  o.transform().SetPosition(position);
  auto& body = o.AddComponent<physics::CharacterBody>();
  body.center = Vec3(0, 1, 0);  // feet at the object's origin
  return body;
}

// Records trigger notifications on its object as "entered other" / "left other".
class ContactLog : public engine::Component {
 public:
  // The list is borrowed and must outlive any notification; logs sharing one list show the order
  // across objects.
  explicit ContactLog(std::vector<std::string>* out) : out_(out) {}
  void OnTriggerEnter(engine::Collider& other) override {
    out_->push_back(gameObject().name + " entered " + other.gameObject().name);
  }
  // Hiding either object during an overlap drops the pair without this call, so entries and exits
  // need not balance.
  void OnTriggerExit(engine::Collider& other) override {
    out_->push_back(gameObject().name + " left " + other.gameObject().name);
  }

 private:
  std::vector<std::string>* out_;
};

}  // namespace physicstest
