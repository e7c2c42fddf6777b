// scene_view_test.cpp: the picture's view without GL: the lens for each screen shape, the easing
// of the camera's sudden moves, and what is cut away between the eye and the runner.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "physics/character_body.h"
#include "physics/colliders.h"
#include "render/view/drawn_list.h"
#include "render/view/scene_view.h"

namespace {

using engine::Vec3;

float Degrees(float tanHalf) { return glm::degrees(2.0f * std::atan(tanHalf)); }

TEST(SceneView, TheFieldOfViewSpansTheScreensNarrowerSide) {
  struct Case {
    float aspect, vertical, horizontal;
  };
  // Landscape keeps the camera's value up and down; portrait takes it across; square is both.
  const Case cases[] = {{16.0f / 9.0f, 6.0f, 10.66f}, {21.0f / 9.0f, 6.0f, 13.95f}, {1.0f, 6.0f, 6.0f},
                        {9.0f / 16.0f, 10.66f, 6.0f}, {9.0f / 19.5f, 12.96f, 6.0f}, {9.0f / 21.0f, 13.95f, 6.0f}};
  for (const Case& c : cases) {
    const render::Lens lens = render::LensFor(6.0f, c.aspect);
    EXPECT_NEAR(Degrees(lens.tanHalfY), c.vertical, 0.02f) << c.aspect;
    EXPECT_NEAR(Degrees(lens.tanHalfX), c.horizontal, 0.02f) << c.aspect;
    EXPECT_NEAR(lens.tanHalfX / lens.tanHalfY, c.aspect, 1e-4f);
  }
}

TEST(SceneView, SuddenMovesOfTheCameraAreEasedInThePicture) {
  render::ViewEasing easing;
  const double frame = 1.0 / 60.0;
  double now = 10.0;
  auto step = [&](Vec3 eye, float degrees, Vec3& eased) {
    easing.Begin(now);
    const float lens = easing.Lens(degrees);
    eased = easing.Eye(eye);
    now += frame;
    return lens;
  };
  Vec3 eased;
  // A fresh picture starts where the camera is.
  EXPECT_FLOAT_EQ(step(Vec3(0.0f, 5.6f, 0.0f), 6.0f, eased), 6.0f);
  EXPECT_EQ(eased, Vec3(0.0f, 5.6f, 0.0f));
  // A tunnel's wider view in one step of the camera: a little of it in the first frame, most
  // of it within a quarter of a second, all of it soon after.
  float lens = step(Vec3(0.0f, 5.6f, 0.1f), 10.8f, eased);
  EXPECT_GT(lens, 6.0f);
  EXPECT_LT(lens, 7.0f);
  for (int i = 1; i < 15; ++i) lens = step(Vec3(0.0f, 5.6f, 0.1f * i), 10.8f, eased);
  EXPECT_GT(lens, 10.3f);
  for (int i = 0; i < 30; ++i) lens = step(Vec3(0.0f, 5.6f, 1.5f), 10.8f, eased);
  EXPECT_NEAR(lens, 10.8f, 0.01f);
  // A lane change and a jump: eased across, never up or along the way.
  float widestStep = 0.0f, last = eased.x;
  for (int i = 0; i < 60; ++i) {
    step(Vec3(2.5f, 9.2f, 2.0f + 0.07f * i), 10.8f, eased);
    widestStep = std::max(widestStep, eased.x - last);
    last = eased.x;
    EXPECT_FLOAT_EQ(eased.z, 2.0f + 0.07f * i);
  }
  EXPECT_LT(widestStep, 0.4f);
  EXPECT_NEAR(eased.x, 2.5f, 0.01f);
  EXPECT_FLOAT_EQ(eased.y, 9.2f);
  // After a long gap (a level load, a screenshot's one picture) it starts afresh.
  now += 5.0;
  EXPECT_FLOAT_EQ(step(Vec3(-2.5f, 5.6f, 3.0f), 6.0f, eased), 6.0f);
  EXPECT_EQ(eased, Vec3(-2.5f, 5.6f, 3.0f));
}

struct Occluders : testing::Test {
  engine::Engine e{[] {
    engine::EngineConfig config;
    config.dataDirectory = testing::TempDir();
    return config;
  }()};
  render::SceneView view;

