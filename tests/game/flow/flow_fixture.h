// flow_fixture.h: the pieces of the "Menu" and "Gameplay" levels that the run and menu
// controllers need, built small: store, click player, ads controller with a scripted service,
// a floor, the swipe detector, a runner template, labels and panels.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/temp_directory.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/scripted_ad_service.h"
#include "engine/widgets.h"
#include "game/ads/ad_controller_new.h"
#include "game/common/audio_manager.h"
#include "game/data/data_management.h"
#include "game/flow/gameplay_controller.h"
#include "game/input/swipes_controller.h"
#include "game/runner/player.h"
#include "game/runner/swipes.h"
#include "physics/character_body.h"
#include "physics/colliders.h"

namespace flowtest {

using engine::GameObject;
using engine::Vec3;

// Every test frame advances by this fixed step, so waits can be counted in frames: Frames(6) is
// 0.1 s and Frames(15) is 0.25 s.
constexpr double kFrame = 1.0 / 60.0;

// The builder lambda captures nothing, so the template can outlive this call. Callers give each
// template a numbered name, which is how the tests tell which character was started.
inline engine::TemplatePtr RunnerTemplate(const std::string& name) {
  return engine::MakeTemplate(
      name,
      [](GameObject& root) {
        root.tag = "Player";
        root.AddComponent<physics::CharacterBody>().center = Vec3(0, 1, 0);
        root.AddComponent<engine::Animator>();
        auto& source = root.AddComponent<engine::AudioSource>();
        auto& runner = root.AddComponent<game::Swipes>();
        // The tests expect exactly this top speed at the start, at a score of 100 and again after
        // a continue, so changing it means changing them too.
        runner.maxSpeed = 3.5f;
        runner.accelaration = 5.0f;
        runner.isGameover = false;
        // Swipes and Player share the one audio source on the root.
        runner.audioSource = source;
        root.AddComponent<game::Player>().audioSource = source;
      },
      Vec3(0, 0.1f, 0));
}

// The objects every level holds: the persistent singletons and the swipe detector.
inline void Common(engine::Engine& en) {
  en.CreateObject("Data Management").AddComponent<game::DataManagement>();
  GameObject& audio = en.CreateObject("Audio");
  auto& am = audio.AddComponent<game::AudioManager>();
  am.audioSource = audio.AddComponent<engine::AudioSource>();
  am.clickClip = engine::MakeClip("click");
  en.CreateObject("Ads").AddComponent<game::AdControllerNew>();
  en.CreateObject("SwipeController").AddComponent<game::SwipesController>();
  GameObject& floor = en.CreateObject("floor");
  // With a height of 0.2 centred at y = -0.1, the floor's top lies at y = 0. Its 900 units of
  // length centred on z = 400 run from -50 to 850.
  floor.transform().SetPosition(Vec3(0, -0.1f, 400));
  floor.AddComponent<physics::BoxCollider>().size = Vec3(10, 0.2f, 900);
}

inline engine::Text& Label(GameObject& parent, const std::string& name) {
  return parent.AddChild(name).AddComponent<engine::Text>();
}

// The run's controller with its labels, panels, skies and nine character templates.
inline game::GameplayController& RunController(engine::Engine& en) {
  // The caller must run Common itself before this, whereas MenuLevel calls it on its own.
  GameObject& canvas = en.CreateObject("Canvas");
  auto& c = en.CreateObject("GameplayController").AddComponent<game::GameplayController>();
  // Indices 0 to 8 exist. The tests store 9, 42 and negative indices to reach past this list and
  // expect "character 0" to run instead.
  for (int i = 0; i < 9; ++i) c.players.push_back(RunnerTemplate("character " + std::to_string(i)));
  c.coinText = Label(canvas, "coins");
  c.scoreText = Label(canvas, "score");
  c.ankhText = Label(canvas, "keys");
  GameObject& pause = canvas.AddChild("Pause Panel");
  pause.SetActive(false);
  c.pausePanel = pause;
  GameObject& over = canvas.AddChild("Game Over Panel");
  c.showContinueButton = over.AddChild("Continue");
  // Only the panel is switched off, not its Continue child, so a test can check separately that
  // the controller hid Continue while the panel stayed open.
  over.SetActive(false);
  c.gameOverPanel = over;
  // The factor gives 0, 0.2 and 0.4, so the three skies differ, and a test can match the sky in
  // use against the index written to the log.
  for (int i = 0; i < 3; ++i)
    c.mats.push_back(engine::MakeMaterial("sky " + std::to_string(i), engine::Vec4(0.2f * i)));
  return c;
}

inline engine::GameObject& Obstacle(engine::Engine& en, float z) {
  GameObject& o = en.CreateObject("pillar");
  o.tag = "Obstacle";
  // A box 2 high centred at y = 1 stands on the floor's top at y = 0. Being 0.5 deep, it reaches
  // 0.25 either side of z, so z = 30 covers 29.75 to 30.25.
  o.transform().SetPosition(Vec3(0, 1, z));
  auto& box = o.AddComponent<physics::BoxCollider>();
  box.size = Vec3(1, 2, 0.5f);
  box.isTrigger = true;
  return o;
}

struct FlowTest : testing::Test {
  ankhtest::TempDirectory folder{"ankh-flow"};
  // Initialised from folder, so it must stay declared after it.
  std::string dir = folder.path();
  std::unique_ptr<engine::Engine> e;
  // Not owned: it points at the service handed to the engine, so use it only while e is alive.
  engine::ScriptedAdService* ads = nullptr;

