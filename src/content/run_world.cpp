// run_world.cpp: assembling a run.
// Depends on: run_world.h and the builders of the run's parts.
#include "content/run_world.h"

#include "content/characters.h"
#include "content/gold.h"
#include "content/mummy.h"
#include "content/obstacles.h"
#include "content/run_starter.h"
#include "content/scarab_magnet.h"
#include "content/skies.h"
#include "content/track.h"

namespace content {

RunWorld BuildRunWorld(engine::Engine& engine, engine::GameObject& controllerObject, engine::GameObject& environment,
                       engine::GameObject& mummy, engine::GameObject* rigParent) {
  RunWorld out;
  BuildTrack(environment);
  const Gold gold = BuildGold(environment);
  out.goldSpawner = gold.spawner;
  BuildObstacles(environment, *gold.pool);
  BuildScarabMagnet(environment);
  BuildMummy(mummy);
  out.rig = BuildCameraRig(engine, rigParent);

  auto& controller = controllerObject.AddComponent<game::GameplayController>();
  for (int i = 0; i < kCharacterCount; ++i) controller.players.push_back(RunCharacter(i));
  controller.mats = Skies();
  out.controller = &controller;

  // After the controller, so its start-up comes after the one that makes the runner.
  auto& starter = controllerObject.AddComponent<RunStarter>();
  starter.showAfterRunner.emplace_back(out.goldSpawner);
  starter.showAfterRunner.emplace_back(out.rig.rig);
  return out;
}

}  // namespace content