  void SetUp() override {
    view.eye = Vec3(0.0f, 5.6f, -100.0f);
    view.hasRunner = true;
    view.runner = Vec3(0.0f, 0.1f, 0.0f);
    view.cutZ = -0.5f;
  }
  engine::GameObject& Pillar(Vec3 at) {
    engine::GameObject& o = e.CreateObject("Pillar");
    o.tag = "Obstacle";
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<physics::BoxCollider>();
    box.size = Vec3(1.0f, 7.0f, 1.0f);
    box.center = Vec3(0.0f, 3.5f, 0.0f);
    box.isTrigger = true;
    return o;
  }
  engine::GameObject& Mummy(Vec3 at) {
    engine::GameObject& o = e.CreateObject("Mummy");
    o.AddChild("Bandaged Mummy");
    o.transform().SetPosition(at);
    auto& body = o.AddComponent<physics::CharacterBody>();
    body.height = 1.9f;
    body.radius = 0.4f;
    body.center = Vec3(0.0f, 0.95f, 0.0f);
    return o;
  }
  engine::GameObject& Tunnel(float startZ) {
    engine::GameObject& o = e.CreateObject("Tunnel");
    o.tag = "Tunnel";
    o.transform().SetPosition(Vec3(0.0f, 3.0f, startZ + 12.0f));
    auto& box = o.AddComponent<physics::BoxCollider>();
    box.size = Vec3(9.0f, 6.0f, 24.0f);
    box.isTrigger = true;
    return o;
  }
  bool Hides(engine::GameObject& o, render::DrawnKind kind, Vec3 target) {
    return render::KeptShare(o, kind, view) >= render::kSeeThrough &&
           render::BlocksSight(o, kind, view.eye, target,
                               kind == render::DrawnKind::Tunnel ? view.cutZ : render::kNoCut);
  }
};

TEST_F(Occluders, WhatThePictureKeepsByWhatItIsAndWhereItStands) {
  using K = render::DrawnKind;
  const Vec3 chest(0.0f, 1.4f, 0.0f);
  struct Case {
    const char* what;
    engine::GameObject* object;
    K kind;
    float kept;
    bool hides;
  };
  const Case cases[] = {
      {"a pillar ahead in the lane", &Pillar(Vec3(0.0f, 0.05f, 10.0f)), K::Obstacle, 1.0f, false},
      {"a pillar beside the runner", &Pillar(Vec3(2.5f, 0.05f, 0.0f)), K::Obstacle, 1.0f, false},
      {"a pillar just passed", &Pillar(Vec3(0.0f, 0.05f, -5.0f)), K::Obstacle, 0.0f, false},
      {"the mummy right behind", &Mummy(Vec3(0.0f, 0.1f, -3.0f)), K::Mummy, 0.25f, false},
      {"the mummy a lane off", &Mummy(Vec3(-2.5f, 0.1f, -3.0f)), K::Mummy, 1.0f, false},
      {"a tunnel ahead", &Tunnel(20.0f), K::Tunnel, 1.0f, false},
      {"a tunnel around the runner", &Tunnel(-12.0f), K::Tunnel, 1.0f, false},
      {"a tunnel passed", &Tunnel(-60.0f), K::Tunnel, 0.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(render::KeptShare(*c.object, c.kind, view), c.kept, 1e-4f) << c.what;
    EXPECT_EQ(Hides(*c.object, c.kind, chest), c.hides) << c.what;
  }
  // What the rules take away would hide the runner if it stayed: the sight lines meet it.
  EXPECT_TRUE(render::BlocksSight(*cases[2].object, K::Obstacle, view.eye, chest, -1e30f));
  EXPECT_TRUE(render::BlocksSight(*cases[3].object, K::Mummy, view.eye, chest, -1e30f));
  // (The vault's roof behind a runner jumping in an outer lane, seen from 14 up.)
  const Vec3 high(0.0f, 14.1f, -100.0f), jumping(2.5f, 5.0f, 0.0f);
  EXPECT_TRUE(render::BlocksSight(*cases[6].object, K::Tunnel, high, jumping, -1e30f));
  EXPECT_FALSE(render::BlocksSight(*cases[6].object, K::Tunnel, high, jumping, view.cutZ));
  // Through a tunnel's way the runner is seen; through its walls and roof it is not.
  engine::GameObject& ahead = *cases[5].object;
  EXPECT_FALSE(render::BlocksSight(ahead, K::Tunnel, view.eye, Vec3(2.5f, 1.0f, 40.0f), -1e30f));
  EXPECT_TRUE(render::BlocksSight(ahead, K::Tunnel, view.eye, Vec3(6.0f, 1.0f, 40.0f), -1e30f));
  EXPECT_TRUE(render::BlocksSight(ahead, K::Tunnel, Vec3(0.0f, 30.0f, 0.0f), Vec3(0.0f, 1.0f, 32.0f), -1e30f));
}

}  // namespace

// The list of what is drawn goes by what each thing is and where it stands against the
// runner's back: an obstacle of any model the runner has passed is gone, one ahead or level with
// it is whole; the runner, its causeway and scenery are never cut.
struct DrawnList : Occluders {
  engine::GameObject& Obstacle(const char* look, Vec3 at, float bottom, float top) {
    engine::GameObject& o = e.CreateObject("Obstacle Volume");
    o.tag = "Obstacle";
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<physics::BoxCollider>();
    box.size = Vec3(2.0f, top - bottom, 0.35f);
    box.center = Vec3(0.0f, 0.5f * (bottom + top), 0.0f);
    box.isTrigger = true;
    o.AddChild(look);
    return o;
  }
  engine::GameObject& Named(const char* name, Vec3 at, const char* tag = "Untagged") {
    engine::GameObject& o = e.CreateObject(name);
    o.tag = tag;
    o.transform().SetPosition(at);
    return o;
  }
  const render::Drawn* Find(const std::vector<render::Drawn>& list, const engine::GameObject& body) {
    for (const render::Drawn& d : list)
      if (d.body == &body) return &d;
    return nullptr;
  }
};

TEST_F(DrawnList, PassedObstaclesOfEveryModelGoAndNothingAheadOrUnderfootIsCut) {
  using K = render::DrawnKind;
  engine::GameObject& runner = Named("DEFAULT BOY", Vec3(0.0f, 0.1f, 0.0f), "Player");
  runner.AddChild("DefaultBoy");
  struct Case {
    const char* what;
    engine::GameObject* body;
    K kind;
    float kept;  // 0: not listed
    const char* name;
  };
  const Case cases[] = {
      {"a gate just rolled under", &Obstacle("Lintel", Vec3(0.0f, 0.0f, -1.2f), 1.25f, 4.2f), K::Obstacle, 0.0f,
       "gate"},
      {"a gate passed long ago", &Obstacle("Lintel", Vec3(0.0f, 0.0f, -30.0f), 1.25f, 4.2f), K::Obstacle, 0.0f, "gate"},
      {"a wall just jumped", &Obstacle("Low Wall", Vec3(0.0f, 0.0f, -1.2f), 0.05f, 1.0f), K::Obstacle, 0.0f, "wall"},
      {"a pillar passed", &Obstacle("Sandstone Pillar", Vec3(2.5f, 0.0f, -5.0f), 0.05f, 7.05f), K::Obstacle, 0.0f,
       "pillar"},
      // A model the table knows only as scenery is an obstacle all the same under the tag.
      {"an obstacle of another model, passed", &Obstacle("Obelisk", Vec3(0.0f, 0.0f, -3.0f), 2.0f, 20.0f), K::Obstacle,
       0.0f, "obstacle"},
      {"a gate the runner is under", &Obstacle("Lintel", Vec3(0.0f, 0.0f, 0.0f), 1.25f, 4.2f), K::Obstacle, 1.0f,
       "gate"},
      {"a wall ahead", &Obstacle("Low Wall", Vec3(0.0f, 0.0f, 6.0f), 0.05f, 1.0f), K::Obstacle, 1.0f, "wall"},
      {"a coin passed", &Named("Coin", Vec3(0.0f, 1.0f, -2.0f), "Gold"), K::Pickup, 0.0f, "pickup"},
      {"a coin ahead", &Named("Coin", Vec3(0.0f, 1.0f, 3.0f), "Gold"), K::Pickup, 1.0f, "pickup"},
      {"the runner", &runner, K::Runner, 1.0f, "runner"},
      {"the causeway under it", &Named("Floor", Vec3(0.0f, 0.0f, 50.0f)), K::Track, 1.0f, "track"},
      {"a palm passed", &Named("Palm Tree", Vec3(9.0f, 0.0f, -20.0f)), K::Scenery, 1.0f, "scenery"},
  };
  std::vector<render::Drawn> list;
  render::ListDrawn(e, view, list);
  for (const Case& c : cases) {
    const render::Drawn* d = Find(list, *c.body);
    ASSERT_EQ(d != nullptr, c.kept > 0.0f) << c.what;
    if (!d) continue;
    EXPECT_EQ(d->kind, c.kind) << c.what;
    EXPECT_NEAR(d->keep, c.kept, 1e-4f) << c.what;
    EXPECT_EQ(d->cutZ, render::kNoCut) << c.what;
    EXPECT_STREQ(render::DrawnName(*d), c.name) << c.what;
  }
  // A tunnel around the runner is kept and cut at the runner's back.
  engine::GameObject& tunnel = Tunnel(-12.0f);
  tunnel.AddChild("Tunnel Vault");
  render::ListDrawn(e, view, list);
  const render::Drawn* vault = Find(list, tunnel);
  ASSERT_NE(vault, nullptr);
  EXPECT_EQ(vault->kind, K::Tunnel);
  EXPECT_FLOAT_EQ(vault->cutZ, view.cutZ);
  // What the list leaves out would hide the runner from this eye if it stayed.
  EXPECT_TRUE(render::BlocksSight(*cases[0].body, K::Obstacle, view.eye, Vec3(0.0f, 1.4f, 0.0f), render::kNoCut));
}
