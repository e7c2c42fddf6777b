// drifting_obstacles_test.cpp: the two obstacle movers no level places: the forward drift in
// the object's own axes, and the z band, hide beyond and deferred destroy behind.
// Depends on: game/world/alternatives/{move_obstalces,destroy_out_of_bounds}.h, engine,
// test_engine.h, GoogleTest.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/engine.h"
#include "game/common/test_engine.h"
#include "game/world/alternatives/destroy_out_of_bounds.h"
#include "game/world/alternatives/move_obstalces.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

// Builds "Gameplay" from `build` and opens it, as the game does.
void OpenLevel(test::TestEngine& t, engine::LevelBuilder build) {
  t.e.RegisterLevel("Gameplay", std::move(build));
  t.e.LoadLevelNow("Gameplay");
}

// --- MoveObstalces ---------------------------------------------------------------------------

TEST(WorldMoveObstalces, DriftsOneUnitPerSecondAlongItsOwnForward) {
  const engine::Quat turns[] = {engine::Identity(), engine::EulerDegrees({0.0f, 90.0f, 0.0f}),
                                engine::EulerDegrees({-89.98f, 0.0f, 0.0f})};
  for (const engine::Quat& turn : turns) {
    test::TestEngine t;
    const Vec3 start(1.0f, 0.5f, 20.0f);
    OpenLevel(t, [=](engine::Engine& e) {
      GameObject& o = e.CreateObject("Block");
      o.transform().SetPosition(start);
      o.transform().SetRotation(turn);
      o.AddComponent<MoveObstalces>();
    });
    GameObject& block = *t.e.FindByName("Block");
    t.e.RunFrames(60, test::kFrame);
    const Vec3 moved = block.transform().position() - start;
    const Vec3 forward = turn * engine::kForward;
    EXPECT_NEAR(glm::length(moved - forward), 0.0f, 1e-4f)
        << "forward " << forward.x << ", " << forward.y << ", " << forward.z;

    t.e.SetTimeScale(0.0f);
    const Vec3 paused = block.transform().position();
    t.e.RunFrames(10, test::kFrame);
    EXPECT_EQ(block.transform().position(), paused);
  }
}

// --- DestroyOutOfBounds ----------------------------------------------------------------------

// Made after the bounded object, so it looks in the same frame, after the bounds test ran.
class Watcher : public engine::Component {
 public:
  Ref<GameObject> watched;
  bool sawPending = false;
  void OnFrame() override {
    if (GameObject* o = watched.get()) sawPending = sawPending || o->IsDestroyPending();
  }
};

struct BoundsCase {
  const char* name;
  float z;
  bool hidden, destroyed;
};

std::ostream& operator<<(std::ostream& os, const BoundsCase& c) { return os << c.name; }

class WorldDestroyOutOfBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(WorldDestroyOutOfBounds, HidesBeyondAndDestroysBehind) {
  const BoundsCase& c = GetParam();
  test::TestEngine t;
  OpenLevel(t, [=](engine::Engine& e) {
    GameObject& o = e.CreateObject("Crate");
    o.transform().SetPosition(Vec3(2.5f, 0.0f, c.z));
    o.AddComponent<DestroyOutOfBounds>();
    e.CreateObject("Watcher").AddComponent<Watcher>().watched = o;
  });
  const Ref<GameObject> crate = t.e.FindByName("Crate");
  const Watcher& watcher = *t.e.FindComponent<Watcher>();

  t.e.RunFrames(2, test::kFrame);
  EXPECT_EQ(t.e.log().Count("Game Over!"), c.destroyed ? 1u : 0u);  // once, then it is gone
  EXPECT_EQ(t.e.log().total(), c.destroyed ? 1u : 0u);
  EXPECT_EQ(watcher.sawPending, c.destroyed);  // still there for the rest of its frame
  EXPECT_EQ(static_cast<bool>(crate), !c.destroyed);
  if (crate) {
    EXPECT_EQ(crate->activeSelf(), !c.hidden);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldDestroyOutOfBounds,
                         testing::Values(BoundsCase{"AtTheTopBound", 30.0f, false, false},
                                         BoundsCase{"AtTheLowerBound", -10.0f, false, false},
                                         BoundsCase{"BeyondTheTop", 30.01f, true, false},
                                         BoundsCase{"BehindTheLower", -10.01f, false, true}),
                         [](const testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
