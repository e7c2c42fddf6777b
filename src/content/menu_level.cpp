// menu_level.cpp: the "Menu" level.
//
// The in-menu run is built in full but hidden at load, as the menu controller's start-up
// expects; play shows it in place. Its run controller sits among the run's characters: its
// start-up copy of the selected character is the in-menu runner, and the contact handler ends
// that run through it. The run's buttons are the menu controller's, which also cancels the
// run controller's pending stop on a continue.
// Depends on: menu_level.h, menu_dancer.h, menu_ui.h, run_ui.h, run_world.h, characters.h, singletons.h,
// engine, game (flow, shop).
#include "content/menu_level.h"

#include <glm/gtc/quaternion.hpp>

#include "content/characters.h"
#include "content/menu_dancer.h"
#include "content/menu_ui.h"
#include "content/run_ui.h"
#include "content/run_world.h"
#include "content/singletons.h"
#include "content/tuning.h"
#include "engine/animator.h"
#include "game/flow/menu_scene.h"
#include "game/shop/dances.h"
#include "game/shop/player_position_in_menu.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;

void MenuDisplay(engine::Engine& engine, game::MenuScene& menu) {
  GameObject& display = engine.CreateObject("Character Display");
  display.transform().SetPosition(Vec3(0.0f, 0.0f, 6.0f));
  auto& position = display.AddComponent<game::PlayerPositionInMenu>();
  for (int i = 0; i < kCharacterCount; ++i) {
    GameObject& model = MenuCharacter(display, i);
    menu.playersInMenu.emplace_back(model);
    position.players.emplace_back(model);
  }
  menu.playerPositionGameobject = display;

  GameObject& temple = engine.CreateObject("Menu Temple");
  temple.AddChild("Temple Gate").transform().SetLocalPosition(Vec3(0.0f, 0.0f, 14.0f));
  temple.AddChild("Sphinx").transform().SetLocalPosition(Vec3(-6.0f, 0.0f, 12.0f));
  temple.AddChild("Obelisk").transform().SetLocalPosition(Vec3(6.0f, 0.0f, 12.0f));
  menu.environmentGameobject = temple;

  GameObject& camera = engine.CreateObject("Menu Camera");
  camera.transform().SetPosition(Vec3(0.0f, 1.5f, 0.0f));
  menu.menuCam = camera.AddComponent<engine::Camera>();
}

void InMenuRun(engine::Engine& engine, GameObject& canvas, game::MenuScene& menu) {
  GameObject& scene = engine.CreateObject("Gameplay Scene");
  GameObject& characters = engine.CreateObject("Run Characters");
  GameObject& environment = engine.CreateObject("Run Environment");
  GameObject& mummy = engine.CreateObject("Run Mummy");
  RunWorld world = BuildRunWorld(engine, characters, environment, mummy, &scene);

  GameObject& runCanvas = canvas.AddChild("Run Canvas");
  const RunUi ui = BuildRunUi(runCanvas, menu);
  // The run controller shows the game-over panel at a fatal contact; it is the menu's panel.
  game::GameplayController& controller = *world.controller;
  controller.coinText = ui.coinText;
  controller.scoreText = ui.scoreText;
  controller.ankhText = ui.ankhText;
  controller.pausePanel = ui.pausePanel;
  controller.gameOverPanel = ui.gameOverPanel;
  controller.showContinueButton = ui.continueControl;
  AddRunSummary(controller.gameObject(), ui);
  AddMissionWatch(controller.gameObject(), ui);
  menu.pausePanel = ui.pausePanel;
  menu.gameOverPanel = ui.gameOverPanel;
  menu.showContinueButton = ui.continueControl;

  menu.gameplayScene = scene;
  menu.gameplayCam = world.rig.camera;
  menu.playersInGameplay = characters;
  menu.environementInGameplay = environment;
  menu.mummyInGameplay = mummy;

  // Hidden at load: nothing of the run wakes until play.
  world.rig.camera->gameObject().SetActive(false);
  runCanvas.SetParent(&scene, true);
  for (GameObject* o : {&scene, &characters, &environment, &mummy}) o->SetActive(false);
}

}  // namespace

void BuildMenuLevel(engine::Engine& engine) {
  AddSingletons(engine);
  GameObject& canvas = engine.CreateObject("Menu Canvas");
  auto& menu = engine.CreateObject("MenuScene").AddComponent<game::MenuScene>();

  GameObject& view = canvas.AddChild("Menu View");
  menu.menuScene = view;
  BuildMenuUi(canvas, view, menu);

  // The dancing model stands beside the character on show, turned to the camera, so that a
  // dance bought in the shop is seen; at the view's origin it would stand in the camera.
  GameObject& dancer = view.AddChild("Dancer");
  dancer.transform().SetPosition(Vec3(1.25f, 0.0f, 7.6f));
  dancer.transform().SetRotation(glm::angleAxis(glm::radians(200.0f), Vec3(0.0f, 1.0f, 0.0f)));
  dancer.AddComponent<engine::Animator>();
  dancer.AddComponent<game::Dances>();
  // Dressed as each dance's own character: the looks after the default boy, two dances each.
  auto& dress = dancer.AddComponent<MenuDancer>();
  for (int i = 0; i < MenuDancer::kDancers; ++i) {
    GameObject& look = dancer.AddChild(kLooks[static_cast<std::size_t>(i + 1)]);
    look.SetActive(i == 0);
    dress.looks[static_cast<std::size_t>(i)] = look;
  }

  MenuDisplay(engine, menu);
  InMenuRun(engine, canvas, menu);
}

}  // namespace content
