// scene_instances_test.cpp: the frame's instances, without GL, for a small scene on the way: what
// the runner has passed fades with its shadow, shadows lie under what stands on the way, the
// causeway is drawn on behind the runner, only in the slices of it that can show, and the desert
// floor is laid around it, and a filter takes things out of the picture without moving its near
// plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "physics/colliders.h"
#include "render/models.h"
#include "render/view/scene_instances.h"

namespace {

using engine::Vec3;
using render::Instance;
using render::MeshId;

struct SceneInstances : testing::Test {
  engine::Engine e{[] {
    engine::EngineConfig config;
    config.dataDirectory = testing::TempDir();
    return config;
  }()};
  render::SceneView view;
  render::SceneInstances instances;
  engine::GameObject* runner = nullptr;
  engine::GameObject* pillar = nullptr;  // ahead
  engine::GameObject* wall = nullptr;    // just jumped, half faded
  engine::GameObject* passed = nullptr;  // a pillar passed long ago

  void SetUp() override {
    // The run's long lens from 100 back, held upright.
    view.eye = Vec3(0.0f, 5.6f, -100.0f);
    view.tanHalf = 0.12f;
    view.tanHalfX = 0.06f;
    view.drawDistance = 400.0f;
    view.groundY = -0.45f;
    view.hasRunner = true;
    view.runner = Vec3(0.0f, 0.1f, 0.0f);
    view.cutZ = -0.5f;
    std::array<float, render::kMeshCount> radii{};
    for (int i = 0; i < render::kMeshCount; ++i)
      for (const render::MeshVertex& v : render::BuildMesh(static_cast<MeshId>(i)))
        radii[static_cast<std::size_t>(i)] = std::max(radii[static_cast<std::size_t>(i)], glm::length(v.position));
    instances.SetMeshRadii(radii);

    runner = &Named("DEFAULT BOY", Vec3(0.0f, 0.1f, 0.0f), "Player");
    runner->AddChild("DefaultBoy");
    pillar = &Obstacle("Sandstone Pillar", Vec3(0.0f, 0.0f, 10.0f), 0.05f, 7.05f);
    // Its far side half a fade past the runner's back: kept at half.
    wall = &Obstacle("Low Wall", Vec3(2.5f, 0.0f, -0.825f), 0.05f, 1.0f);
    passed = &Obstacle("Sandstone Pillar", Vec3(-2.5f, 0.0f, -5.0f), 0.05f, 7.05f);
    Named("Coin", Vec3(0.0f, 1.0f, 3.0f), "Gold");
    Obstacle("Sandstone Pillar", Vec3(100.0f, 0.0f, 10.0f), 0.05f, 7.05f);  // far outside the view's sides
    Named("Floor", Vec3(0.0f, 0.0f, 100.0f));                               // z from -20 to 220
  }
  engine::GameObject& Named(const char* name, Vec3 at, const char* tag = "Untagged") {
    engine::GameObject& o = e.CreateObject(name);
    o.tag = tag;
    o.transform().SetPosition(at);
    return o;
  }
  engine::GameObject& Obstacle(const char* look, Vec3 at, float bottom, float top) {
    engine::GameObject& o = Named("Obstacle Volume", at, "Obstacle");
    auto& box = o.AddComponent<physics::BoxCollider>();
    box.size = Vec3(2.0f, top - bottom, 0.35f);
    box.center = Vec3(0.0f, 0.5f * (bottom + top), 0.0f);
    box.isTrigger = true;
    o.AddChild(look);
    return o;
  }
  std::size_t Parts(bool cut = false) const {
    std::size_t n = 0;
    for (int m = static_cast<int>(MeshId::Limb); m < render::kMeshCount; ++m)
      n += instances.Of(static_cast<MeshId>(m), cut).size();
    return n;
  }
  static Vec3 At(const Instance& i) { return Vec3(i.model[3]); }
};

TEST_F(SceneInstances, EachThingGoesToItsMeshWholeOrFadedWithItsShadow) {
  instances.Collect(e, view);
  std::vector<render::FigurePart> figure;
  render::BuildFigure(0, render::RunnerPose(render::Motion{}), figure);
  struct Count {
    MeshId mesh;
    std::size_t whole, cut;
  };
  // The pillar passed long ago and the one off to the side are not there at all; the causeway is
  // drawn on behind the runner, and the floor of sand is laid in pieces around both.
  const Count counts[] = {{MeshId::Pillar, 1, 0}, {MeshId::LowWall, 0, 1}, {MeshId::Coin, 1, 0},
                          {MeshId::Track, 2, 0},  {MeshId::Shadow, 4, 0},  {MeshId::Ground, 0, 0},
                          {MeshId::Sparkle, 0, 0}};
  for (const Count& c : counts) {
    EXPECT_EQ(instances.Of(c.mesh).size(), c.whole) << static_cast<int>(c.mesh);
    EXPECT_EQ(instances.Of(c.mesh, true).size(), c.cut) << static_cast<int>(c.mesh);
  }
  EXPECT_EQ(Parts(), figure.size());
  EXPECT_EQ(Parts(true), 0u);
  EXPECT_EQ(At(instances.Of(MeshId::Pillar)[0]), Vec3(0.0f, 0.0f, 10.0f));
  EXPECT_FLOAT_EQ(instances.Of(MeshId::LowWall, true)[0].tint.a, 0.5f);
  EXPECT_EQ(At(instances.Of(MeshId::Track)[1]), Vec3(0.0f, 0.0f, -140.0f));

  // A shadow lies on the way under each: the runner's nearly full (it stands 0.1 up), the faded
  // wall's faded with it.
  auto shadowUnder = [&](Vec3 at) -> const Instance* {
    for (const Instance& s : instances.Of(MeshId::Shadow))
      if (glm::distance(At(s), Vec3(at.x, 0.03f, at.z)) < 1e-4f) return &s;
    return nullptr;
  };
  const Instance* underRunner = shadowUnder(runner->transform().position());
  ASSERT_NE(underRunner, nullptr);
  EXPECT_FLOAT_EQ(underRunner->tint.a, 0.98f);
  const Instance* underWall = shadowUnder(wall->transform().position());
  ASSERT_NE(underWall, nullptr);
  EXPECT_FLOAT_EQ(underWall->tint.a, 0.5f);
  EXPECT_EQ(shadowUnder(passed->transform().position()), nullptr);

  // The nearest thing is the faded wall (its middle 99.2 deep, 1.2 across).
  EXPECT_NEAR(instances.nearest(), 99.175f - 1.2f, 1e-3f);
}

TEST_F(SceneInstances, ACausewayIsDrawnInTheSlicesThatCanShow) {
  instances.Collect(e, view);
  const std::vector<Instance>& causeways = instances.Of(MeshId::Track);
  ASSERT_EQ(causeways.size(), 2u);
  // The one ahead is in sight from end to end; of the one behind, the slices wholly behind the
  // eye (100 back) are left out and the one the eye stands over is kept.
  EXPECT_EQ(instances.TrackSlicesSeen(causeways[0].model), (std::pair{0, render::kTrackSlices}));
  EXPECT_EQ(instances.TrackSlicesSeen(causeways[1].model), (std::pair{6, render::kTrackSlices}));
}

TEST_F(SceneInstances, TheDesertFloorIsLaidAroundTheCausewayAndNowhereUnderIt) {
  instances.Collect(e, view);
  const auto& hidden = instances.groundHidden();
  ASSERT_EQ(hidden.size(), 2u);  // the causeway and its copy behind the runner
  const auto& pieces = instances.Of(MeshId::GroundCell);
  ASSERT_FALSE(pieces.empty());
  auto laid = [&](float x, float z) {
    for (const Instance& p : pieces) {
      const Vec3 low = At(p), size(p.model[0][0], 1.0f, p.model[2][2]);
      if (x > low.x && x < low.x + size.x && z > low.z && z < low.z + size.z) return true;
    }
    return false;
  };
  for (const Instance& p : pieces) {
    const Vec3 low = At(p);
    EXPECT_FLOAT_EQ(low.y, view.groundY);
    for (const render::GroundRect& h : hidden) {
      const bool overlaps =
          low.x < h.x1 && low.x + p.model[0][0] > h.x0 && low.z < h.z1 && low.z + p.model[2][2] > h.z0;
      EXPECT_FALSE(overlaps) << low.x << " " << low.z;
    }
  }
  // Beside the way, and past its open far end, the sand is there; under the way it is not.
  EXPECT_TRUE(laid(6.0f, 45.0f));
  EXPECT_TRUE(laid(1.0f, 210.0f));
  EXPECT_FALSE(laid(1.0f, 45.0f));
  EXPECT_FALSE(laid(1.0f, -100.0f));
}

TEST_F(SceneInstances, AFilterTakesThingsOutButLeavesTheNearPlane) {
  instances.Collect(e, view);
  const float nearest = instances.nearest();
  const std::size_t parts = Parts(), shadows = instances.Of(MeshId::Shadow).size();

  // Only the runner: its parts and nothing else, no floor, no shadow.
  render::DrawnFilter only{{runner}, true, false};
  instances.Collect(e, view, &only);
  EXPECT_EQ(Parts(), parts);
  for (MeshId m : {MeshId::Pillar, MeshId::Coin, MeshId::Track, MeshId::Shadow, MeshId::GroundCell})
    EXPECT_TRUE(instances.Of(m).empty()) << static_cast<int>(m);
  EXPECT_TRUE(instances.Of(MeshId::LowWall, true).empty());
  EXPECT_FLOAT_EQ(instances.nearest(), nearest);

  // All but the wall, its shadow kept; then all but the runner and its shadow.
  render::DrawnFilter withoutWall{{wall}, false, true}, withoutRunner{{runner}, false, false};
  instances.Collect(e, view, &withoutWall);
  EXPECT_TRUE(instances.Of(MeshId::LowWall, true).empty());
  EXPECT_EQ(instances.Of(MeshId::Shadow).size(), shadows);
  EXPECT_EQ(Parts(), parts);
  instances.Collect(e, view, &withoutRunner);
  EXPECT_EQ(Parts(), 0u);
  EXPECT_EQ(instances.Of(MeshId::Shadow).size(), shadows - 1);
  EXPECT_EQ(instances.Of(MeshId::Pillar).size(), 1u);
  EXPECT_FLOAT_EQ(instances.nearest(), nearest);
}

}  // namespace
