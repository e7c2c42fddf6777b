// mummy.cpp: the mummy template and where it comes in.
// Depends on: mummy.h, tuning.h, engine, physics, game (world).
#include "content/mummy.h"

#include "content/tuning.h"
#include "engine/animator.h"
#include "game/world/mummy.h"
#include "game/world/mummy_manager.h"
#include "physics/character_body.h"

namespace content {

namespace t = tuning;

engine::TemplatePtr MummyTemplate() {
  return engine::MakeTemplate("Mummy", [](engine::GameObject& root) {
    root.AddChild("Bandaged Mummy");
    auto& body = root.AddComponent<physics::CharacterBody>();
    body.height = t::kMummyHeight;
    body.radius = t::kMummyRadius;
    body.center = engine::Vec3(0.0f, t::kMummyHeight * 0.5f, 0.0f);
    // Its state machine has the "AfterDeath" trigger: the mummy gloats when the run ends.
    root.AddComponent<engine::Animator>();
    auto& chaser = root.AddComponent<game::Mummy>();
    chaser.forwardSpeed = 0.0f;
    chaser.maxSpeed = t::kMummyMaxSpeed;
    chaser.accelaration = t::kMummyAcceleration;
  });
}

engine::GameObject& BuildMummy(engine::GameObject& parent) {
  engine::GameObject& managerObject = parent.AddChild("Mummy Manager");
  managerObject.transform().SetPosition(engine::Vec3(0.0f, t::kRunnerStartHeight, t::kMummyStartZ));
  managerObject.AddComponent<game::MummyManager>().mummy = MummyTemplate();
  return managerObject;
}

}  // namespace content
