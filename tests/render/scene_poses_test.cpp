// scene_poses_test.cpp: the cast's poses, measured on the real part meshes, and the renderer's
// frame-to-frame memory of the figures it draws.
#include <gtest/gtest.h>

#include <array>

#include "content/level_fixture.h"
#include "engine/animator.h"
#include "render/models.h"
#include "render/view/figures.h"
#include "render/view/scene_memory.h"

namespace {

using engine::Vec3;
using render::Motion;

struct Extent {
  Vec3 low{1e9f}, high{-1e9f};
  Vec3 head{0.0f};  // the middle of the head
};

// The figure's extent in its own frame (feet at the origin, +x its right, +z ahead).
Extent Measure(const render::Pose& pose, int who = 0) {
  static std::array<render::Mesh, render::kMeshCount> meshes;
  std::vector<render::FigurePart> parts;
  render::BuildFigure(who, pose, parts);
  Extent e;
  for (const auto& part : parts) {
    render::Mesh& mesh = meshes[static_cast<std::size_t>(part.mesh)];
    if (mesh.empty()) mesh = render::BuildMesh(part.mesh);
    Vec3 sum(0.0f);
    for (const auto& v : mesh) {
      const Vec3 p = Vec3(part.local * engine::Vec4(v.position, 1.0f));
      e.low = glm::min(e.low, p);
      e.high = glm::max(e.high, p);
      sum += p;
    }
    if (part.mesh == render::MeshId::Head || part.mesh == render::MeshId::BandedHead)
      e.head = sum / static_cast<float>(mesh.size());
  }
  return e;
}

Motion Running() {
  Motion m;
  m.running = true;
  m.speed = 3.5f;
  m.runPhase = 1.0f;
  return m;
}

TEST(ScenePoses, JumpLiftsTheFeetRollTucksAndLaneChangesLeanTheirWay) {
  const Extent run = Measure(render::RunnerPose(Running()));
  EXPECT_GT(run.high.y, 1.7f);
  EXPECT_LT(run.low.y, 0.2f);

  Motion jump = Running();
  jump.sinceJump = 0.3f;
  EXPECT_GT(Measure(render::RunnerPose(jump)).low.y, run.low.y + 0.2f);

  // Tucked all through the roll, low enough for the halved body.
  for (float t : {0.1f, 0.2f, 0.3f, 0.4f}) {
    Motion roll = Running();
    roll.sinceRoll = t;
    const Extent e = Measure(render::RunnerPose(roll));
    EXPECT_LT(e.high.y, 1.2f) << t;
    EXPECT_GT(e.low.y, -0.2f) << t;
  }

  // Right is +x in the left-handed world (the screen's right): the head goes that way.
  Motion right = Running(), left = Running();
  right.laneLean = 0.4f;
  left.laneLean = -0.4f;
  EXPECT_GT(Measure(render::RunnerPose(right)).head.x, run.head.x + 0.2f);
  EXPECT_LT(Measure(render::RunnerPose(left)).head.x, run.head.x - 0.2f);
}

TEST(ScenePoses, DancesDifferAndTheMummyReachesForward) {
  Motion first, second;
  first.dance = render::Dance::First;
  second.dance = render::Dance::Second;
  first.clock = second.clock = 0.7f;
  const Extent a = Measure(render::RunnerPose(first)), b = Measure(render::RunnerPose(second));
  EXPECT_GT(a.high.y, b.high.y + 0.05f);  // arms up over the head, not out level
  EXPECT_GT(b.high.x - b.low.x, a.high.x - a.low.x);

  Motion walk;
  walk.speed = 3.0f;
  const Extent mummy = Measure(render::MummyPose(walk), render::kMummyFigure);
  EXPECT_GT(mummy.high.z, 0.6f);  // the arms stretch out ahead
  Motion gloat = walk;
  gloat.sinceGloat = 0.5f;
  EXPECT_GT(Measure(render::MummyPose(gloat), render::kMummyFigure).high.y, mummy.high.y + 0.05f);
}

struct SceneMemoryTest : contenttest::LevelTest {};

TEST_F(SceneMemoryTest, NoticesTriggersWithoutConsumingThemAndForgetsDestroyedObjects) {
  engine::GameObject& mummy = e->CreateObject("Mummy");
  auto& animator = mummy.AddComponent<engine::Animator>();
  render::SceneMemory memory;
  float offset = 0.0f;
  memory.BeginFrame(e->Time());
  EXPECT_LT(memory.Figure(mummy, &animator, Vec3(0.0f), offset).sinceGloat, 0.0f);
  memory.EndFrame();

  animator.SetTrigger("AfterDeath");
  Frames(1);
  memory.BeginFrame(e->Time());
  EXPECT_GE(memory.Figure(mummy, &animator, Vec3(0.0f), offset).sinceGloat, 0.0f);
  memory.EndFrame();
  EXPECT_TRUE(animator.IsTriggerSet("AfterDeath"));  // still the game's to consume
  EXPECT_EQ(animator.TriggerCount("AfterDeath"), 1u);

  // A lane change to the right leans right, and the drawn place eases after the game's jump.
  Frames(1);
  memory.BeginFrame(e->Time());
  const Motion moved = memory.Figure(mummy, &animator, Vec3(2.5f, 0.0f, 0.0f), offset);
  memory.EndFrame();
  EXPECT_GT(moved.laneLean, 0.0f);
  EXPECT_LT(offset, -1.0f);

  mummy.Destroy();
  Frames(1);
  memory.BeginFrame(e->Time());
  memory.EndFrame();
  EXPECT_EQ(memory.size(), 0u);
}

}  // namespace
