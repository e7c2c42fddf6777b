// The runner's contacts: pickups, the fatal contact, checkpoints and the one-shot catcher.
#include <gtest/gtest.h>

#include <limits>

#include "common/temp_directory.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "game/data/data_management.h"
#include "game/flow/gameplay_controller.h"
#include "game/input/swipes_controller.h"
#include "game/runner/alternatives/detect_collisions.h"
#include "game/runner/check_player.h"
#include "game/runner/player.h"
#include "game/runner/swipes.h"
#include "game/world/mummy.h"
#include "game/world/scene.h"
#include "physics/character_body.h"
#include "physics/colliders.h"

namespace runnertest {
namespace {

using engine::GameObject;
using engine::Vec3;
using game::DataManagement;
using game::Player;
using game::Swipes;

// Contacts are timed by distance: 60 of these frames make one second, in which a runner at 6 units
// per second covers about 6 units.
constexpr double kFrame = 1.0 / 60.0;

// Makes a trigger box centred on `at`. With y = 1 and the default height of 2 it spans 0 to 2,
// standing on the floor's top face; the default depth of 0.5 reaches 0.25 to either side of z, so
// a coin at z = 3 is met from 2.75 on. The engine keeps the object, and tests hold only its
// address.
GameObject& Volume(engine::Engine& e, const std::string& name, const std::string& tag, Vec3 at,
                   Vec3 size = Vec3(1.5f, 2, 0.5f)) {
  GameObject& o = e.CreateObject(name);
  o.tag = tag;
  o.transform().SetPosition(at);
  auto& box = o.AddComponent<physics::BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  return o;
}

// Notes what the world looked like when the game-over panel came up.
class PanelProbe : public engine::Component {
 public:
  std::vector<std::string>* seen = nullptr;
  void OnEnable() override {
    // Written at the moment the panel is enabled, because values read after the run could not show
    // what was stopped first. The cast drops fractions, and a level with no mummy also reads
    // "mummy stopped".
    seen->push_back("maxSpeed " + std::to_string(static_cast<int>(Swipes::instance->maxSpeed)) +
                    (Swipes::instance->isRunAnim ? " running" : " stumbling") +
                    (game::Mummy::instance && game::Mummy::instance->isMoving ? " mummy moving" : " mummy stopped"));
  }
};

struct ContactTest : testing::Test {
  // A save of its own per test: the store would otherwise start from the last test's progress.
  ankhtest::TempDirectory dir{"ankh-contact"};
  std::unique_ptr<engine::Engine> e;
  std::vector<std::string> seen;
  GameObject* panel = nullptr;
  Player* player = nullptr;

