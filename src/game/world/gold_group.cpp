// gold_group.cpp: a gold group's retirement and its return.
// Depends on: gold_group.h, engine/engine.h, game/world/objects_manager.h.
#include "game/world/gold_group.h"

#include <string>

#include "engine/engine.h"
#include "game/world/objects_manager.h"

namespace game {

void GoldGroup::OnCreate() { instance = this; }

void GoldGroup::OnStart() {
  // Never cancelled, and it goes on while the group is hidden: a retired group comes back at
  // its last place unless the spawner has taken it elsewhere first.
  CallRepeating("Appear", kAppearFirst, kAppearEvery, &GoldGroup::Appear);
}

void GoldGroup::OnTriggerEnter(engine::Collider& other) {
  const std::string tag = other.gameObject().tag;
  if (tag == "Player") StartRoutine(Vanish(kVanishAfter));
  if (tag == "InsidePlayer") StartRoutine(RespawnGoldForward(kRespawnAfter));
}

void GoldGroup::Appear() {
  // Shown again only while it still lies ahead of the runner: a group brought back behind it
  // would stay shown for good, out of the pool, and after a few minutes no gold would be left
  // to place ahead.
  if (const ObjectsManager* placer = ObjectsManager::instance.get())
    if (const engine::GameObject* runner = placer->player.get())
      if (transform().position().z < runner->transform().position().z) return;
  gameObject().SetActive(true);
}

engine::Routine GoldGroup::Vanish(float time) {
  co_await engine::WaitSeconds{time};
  RestoreCoinsAndHide("Vanish System");
}

engine::Routine GoldGroup::RespawnGoldForward(float time) {
  co_await engine::WaitSeconds{time};
  // A level without a spawner has no placements to move on; the group still retires.
  if (ObjectsManager* manager = ObjectsManager::instance.get()) manager->zPos += kForwardJump;
  RestoreCoinsAndHide("Re-Spwan Gold Forward");
}

void GoldGroup::RestoreCoinsAndHide(std::string_view line) {
  // The hide sits inside the loop, so a group without coins stays on the track for good.
  // Hiding ends this routine only at its next wait, so every coin is still shown first.
  for (const engine::Ref<engine::GameObject>& coin : golds) {
    Log(line);
    if (engine::GameObject* c = coin.get()) c->SetActive(true);
    gameObject().SetActive(false);
  }
}

}  // namespace game