  // Builds an engine with no level loaded; the derived fixtures register and load their own. Tests
  // that loop over cases also call this by hand, paired with TearDown, to get a fresh engine and
  // an empty folder each time.
  void SetUp() override {
    // Emptied again for each case of a test that steps through cases.
    std::filesystem::remove_all(dir);
    engine::EngineConfig config;
    config.dataDirectory = dir;
    config.adService = [this](engine::Engine&) {
      auto service = std::make_unique<engine::ScriptedAdService>();
      // The raw pointer is taken before ownership leaves with the return, so tests can later count
      // the calls the game made.
      ads = service.get();
      return service;
    };
    e = std::make_unique<engine::Engine>(config);
  }
  // The engine goes first, so anything it writes while closing is deleted with the folder. A
  // second call is harmless, which matters because the framework calls this again after a test
  // that already did: resetting an empty pointer and removing an absent folder both do nothing.
  void TearDown() override {
    e.reset();
    std::filesystem::remove_all(dir);
  }
  void Frames(int n) { e->RunFrames(n, kFrame); }
  // Dereferences the singleton, so a level built with Common must be loaded first.
  game::DataManagement& Store() { return *game::DataManagement::instance; }
  // The click is only queued, and the frame run here delivers it. That frame also advances the
  // game, so per-frame effects such as label updates have happened by the time this returns.
  void Click(GameObject& button) {
    e->input().QueuePointer(button, engine::PointerEvent::Click);
    Frames(1);
  }
};

}  // namespace flowtest

#include "game/flow/menu_scene.h"
#include "game/shop/player_position_in_menu.h"

