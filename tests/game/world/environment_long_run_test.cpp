// environment_long_run_test.cpp: the reset at z = 1000 against the recycle line. The line hands
// out 600, 800, 1000, 1200, ... for three laid-out pieces; a piece the line has put in place
// must stay there, or the ground ends after three recycles. A stray piece beyond the line is
// still put back.
// Depends on: game/world/environment.h, game/world/environment_manager.h, physics (box
// collider, character body), engine/engine.h, test_engine.h, GoogleTest.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "game/common/test_engine.h"
#include "game/world/environment.h"
#include "game/world/environment_manager.h"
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

}  // namespace
}  // namespace game
