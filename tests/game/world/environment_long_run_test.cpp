// environment_long_run_test.cpp: the reset at z = 1000 against the recycle line. The line hands
// out 600, 800, 1000, 1200, ... for three laid-out pieces; a piece the line has put in place
// must stay there, or the ground ends after three recycles. A stray piece beyond the line is
// still put back. And a day along the line: the world is brought back towards the origin, so
// the runner and its gold keep their pace.
// Depends on: game/world/environment.h, game/world/environment_manager.h,
// game/world/objects_manager.h, physics (box collider, character body), engine/engine.h,
// test_engine.h, GoogleTest.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "game/common/test_engine.h"
#include "game/world/environment.h"
#include "game/world/environment_manager.h"
#include "game/world/objects_manager.h"
#include "physics/character_body.h"
#include "physics/colliders.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kX = EnvironmentManager::kTrackX;
constexpr float kY = EnvironmentManager::kTrackY;
constexpr float kLength = 240.0f;  // longer than both spacings, so neighbours always overlap

// A piece with a floor whose top is the track line and a recycle volume over the whole floor.
engine::TemplatePtr Piece(const std::string& name) {
  return engine::MakeTemplate(name, [](GameObject& root) {
    GameObject& floor = root.AddChild("Floor");
    floor.transform().SetLocalPosition(Vec3(0.0f, -0.5f, kLength * 0.5f));
    floor.AddComponent<physics::BoxCollider>().size = Vec3(10.0f, 1.0f, kLength);
    GameObject& volume = root.AddChild("Exit Volume");
    auto& box = volume.AddComponent<physics::BoxCollider>();
    box.isTrigger = true;
    box.center = Vec3(0.0f, 2.0f, kLength * 0.5f);
    box.size = Vec3(10.0f, 4.0f, kLength);
    volume.AddComponent<Environment>();
  });
}

// Runs straight on at a steady speed, falling onto whatever floor is there.
class SteadyRunner : public engine::Component {
 public:
  float speed = 20.0f;
  float fall = 0.0f;
  int framesUngrounded = 0;
  void OnFrame() override {
    auto* body = gameObject().GetComponent<physics::CharacterBody>();
    fall -= 14.0f * DeltaTime();
    body->Move(Vec3(0.0f, fall, speed) * DeltaTime());
    if (!body->isGrounded()) ++framesUngrounded;
  }
};

TEST(EnvironmentLongRun, RecycledPiecesPastZ1000KeepTheGroundUnderTheRunner) {
  test::TestEngine t;
  GameObject* runner = nullptr;
  t.e.RegisterLevel("Gameplay", [&](engine::Engine& e) {
    auto& manager = e.CreateObject("Track").AddComponent<EnvironmentManager>();
    manager.environment = {Piece("a"), Piece("b"), Piece("c")};
    runner = &e.CreateObject("Runner");
    runner->tag = "Player";
    runner->transform().SetPosition(Vec3(kX, kY + 0.1f, 10.0f));
    runner->AddComponent<physics::CharacterBody>().center = Vec3(0.0f, 1.0f, 0.0f);
    runner->AddComponent<SteadyRunner>();
  });
  t.e.LoadLevelNow("Gameplay");
  // 3000 units: the line passes 1000 at the third recycle and goes on to 3600.
  t.e.RunFrames(60 * 150, test::kFrame);
  auto& steady = *runner->GetComponent<SteadyRunner>();
  EXPECT_GT(runner->transform().position().z, 3000.0f);
  EXPECT_GT(runner->transform().position().y, kY - 0.5f) << "fell off the end of the track";
  EXPECT_LE(steady.framesUngrounded, 2);  // the first frames only, while it settles
  EXPECT_EQ(t.e.log().Count("Environment RESET!"), 0u);
  EXPECT_GE(t.e.log().Count("Recycling is On"), 12u);
}