namespace flowtest {

// The menu's controller with its panels, characters, widgets and the in-menu run's objects.
// The in-menu run's character comes from the run controller among the run objects.
struct MenuObjects {
  // These point into the loaded level and are stale once it is reloaded, so MenuTest assigns the
  // whole struct again each time the level is built.
  game::MenuScene* menu = nullptr;
  GameObject* confirm = nullptr;
  GameObject* decline = nullptr;
  GameObject* play = nullptr;
};

inline MenuObjects MenuLevel(engine::Engine& en, float obstacleZ = 30.0f) {
  MenuObjects out;
  Common(en);
  GameObject& canvas = en.CreateObject("Canvas");
  auto& m = en.CreateObject("MenuScene").AddComponent<game::MenuScene>();
  out.menu = &m;

  GameObject& view = en.CreateObject("Menu View");
  m.menuScene = view;
  GameObject& display = en.CreateObject("Character Display");
  auto& position = display.AddComponent<game::PlayerPositionInMenu>();
  m.playerPositionGameobject = display;
  for (int i = 0; i < 9; ++i) {
    GameObject& c = display.AddChild("menu character " + std::to_string(i));
    // All nine start hidden, so the one seen after start-up was shown by the game code. Both lists
    // get the same objects in the same order, which keeps an index valid in either.
    c.SetActive(false);
    m.playersInMenu.push_back(c);
    position.players.push_back(c);
    m.select.push_back(canvas.AddChild("select " + std::to_string(i)).AddComponent<engine::Image>());
    // Only characters 2 to 7 have a price, so the tag for character i sits at index i - 2: buying
    // character 6 hides priceTagCoin[4].
    if (i >= 2 && i <= 7)
      m.priceTagCoin.push_back(canvas.AddChild("price " + std::to_string(i)).AddComponent<engine::Image>());
  }
  m.coinText = Label(canvas, "menu coins");
  GameObject& purchase = canvas.AddChild("Purchase");
  out.confirm = &purchase.AddChild("Yes");
  auto& yes = out.confirm->AddComponent<engine::Button>();
  yes.onClick.AddConfigured(m, &game::MenuScene::BuyThisWeapon);
  m.yesPurchaseTank = yes;
  out.decline = &purchase.AddChild("No");
  out.decline->AddComponent<engine::Button>().onClick.AddConfigured(m, &game::MenuScene::NoBuyThisWeapon);
  purchase.SetActive(false);
  m.purchase = purchase;
  GameObject& prompt = canvas.AddChild("Not Enough Gold");
  prompt.SetActive(false);
  m.PromoteTobuyCoins = prompt;
  out.play = &canvas.AddChild("Play");
  out.play->AddComponent<engine::Button>().onClick.AddConfigured(m, &game::MenuScene::GoToGamePlayScene);

  GameObject& menuCam = en.CreateObject("Menu Camera");
  m.menuCam = menuCam.AddComponent<engine::Camera>();
  m.environmentGameobject = en.CreateObject("Menu Environment");

  // The run objects, shown by play.
  GameObject& run = en.CreateObject("Gameplay Scene");
  // The run objects, apart from the camera and the panels, are left active here. The start-up test
  // expects them hidden, so it checks that the menu code does it.
  m.gameplayScene = run;
  GameObject& runCam = en.CreateObject("Gameplay Camera");
  m.gameplayCam = runCam.AddComponent<engine::Camera>();
  // Off from the start, so that the menu camera is the active one until play swaps them.
  runCam.SetActive(false);
  GameObject& characters = en.CreateObject("Run Characters");
  auto& controller = characters.AddComponent<game::GameplayController>();
  // Named "runner" rather than "character" so that a test can tell the run's character from the
  // menu's display objects.
  for (int i = 0; i < 9; ++i) controller.players.push_back(RunnerTemplate("runner " + std::to_string(i)));
  GameObject& over = canvas.AddChild("Run Game Over");
  m.showContinueButton = over.AddChild("Continue");
  over.SetActive(false);
  m.gameOverPanel = over;
  controller.gameOverPanel = over;  // the contact handler ends the run through this controller
  controller.showContinueButton = m.showContinueButton;
  controller.coinText = Label(canvas, "run coins");
  controller.scoreText = Label(canvas, "run score");
  controller.ankhText = Label(canvas, "run keys");
  m.playersInGameplay = characters;
  GameObject& track = en.CreateObject("Run Environment");
  // Parented to the track, so the pillar belongs to the environment object that the menu holds.
  Obstacle(en, obstacleZ).SetParent(&track);
  m.environementInGameplay = track;
  m.mummyInGameplay = en.CreateObject("Run Mummy");
  GameObject& pause = canvas.AddChild("Run Pause");
  pause.SetActive(false);
  m.pausePanel = pause;
  return out;
}

}  // namespace flowtest
