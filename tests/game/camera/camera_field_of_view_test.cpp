// camera_field_of_view_test.cpp: the tunnel body with real trigger contacts: a sphere body moved
// by setting its position, through box trigger volumes tagged "Tunnel". Entry logs, tilts the
// rig one step and widens the main camera's view; exit sets the view to 6 degrees; other tags
// change nothing; a level without a main camera or without a rig skips only that part.
// Depends on: game/camera (camera_field_of_view.h, camera_follow.h), engine,
// physics/colliders.h, test_engine.h, GoogleTest.
#include "game/camera/camera_field_of_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/engine.h"
#include "engine/render_settings.h"
#include "game/camera/camera_follow.h"
#include "game/common/test_engine.h"
#include "physics/colliders.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

constexpr const char* kLogLine = "There is a collider!";
constexpr float kLevelView = 40.0f;  // what the level sets before any tunnel

float AngleDegrees(Quat a, Quat b) {
  const Quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
  return glm::degrees(2.0f * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::fabs(d.w)));
}

struct LevelParts {
  bool camera = true;  // a main camera
  bool rig = true;     // a CameraFollow
  const char* tunnelTag = "Tunnel";
  float timeScale = 1.0f;
};

// Tunnel volumes 4 units long at z = 10 and z = 20; the body starts at the origin, clear of both.
class TunnelLevel {
 public:
  explicit TunnelLevel(LevelParts parts) : parts_(parts) {
    t_.e.RegisterLevel("Gameplay", [this](engine::Engine& e) { Build(e); });
    t_.e.LoadLevelNow("Gameplay");
    t_.e.SetTimeScale(parts_.timeScale);
    Frames(1);
  }

  engine::Engine& e() { return t_.e; }
  GameObject& body() { return *e().FindByName("Camera Body"); }
  GameObject* view() { return e().FindByName("View"); }

  // Sets the body's position, then runs enough frames for at least one physics step to see it.
  void MoveBodyTo(float z) {
    body().transform().SetPosition(Vec3(0.0f, 1.0f, z));
    Frames(4);
  }
  void Frames(int count) { e().RunFrames(count, test::kFrame); }

  float FieldOfView() { return view()->GetComponent<engine::Camera>()->fieldOfView; }
  Quat ViewRotation() { return view()->transform().rotation(); }
  std::size_t LogLines() { return e().log().Count(kLogLine); }

 private:
  void Build(engine::Engine& e) {
    GameObject& view = e.CreateObject("View");
    view.transform().SetPosition(Vec3(0.0f, 4.0f, -6.0f));
    if (parts_.camera) view.AddComponent<engine::Camera>().fieldOfView = kLevelView;
    if (parts_.rig) view.AddComponent<CameraFollow>();
    for (float z : {10.0f, 20.0f}) {
      GameObject& tunnel = e.CreateObject("Tunnel Volume");
      tunnel.tag = parts_.tunnelTag;
      tunnel.transform().SetPosition(Vec3(0.0f, 1.0f, z));
      auto& box = tunnel.AddComponent<physics::BoxCollider>();
      box.isTrigger = true;
      box.size = Vec3(6.0f, 6.0f, 4.0f);
    }
    GameObject& body = e.CreateObject("Camera Body");
    body.transform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
    body.AddComponent<CameraFieldOfView>().fieldView = 20.0f;  // start-up overrides it
    body.AddComponent<physics::SphereCollider>().radius = 0.5f;
  }

  LevelParts parts_;
  test::TestEngine t_;
};

struct TwoTunnelsCase {
  const char* name;
  float timeScale;
};

void PrintTo(const TwoTunnelsCase& c, std::ostream* os) { *os << c.name; }

class CameraFieldOfViewTunnels : public ::testing::TestWithParam<TwoTunnelsCase> {};