// A piece standing at or past the line (not put there by it) still goes back to 200.
TEST(EnvironmentLongRun, APieceBeyondTheRecycleLineIsStillPutBack) {
  struct Case {
    float pieceZ;
    std::int32_t line;
    bool resets;
  };
  for (const Case c : {Case{1200.0f, 1400, false}, Case{1000.0f, 1000, true}, Case{1600.0f, 1000, true}}) {
    test::TestEngine t;
    GameObject* piece = nullptr;
    t.e.RegisterLevel("Gameplay", [&](engine::Engine& e) {
      e.CreateObject("Track").AddComponent<EnvironmentManager>().zPostion = c.line;
      piece = &e.CreateObject("Track Piece");
      piece->transform().SetPosition(Vec3(kX, kY, c.pieceZ));
      piece->AddChild("Exit Volume").AddComponent<Environment>();
    });
    t.e.LoadLevelNow("Gameplay");
    t.e.Frame(test::kFrame);
    EXPECT_EQ(piece->transform().position().z, c.resets ? 200.0f : c.pieceZ)
        << "piece at " << c.pieceZ << ", line at " << c.line;
  }
}

// A day of running at the top speed, moved the way the character body moves it (one float add
// a frame), with the gold spawner's placements and the recycle line called as play calls them,
// without the rest of a frame. Far along the track floats are too coarse for a frame's move and
// a 0.6 step: the runner ran 9 % fast past z = 131072 and 13 % slow past 262144, overtook its
// gold and never met another coin.
TEST(EnvironmentLongRun, ADayAlongTheLineKeepsTheRunnersPaceAndItsGoldAhead) {
  test::TestEngine t;
  GameObject* runner = nullptr;
  GameObject* piece = nullptr;
  EnvironmentManager* line = nullptr;
  ObjectsManager* gold = nullptr;
  t.e.RegisterLevel("Gameplay", [&](engine::Engine& e) {
    runner = &e.CreateObject("Runner");
    runner->tag = "Player";
    line = &e.CreateObject("Track").AddComponent<EnvironmentManager>();
    line->zPostion = 600;  // three pieces laid out
    piece = &e.CreateObject("Track Piece");
    GameObject& spawner = e.CreateObject("Gold Spawner");
    gold = &spawner.AddComponent<ObjectsManager>();
    gold->zPos = 20.0f;
    for (int i = 0; i < 9; ++i) gold->objectsPosition.emplace_back(spawner.AddChild("Gold Point " + std::to_string(i)));
  });
  t.e.LoadLevelNow("Gameplay");

  constexpr float kStep = 4.3f / 60.0f;    // the top speed's move in a frame at 60 frames a second
  constexpr int kFramesPerPlacement = 75;  // 1.25 s
  constexpr int kFramesPerHour = 60 * 3600;
  for (int hour = 0; hour < 24; ++hour) {
    double run = 0.0, placed = 0.0;  // as the frames and the placements moved them on
    for (int frame = 0; frame < kFramesPerHour; ++frame) {
      const float before = runner->transform().position().z;
      runner->transform().SetPosition(runner->transform().position() + Vec3(0.0f, 0.0f, kStep));
      run += runner->transform().position().z - before;
      if (frame % kFramesPerPlacement == 0) {
        const float from = gold->zPos;
        gold->PoolingGolds();
        placed += gold->zPos - from;
      }
      // A piece is passed every 200 units; the line stays about 600 ahead of the runner.
      if (runner->transform().position().z >= static_cast<float>(line->zPostion) - 600.0f)
        line->RecycleEnvironment(*piece);
    }
    // Within a percent of what the numbers say; the float error of a frame's move or a 0.6
    // step below z = 32768 is under one.
    EXPECT_NEAR(run, 4.3 * 3600.0, 0.01 * 4.3 * 3600.0) << "hour " << hour + 1;
    EXPECT_NEAR(placed, 5.4 * 2880.0, 0.01 * 5.4 * 2880.0) << "hour " << hour + 1;
    EXPECT_GT(gold->zPos, runner->transform().position().z) << "hour " << hour + 1 << ": gold behind the runner";
    EXPECT_LT(line->zPostion, EnvironmentManager::kRebaseLine) << "hour " << hour + 1;
  }
}

}  // namespace
}  // namespace game