  // Builds and loads the level, then leaves the stepping to RunFor, so a test can still change the
  // store or the scene before the first frame. `more` adds the test's own objects.
  void Start(bool withMummy, std::function<void(engine::Engine&)> more = {}) {
    engine::EngineConfig config;
    config.dataDirectory = dir.path();
    e = std::make_unique<engine::Engine>(config);
    auto runnerTemplate = engine::MakeTemplate(
        "DEFAULT BOY",
        [](GameObject& root) {
          root.tag = "Player";
          root.AddComponent<physics::CharacterBody>().center = Vec3(0, 1, 0);
          root.AddComponent<engine::Animator>();
          auto& source = root.AddComponent<engine::AudioSource>();
          auto& sparkle = root.AddChild("sparkle").AddComponent<engine::ParticleEffect>();
          auto& runner = root.AddComponent<Swipes>();
          // Speed grows at twice this acceleration, 200 units per second each second, so the cap
          // of 6 is reached in two frames and distance is close to 6 × seconds from the start.
          runner.maxSpeed = 6.0f;
          runner.accelaration = 100.0f;
          // Needed for any movement: the constructor's default is a finished run, in which the
          // runner stands still.
          runner.isGameover = false;
          auto& contacts = root.AddComponent<Player>();
          contacts.audioSource = source;
          contacts.takeGold_ps = sparkle;
          contacts.playerTakeGold = engine::MakeClip("gold");
          contacts.playerDeath = engine::MakeClip("death");
          contacts.playerAnkh = engine::MakeClip("ankh");
        },
        Vec3(0, 0.1f, 0));
    e->RegisterLevel("Gameplay", [=, this](engine::Engine& en) {
      en.CreateObject("Data Management").AddComponent<DataManagement>();
      GameObject& floor = en.CreateObject("floor");
      // Half the 0.2 thickness below zero puts the top face at y = 0. The length of 300 about z =
      // 100 runs from -50 to 250, so the mummy starting at z = -6 has floor under it too.
      floor.transform().SetPosition(Vec3(0, -0.1f, 100));
      floor.AddComponent<physics::BoxCollider>().size = Vec3(10, 0.2f, 300);
      en.CreateObject("SwipeController").AddComponent<game::SwipesController>();
      auto& controller = en.CreateObject("GameplayController").AddComponent<game::GameplayController>();
      panel = &en.CreateObject("Game Over Panel");
      panel->AddComponent<PanelProbe>().seen = &seen;
      // Hidden from the start, so that it is the game over that enables it and makes the probe
      // write its line.
      panel->SetActive(false);
      controller.gameOverPanel = *panel;
      en.Instantiate(*runnerTemplate);
      if (withMummy) {
        GameObject& mummy = en.CreateObject("Mummy");
        mummy.transform().SetPosition(Vec3(0, 0.1f, -6));
        mummy.AddComponent<physics::CharacterBody>().center = Vec3(0, 1, 0);
        mummy.AddComponent<engine::Animator>();
        auto& m = mummy.AddComponent<game::Mummy>();
        m.maxSpeed = 3.0f;
        m.accelaration = 10.0f;
      }
      // Runs last, when the floor, the controller, the runner and any mummy have already been
      // created.
      if (more) more(en);
    });
    e->LoadLevelNow("Gameplay");
    // Can be read only after the load, which creates the runner and with it the instance.
    player = Player::instance.get();
  }
  // The added half rounds to the nearest frame where the cast alone would cut down: 0.7 s gives
  // 42.5 and so 42 frames, even if the product falls just short of 42.
  void RunFor(double seconds) { e->RunFrames(static_cast<int>(seconds * 60 + 0.5), kFrame); }
  DataManagement& Store() { return *DataManagement::instance; }
};

TEST_F(ContactTest, GoldAndAnkhArePickedUpHiddenAndCountedAgainWhenShownAgain) {
  GameObject* coin = nullptr;
  GameObject* ankh = nullptr;
  Start(false, [&](engine::Engine& en) {
    coin = &Volume(en, "coin", "Gold", Vec3(0, 1, 3));
    ankh = &Volume(en, "ankh", "Ankh", Vec3(0, 1, 9));
  });
  const auto& sparkle = *player->takeGold_ps;
  RunFor(1.0);  // at 6 units per second: past the coin, not yet at the ankh
  EXPECT_EQ(Store().coinScore, 1);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(sparkle.playSerial(), 1u);
  EXPECT_EQ(player->audioSource->playingClip(), player->playerTakeGold);
  EXPECT_EQ(e->haptics().serial(), 0u);  // gold comes too often to buzz for
  EXPECT_GT(e->viewCues().runSpeed, 0.0f) << "the picture reads the runner's speed";
  EXPECT_EQ(e->viewCues().crashSerial, 0u);
  // 1.6 s in all brings the runner to about z = 9.6, beyond the ankh's near face at 8.75.
  RunFor(0.6);
  EXPECT_EQ(Store().ankhKey, 1);
  EXPECT_FALSE(ankh->activeSelf());
  EXPECT_EQ(sparkle.playSerial(), 1u);  // no sparkle for a key
  EXPECT_EQ(player->audioSource->playingClip(), player->playerAnkh);
  EXPECT_EQ(e->haptics().serial(), 1u);
  EXPECT_EQ(e->haptics().milliseconds(), Player::kKeyBuzzMs);

  // Shown again ahead of the runner, the coin counts again.
  coin->transform().SetPosition(Swipes::instance->transform().position() + Vec3(0, 1, 3));
  // Moved while still hidden, so it reappears 3 units ahead and the runner has to enter it afresh
  // within the next second.
  coin->SetActive(true);
  RunFor(1.0);
  EXPECT_EQ(Store().coinScore, 2);
}

// A save of 2147483647 gold and keys: pickups stay at the limit, never wrap to a negative count.
TEST_F(ContactTest, PickupsAtTheIntegerLimitStayThere) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  Start(false, [&](engine::Engine& en) {
    for (float z : {3.0f, 5.0f}) Volume(en, "coin", "Gold", Vec3(0, 1, z));
    Volume(en, "ankh", "Ankh", Vec3(0, 1, 9));
  });
  // Set after the load and before any frame. The first coin takes 2147483646 to the limit and the
  // second would wrap it; the key count starts at the limit, so its single pickup is already one
  // too many.
  Store().coinScore = kMax - 1;
  Store().ankhKey = kMax;
  RunFor(2.0);
  EXPECT_EQ(Store().coinScore, kMax);
  EXPECT_EQ(Store().ankhKey, kMax);
}

TEST_F(ContactTest, AnObstacleStopsRunnerAndMummyBeforeTheGameOverAndTheWorld0Point2sLater) {
  Start(true, [](engine::Engine& en) { Volume(en, "pillar", "Obstacle", Vec3(0, 1, 4)); });
  RunFor(1.0);
  // One entry means one game over, and its text proves the order: speed, run animation and mummy
  // had all been stopped before the panel came up.
  ASSERT_EQ(seen, (std::vector<std::string>{"maxSpeed 0 stumbling mummy stopped"}));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(Swipes::instance->isGameover);
  EXPECT_EQ(player->anim->TriggerCount("Idle"), 1u);
  EXPECT_EQ(game::Mummy::instance->anim->TriggerCount("AfterDeath"), 1u);
  EXPECT_EQ(player->audioSource->playingClip(), player->playerDeath);
  EXPECT_EQ(e->haptics().serial(), 1u);
  EXPECT_EQ(e->haptics().milliseconds(), Player::kFatalBuzzMs);
  EXPECT_EQ(e->viewCues().crashSerial, 1u) << "the picture is told, to shake and flash";
  EXPECT_EQ(e->viewCues().runSpeed, 0.0f);
  RunFor(0.5);
  EXPECT_EQ(e->TimeScale(), 0.0f);
  // Frames go on running at time scale 0, so 60 more of them must leave the mummy at exactly the
  // same z.
  const float mummyZ = game::Mummy::instance->transform().position().z;
  RunFor(1.0);
  EXPECT_EQ(game::Mummy::instance->transform().position().z, mummyZ);
}

TEST_F(ContactTest, WithoutAMummyTheRunStillEnds) {
  Start(false, [](engine::Engine& en) { Volume(en, "pillar", "Obstacle", Vec3(0, 1, 4)); });
  RunFor(1.0);
  // The same text as with a mummy, since the probe reports an absent one as stopped. What counts
  // here is that the fatal contact gets as far as the panel with no mummy to stop.
  EXPECT_EQ(seen, (std::vector<std::string>{"maxSpeed 0 stumbling mummy stopped"}));
  EXPECT_TRUE(Swipes::instance->isGameover);
}

TEST_F(ContactTest, AContinueInsideTheObstacleDoesNotEndTheRunAgainAndPickupsCountAfterTheEnd) {
  GameObject* coin = nullptr;
  Start(true, [&](engine::Engine& en) {
    // Three units deep, from z = 2.5 to 5.5, so that the continued run spends many frames inside
    // it. The coin at 20 stays out of reach: 3 s at 3.5 adds at most 10.5 units.
    Volume(en, "pillar", "Obstacle", Vec3(0, 1, 4), Vec3(4, 2, 3));
    coin = &Volume(en, "coin", "Gold", Vec3(0, 1, 20));
  });
  RunFor(1.0);
  ASSERT_EQ(seen.size(), 1u);
  // A continue, as the run controller makes it: the runner runs on from inside the pillar.
  e->SetTimeScale(1.0f);
  Swipes& runner = *Swipes::instance;
  runner.isGameover = false;
  runner.isRunAnim = true;
  runner.maxSpeed = 3.5f;
  panel->SetActive(false);
  RunFor(3.0);
  EXPECT_EQ(seen.size(), 1u);  // still inside, then out: no second game over
  EXPECT_GT(runner.transform().position().z, 6.0f);
  EXPECT_EQ(game::Mummy::instance->anim->TriggerCount("AfterDeath"), 1u);

  // A pickup after the run is over still counts.
  runner.isGameover = true;
  // The coin is brought to the runner, because a finished run no longer carries the runner to it.
  coin->transform().SetPosition(runner.transform().position() + Vec3(0, 1, 0));
  RunFor(0.2);
  EXPECT_EQ(Store().coinScore, 1);
}

TEST_F(ContactTest, ACheckpointHidesTheSceneryLaterAndOnlyForTheRunner) {
  GameObject* gate = nullptr;
  GameObject* ruins = nullptr;
  GameObject* palms = nullptr;
  Start(false, [&](engine::Engine& en) {
    ruins = &en.CreateObject("ruins");
    palms = &en.CreateObject("palms");
    auto& scene = en.CreateObject("Scene").AddComponent<game::Scene>();
    // The ruins come first in the list, so the palms show whether hiding the checkpoint's own
    // ancestor cut the loop short.
    scene.scenes = {*ruins, *palms};
    // The checkpoint sits inside the ruins it will hide: hiding its ancestor ends its routine
    // only after the whole list is hidden.
    gate = &Volume(en, "checkpoint", "Untagged", Vec3(0, 1, 3));
    gate->SetParent(ruins);
    gate->AddComponent<game::CheckPlayer>();
    GameObject& camel = Volume(en, "camel", "Untagged", Vec3(5, 1, 0), Vec3(0.5f));
    camel.AddComponent<physics::SphereCollider>();
    camel.SetParent(nullptr);
  });
  RunFor(0.7);  // through the checkpoint
  EXPECT_EQ(e->log().Count("Player passed, Create NEW environment"), 1u);
  // At 0.7 s the runner is at about 4.2, past the gate, yet the scenery must still stand: the
  // passing only starts a wait.
  EXPECT_TRUE(ruins->activeSelf());
  RunFor(1.5);
  EXPECT_EQ(e->log().Count("VanishEnvironment"), 1u);
  EXPECT_FALSE(ruins->activeSelf());
  EXPECT_FALSE(palms->activeSelf());
}

TEST_F(ContactTest, ACheckpointHiddenDuringTheWaitHidesNothing) {
  GameObject* gate = nullptr;
  GameObject* ruins = nullptr;
  Start(false, [&](engine::Engine& en) {
    ruins = &en.CreateObject("ruins");
    en.CreateObject("Scene").AddComponent<game::Scene>().scenes = {*ruins};
    // Not a child of the ruins here, so hiding the gate cannot hide them by itself and the check
    // on them means something.
    gate = &Volume(en, "checkpoint", "Untagged", Vec3(0, 1, 3));
    gate->AddComponent<game::CheckPlayer>();
  });
  RunFor(0.7);
  gate->SetActive(false);
  // Longer than the 1.5 s that is enough for the scenery to vanish in the test above, so its
  // absence from the log is not just a matter of stopping too early.
  RunFor(2.0);
  EXPECT_TRUE(ruins->activeSelf());
  EXPECT_EQ(e->log().Count("VanishEnvironment"), 0u);
}

TEST_F(ContactTest, TheCatcherHidesWhatEntersAndRemovesItself) {
  GameObject* catcher = nullptr;
  Start(false, [&](engine::Engine& en) {
    catcher = &Volume(en, "catcher", "Untagged", Vec3(0, 1, 3));
    catcher->AddComponent<game::DetectCollisions>();
  });
  // Taken while the catcher exists. The handle turns false once the object is destroyed, whereas
  // the raw pointer could not be asked.
  engine::Ref<GameObject> handle = *catcher;
  RunFor(1.0);
  // The runner is only hidden, not destroyed, so its instance can still be reached; the catcher
  // itself is gone for good.
  EXPECT_FALSE(Swipes::instance->gameObject().activeSelf());  // the runner itself was caught
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace runnertest