// Each entry is one tilt step of 5 x the scaled frame time (not the fixed physics step the
// notification arrives in) of the way that remains to 10.2 degrees about x.
TEST_P(CameraFieldOfViewTunnels, EachEntryTiltsOneStepAndWidensTheView) {
  const float timeScale = GetParam().timeScale;
  TunnelLevel level({.timeScale = timeScale});
  const float fraction = 5.0f * static_cast<float>(test::kFrame) * timeScale;
  auto tilted = [](float degrees) { return engine::AngleAxisDegrees(degrees, engine::kRight); };
  EXPECT_FLOAT_EQ(level.FieldOfView(), kLevelView);

  level.MoveBodyTo(10.0f);
  EXPECT_EQ(level.LogLines(), 1u);
  EXPECT_FLOAT_EQ(level.FieldOfView(), 10.8f);
  const float first = 10.2f * fraction;
  EXPECT_NEAR(AngleDegrees(level.ViewRotation(), tilted(first)), 0.0f, 1e-3f);

  level.Frames(30);  // staying inside repeats nothing
  EXPECT_EQ(level.LogLines(), 1u);
  EXPECT_NEAR(AngleDegrees(level.ViewRotation(), tilted(first)), 0.0f, 1e-3f);

  level.MoveBodyTo(15.0f);
  EXPECT_FLOAT_EQ(level.FieldOfView(), 6.0f);

  level.MoveBodyTo(20.0f);
  EXPECT_EQ(level.LogLines(), 2u);
  EXPECT_FLOAT_EQ(level.FieldOfView(), 10.8f);
  const float second = first + (10.2f - first) * fraction;
  EXPECT_NEAR(AngleDegrees(level.ViewRotation(), tilted(second)), 0.0f, 1e-3f);

  level.MoveBodyTo(25.0f);  // leaving turns nothing back
  EXPECT_FLOAT_EQ(level.FieldOfView(), 6.0f);
  EXPECT_NEAR(AngleDegrees(level.ViewRotation(), tilted(second)), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraFieldOfViewTunnels,
                         ::testing::Values(TwoTunnelsCase{"FullSpeed", 1.0f}, TwoTunnelsCase{"HalfSpeed", 0.5f}),
                         [](const ::testing::TestParamInfo<TwoTunnelsCase>& info) {
                           return std::string(info.param.name);
                         });

// The body is already inside when the component arrives, so the first thing it hears is the
// exit: the view goes to 6 degrees, not to the 20 the level configured nor back to the level's.
TEST(CameraFieldOfView, LeavingBeforeEverEnteringSetsSix) {
  TunnelLevel level({});
  GameObject& late = level.e().CreateObject("Late Body");
  late.transform().SetPosition(Vec3(0.0f, 1.0f, 10.0f));
  late.AddComponent<physics::SphereCollider>().radius = 0.5f;
  level.Frames(4);  // entered, with nobody on the body to hear it
  CameraFieldOfView& listener = late.AddComponent<CameraFieldOfView>();
  listener.fieldView = 20.0f;
  level.Frames(1);
  EXPECT_FLOAT_EQ(listener.fieldView, 6.0f);
  EXPECT_FLOAT_EQ(level.FieldOfView(), kLevelView);

  late.transform().SetPosition(Vec3(0.0f, 1.0f, 15.0f));
  level.Frames(4);
  EXPECT_FLOAT_EQ(level.FieldOfView(), 6.0f);
  EXPECT_EQ(level.LogLines(), 0u);
  EXPECT_EQ(level.ViewRotation(), engine::Identity());
}

struct TagCase {
  const char* name;
  const char* tag;
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class CameraFieldOfViewOtherTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(CameraFieldOfViewOtherTags, ChangeNothing) {
  TunnelLevel level({.tunnelTag = GetParam().tag});
  level.MoveBodyTo(10.0f);
  level.MoveBodyTo(15.0f);
  EXPECT_FLOAT_EQ(level.FieldOfView(), kLevelView);
  EXPECT_EQ(level.LogLines(), 0u);
  EXPECT_EQ(level.ViewRotation(), engine::Identity());
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraFieldOfViewOtherTags,
                         ::testing::Values(TagCase{"LowerCase", "tunnel"}, TagCase{"Plural", "Tunnels"},
                                           TagCase{"TrailingSpace", "Tunnel "}, TagCase{"Untagged", "Untagged"}),
                         [](const ::testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

struct PartsCase {
  const char* name;
  bool camera;
  bool rig;
};

void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

class CameraFieldOfViewMissingParts : public ::testing::TestWithParam<PartsCase> {};

// A missing camera or rig skips its own part of the entry; the rest still happens.
TEST_P(CameraFieldOfViewMissingParts, SkipOnlyTheirOwnStep) {
  const PartsCase& c = GetParam();
  TunnelLevel level({.camera = c.camera, .rig = c.rig});
  EXPECT_EQ(level.e().MainCamera() != nullptr, c.camera);

  level.MoveBodyTo(10.0f);
  EXPECT_EQ(level.LogLines(), 1u);
  const float tilt = c.rig ? 10.2f * 5.0f * static_cast<float>(test::kFrame) : 0.0f;
  EXPECT_NEAR(AngleDegrees(level.ViewRotation(), engine::AngleAxisDegrees(tilt, engine::kRight)), 0.0f, 1e-3f);
  if (c.camera) {
    EXPECT_FLOAT_EQ(level.FieldOfView(), 10.8f);
  }

  level.MoveBodyTo(15.0f);
  if (c.camera) {
    EXPECT_FLOAT_EQ(level.FieldOfView(), 6.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraFieldOfViewMissingParts,
                         ::testing::Values(PartsCase{"NoRig", true, false}, PartsCase{"NoMainCamera", false, true},
                                           PartsCase{"Neither", false, false}),
                         [](const ::testing::TestParamInfo<PartsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
