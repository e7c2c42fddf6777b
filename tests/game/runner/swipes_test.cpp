// The runner controller: lanes, jumps, rolls, speed and score, on a real floor.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "game/flow/gameplay_controller.h"
#include "game/input/swipes_controller.h"
#include "game/runner/swipes.h"
#include "physics/character_body.h"
#include "physics/colliders.h"

namespace runnertest {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::Swipes;

constexpr double kFrame = 1.0 / 60.0;

struct RunnerConfig {
  float maxSpeed = 3.5f;
  float accelaration = 1.0f;
  bool isGameover = false;
  int desiredLane = 1;
};

// The runner as the game builds it: a character template with its body, animation, sound.
engine::TemplatePtr RunnerTemplate(RunnerConfig config) {
  return engine::MakeTemplate(
      "DEFAULT BOY",
      [config](GameObject& root) {
        root.tag = "Player";
        auto& body = root.AddComponent<physics::CharacterBody>();
        body.center = Vec3(0, 1, 0);
        root.AddComponent<engine::Animator>();
        auto& source = root.AddComponent<engine::AudioSource>();
        auto& runner = root.AddComponent<Swipes>();
        runner.maxSpeed = config.maxSpeed;
        runner.accelaration = config.accelaration;
        runner.isGameover = config.isGameover;
        runner.desiredLane = config.desiredLane;
        runner.audioSource = source;
        runner.jumpClip = engine::MakeClip("jump");
        runner.turnClip = engine::MakeClip("turn");
      },
      Vec3(0, 0.1f, 0));
}

struct RunnerTest : testing::Test {
  std::unique_ptr<engine::Engine> e;
  Swipes* runner = nullptr;

  void Start(RunnerConfig config = {}, bool withController = false) {
    engine::EngineConfig c;
    c.dataDirectory = testing::TempDir() + "ankh-runner-tests";
    e = std::make_unique<engine::Engine>(c);
    auto runnerTemplate = RunnerTemplate(config);
    e->RegisterLevel("Gameplay", [=](engine::Engine& en) {
      GameObject& floor = en.CreateObject("floor");
      floor.transform().SetPosition(Vec3(0, -0.1f, 500));
      floor.AddComponent<physics::BoxCollider>().size = Vec3(10, 0.2f, 1200);
      en.CreateObject("SwipeController").AddComponent<game::SwipesController>();
      if (withController) en.CreateObject("controller").AddComponent<game::GameplayController>();
      en.Instantiate(*runnerTemplate);
    });
    e->LoadLevelNow("Gameplay");
    runner = Swipes::instance.get();
    Frames(30);  // settle onto the floor
  }
  void Frames(int n) { e->RunFrames(n, kFrame); }
  // A drag of 150 pixels: pressed in one frame, recognised in the next.
  void Swipe(Vec2 direction) {
    const Vec2 centre(540, 960);
    e->input().MouseDown(centre);
    Frames(1);
    e->input().MouseMove(centre + direction * 150.0f);
    Frames(1);
    e->input().MouseUp(centre + direction * 150.0f);
  }
  Vec3 Position() const { return runner->transform().position(); }
  engine::Animator& Anim() const { return *runner->anim; }
};

const Vec2 kLeft(-1, 0), kRight(1, 0), kUp(0, 1), kDown(0, -1);

TEST_F(RunnerTest, LaneChangesAtTheEdgesStillSoundAndSetTheirParameter) {
  struct Case {
    int lane;
    Vec2 swipe;
    const char* parameter;
    float x;
  };
  for (const Case& c : {Case{2, kRight, "IsRight", 2.5f}, Case{0, kLeft, "IsLeft", -2.5f}}) {
    RunnerConfig config;
    config.desiredLane = c.lane;
    Start(config);
    const std::uint64_t plays = runner->audioSource->playSerial();
    Swipe(c.swipe);
    EXPECT_EQ(runner->desiredLane, c.lane);
    EXPECT_TRUE(Anim().GetBool(c.parameter));
    EXPECT_EQ(runner->audioSource->playSerial(), plays + 1);
    EXPECT_EQ(runner->audioSource->playingClip(), runner->turnClip);
    EXPECT_EQ(Position().x, c.x);
    Frames(1);
    EXPECT_FALSE(Anim().GetBool(c.parameter));  // true for one frame only
  }
}

TEST_F(RunnerTest, ASecondJumpStartsInMidAir) {
  Start();
  Swipe(kUp);
  EXPECT_EQ(runner->move.y, runner->jumpForce);
  Frames(28);  // half a second later, still rising
  const float height = Position().y;
  EXPECT_GT(height, 1.0f);
  Swipe(kUp);
  EXPECT_EQ(runner->move.y, runner->jumpForce);
  Frames(10);
  EXPECT_GT(Position().y, height);
}

// A jump rises as high and lasts as long at 144 or 240 frames a second as at 60, where its
// arc is 10.117 t - 7 t^2: 3.655 at the top, 1.445 s up and down. Summed frame by frame, the
// arc once grew lower with shorter frames, 1.7% at 240.
TEST_F(RunnerTest, AJumpRisesAsHighAndLastsAsLongAtEveryFrameRate) {
  struct Arc {
    float top, seconds;
  };
  auto jump = [this](double frame) {
    Start();
    const Vec2 centre(540, 960);
    e->input().MouseDown(centre);
    e->RunFrames(1, frame);
    e->input().MouseMove(centre + kUp * 150.0f);
    e->RunFrames(1, frame);  // the swipe is read: the rise starts next frame
    e->input().MouseUp(centre + kUp * 150.0f);
    const float ground = Position().y;
    Arc arc{0.0f, 0.0f};
    for (int i = 0; i < 4.0 / frame; ++i) {
      e->RunFrames(1, frame);
      const float rise = Position().y - ground;
      arc.top = std::max(arc.top, rise);
      if (rise < 0.01f) break;
      arc.seconds += static_cast<float>(frame);
    }
    return arc;
  };
  const Arc at60 = jump(kFrame);
  EXPECT_NEAR(at60.top, 3.655f, 0.002f);
  EXPECT_NEAR(at60.seconds, 1.445f, 0.02f);
  for (const double frame : {1.0 / 144.0, 1.0 / 240.0}) {
    const Arc arc = jump(frame);
    EXPECT_NEAR(arc.top, at60.top, 0.005f) << "at 1/" << 1.0 / frame;
    EXPECT_NEAR(arc.seconds, at60.seconds, 1.5 * kFrame) << "at 1/" << 1.0 / frame;
  }
}

TEST_F(RunnerTest, TwoRollsApartQuarterThenHalveThenRestoreTheBody) {
  Start();
  physics::CharacterBody& body = *runner->controller;
  Swipe(kDown);
  EXPECT_EQ(body.height, 1.0f);
  EXPECT_EQ(e->log().Count("Crouching"), 1u);
  Frames(10);  // the second roll lands 12 frames (0.2 s) after the first
  Swipe(kDown);
  EXPECT_EQ(body.height, 0.5f);
  EXPECT_EQ(body.center.y, 0.25f);
  Frames(17);  // the first restore is due 30 frames (0.5 s) after the first roll
  EXPECT_EQ(body.height, 0.5f);
  Frames(1);
  EXPECT_EQ(body.height, 1.0f);
  Frames(11);
  EXPECT_EQ(body.height, 1.0f);
  Frames(1);
  EXPECT_EQ(body.height, 2.0f);
  EXPECT_EQ(body.center.y, 1.0f);
}

TEST_F(RunnerTest, ARollWhileTheRunIsOverHalvesNothingAndAPendingRestoreWaitsThroughAPause) {
  Start();
  Swipe(kDown);
  e->SetTimeScale(0.0f);
  Frames(120);
  EXPECT_EQ(runner->controller->height, 1.0f);  // the restore stands still with the world
  e->SetTimeScale(1.0f);
  Frames(30);
  EXPECT_EQ(runner->controller->height, 2.0f);

  runner->isGameover = true;
  Swipe(kDown);
  EXPECT_TRUE(Anim().GetBool("IsRolled"));
  EXPECT_EQ(runner->controller->height, 2.0f);
  EXPECT_FALSE(runner->IsCalling("StopCrouching"));
}

TEST_F(RunnerTest, SpeedGrowsTwiceTheAccelerationAndObeysALoweredCap) {
  Start(RunnerConfig{3.5f, 1.0f, false, 1});
  // 30 frames have run: half a second at 2 units per second per second.
  EXPECT_NEAR(runner->forwardSpeed, 1.0f, 1e-4f);
  Frames(30);
  EXPECT_NEAR(runner->forwardSpeed, 2.0f, 1e-4f);
  Frames(60);
  EXPECT_EQ(runner->forwardSpeed, 3.5f);
  runner->maxSpeed = 3.0f;
  EXPECT_EQ(runner->forwardSpeed, 3.5f);
  Frames(1);  // the next steering step cuts it
  EXPECT_EQ(runner->forwardSpeed, 3.0f);
}

TEST_F(RunnerTest, ScoresEveryFrameAheadOfItsStartAndNeverAtTheStart) {
  RunnerConfig still;
  still.isGameover = true;  // a runner built with the constructor's default never moves
  Start(still, true);
  auto& controller = *game::GameplayController::instance;
  const float idle = controller.score;
  Frames(60);
  EXPECT_EQ(Position().z, runner->lastPos.z);
  // Only the controller's own step counted: the runner at its start reports nothing.
  EXPECT_NEAR(controller.score - idle, 1.0f, 1e-3f);

  Start(RunnerConfig{}, true);
  auto& running = *game::GameplayController::instance;
  const float before = running.score;
  Frames(60);
  EXPECT_NEAR(running.score - before, 2.0f, 1e-3f);  // and once more for every frame ahead
}

TEST_F(RunnerTest, TwelveSecondsOfScriptedPlay) {
  Start();
  struct Step {
    int frame;
    Vec2 swipe;
    float laneX;  // where the runner must stand some frames later
  };
  const Step script[] = {{60, kRight, 2.5f},  {120, kLeft, 0.0f},  {180, kLeft, -2.5f},
                         {240, kLeft, -2.5f}, {300, kUp, -2.5f},   {420, kRight, 0.0f},
                         {480, kDown, 0.0f},  {540, kRight, 2.5f}, {570, kUp, 2.5f}};
  int frame = 0;
  float lastZ = Position().z;
  bool airborne = false;
  int landings = 0;
  for (const Step& s : script) {
    for (; frame < s.frame; ++frame) {
      Frames(1);
      const bool grounded = runner->controller->isGrounded();
      if (airborne && grounded) ++landings;
      airborne = !grounded;
      ASSERT_GE(Position().z, lastZ);
      lastZ = Position().z;
    }
    Swipe(s.swipe);
    frame += 2;
    Frames(3);
    frame += 3;
    EXPECT_EQ(Position().x, s.laneX) << "after the swipe at frame " << s.frame;
  }
  for (; frame < 700; ++frame) {  // the last jump comes down about 90 frames after it starts
    Frames(1);
    const bool grounded = runner->controller->isGrounded();
    if (airborne && grounded) ++landings;
    airborne = !grounded;
  }
  EXPECT_EQ(landings, 2);  // both jumps came down onto the floor
  EXPECT_TRUE(runner->controller->isGrounded());
  EXPECT_EQ(runner->forwardSpeed, 3.5f);
  EXPECT_NEAR(Position().y, runner->controller->skinWidth, 1e-3f);
  // 730 frames of play in all, accelerating at 2 to 3.5 within the first 1.75 s.
  const float seconds = 730.0f / 60.0f;
  EXPECT_NEAR(Position().z, 3.5f * seconds - 3.5f * 1.75f / 2.0f, 0.2f);
}

}  // namespace
}  // namespace runnertest
