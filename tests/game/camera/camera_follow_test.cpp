// camera_follow_test.cpp: the camera rig: the offset taken at start-up from "DEFAULT BOY", the
// follow step (a snap at any speed from 1 up, a trail along the curve below it, in the ordinary
// frame step), a level without the followed object, and the one-step tilt.
// Depends on: game/camera/camera_follow.h, engine, test_engine.h, GoogleTest.
#include "game/camera/camera_follow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/engine.h"
#include "engine/render_settings.h"
#include "game/common/test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

constexpr const char* kBoy = "DEFAULT BOY";

// Degrees between two rotations; atan2 stays accurate for the small steps measured here.
float AngleDegrees(Quat a, Quat b) {
  const Quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
  return glm::degrees(2.0f * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::fabs(d.w)));
}

void ExpectSame(Vec3 actual, Vec3 expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

// A camera with the rig at `cameraAt`, and the followed character at `boyAt`.
void BuildRig(engine::Engine& e, Vec3 cameraAt, Vec3 boyAt, float speed) {
  GameObject& boy = e.CreateObject(kBoy);
  boy.transform().SetPosition(boyAt);
  GameObject& camera = e.CreateObject("Main Camera");
  camera.transform().SetPosition(cameraAt);
  camera.AddComponent<engine::Camera>();
  camera.AddComponent<CameraFollow>().speed = speed;
}

struct SnapCase {
  const char* name;
  float speed;
};

void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }

class CameraFollowSnap : public ::testing::TestWithParam<SnapCase> {};

// The runner changes lanes, jumps and runs on; the camera keeps the start-up offset to the bit.
TEST_P(CameraFollowSnap, SitsAtFollowedPositionPlusOffsetEveryFrame) {
  test::TestEngine t;
  const float speed = GetParam().speed;
  t.e.RegisterLevel(
      "Gameplay", [speed](engine::Engine& e) { BuildRig(e, Vec3(0.3f, 4.1f, -6.7f), Vec3(0.0f, 0.5f, 1.0f), speed); });
  t.e.LoadLevelNow("Gameplay");
  t.e.Frame(test::kFrame);

  const CameraFollow& rig = *CameraFollow::instance;
  ExpectSame(rig.cameraOffset, Vec3(0.3f, 4.1f, -6.7f) - Vec3(0.0f, 0.5f, 1.0f));
  engine::Transform& boy = t.e.FindByName(kBoy)->transform();
  for (int frame = 1; frame <= 90; ++frame) {
    const float lane = static_cast<float>(frame / 30 - 1) * 2.5f;
    boy.SetPosition(Vec3(lane, 0.5f + std::sin(0.2f * frame), 1.0f + 0.37f * frame));
    t.e.Frame(test::kFrame);
    ExpectSame(rig.transform().position(), boy.position() + rig.cameraOffset);
  }
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraFollowSnap,
                         ::testing::Values(SnapCase{"DefaultSpeed", 1.62f}, SnapCase{"SpeedOne", 1.0f},
                                           SnapCase{"TopOfRange", 3.0f}),
                         [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

struct TrailCase {
  const char* name;
  float speed;
  Vec3 expected;  // after one frame
};

void PrintTo(const TrailCase& c, std::ostream* os) { *os << c.name; }

class CameraFollowTrail : public ::testing::TestWithParam<TrailCase> {};

// Seen from the origin the camera starts at 10 units straight back and its target at 20 units
// straight right: a fraction t turns the direction by t x 90 degrees and the length from 10
// towards 20. A straight-line blend would cut the corner (speed 0.5 would give (10, 0, -5)).
TEST_P(CameraFollowTrail, MovesAlongTheCurveFromTheOrigin) {
  const TrailCase& c = GetParam();
  test::TestEngine t;
  t.e.RegisterLevel("Gameplay",
                    [&c](engine::Engine& e) { BuildRig(e, Vec3(0.0f, 0.0f, -10.0f), Vec3(0.0f), c.speed); });
  t.e.LoadLevelNow("Gameplay");
  t.e.Frame(test::kFrame);  // the offset is taken: (0, 0, -10)
  t.e.FindByName(kBoy)->transform().SetPosition(Vec3(20.0f, 0.0f, 10.0f));
  t.e.Frame(test::kFrame);

  const Vec3 at = CameraFollow::instance->transform().position();
  EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
  EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
  EXPECT_NEAR(at.z, c.expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraFollowTrail,
                         ::testing::Values(
                             // 45 degrees round, length 15.
                             TrailCase{"Half", 0.5f, Vec3(15.0f * std::sqrt(0.5f), 0.0f, -15.0f * std::sqrt(0.5f))},
                             // 22.5 degrees round, length 12.5.
                             TrailCase{"Quarter", 0.25f,
                                       Vec3(12.5f * std::sin(glm::radians(22.5f)), 0.0f,
                                            -12.5f * std::cos(glm::radians(22.5f)))},
                             TrailCase{"Zero", 0.0f, Vec3(0.0f, 0.0f, -10.0f)},
                             TrailCase{"NegativeClampsToZero", -1.0f, Vec3(0.0f, 0.0f, -10.0f)}),
                         [](const ::testing::TestParamInfo<TrailCase>& info) { return std::string(info.param.name); });

// Moves its object along +z in the frame step, as the runner does.
class Runner : public engine::Component {
 public:
  void OnFrame() override { transform().TranslateWorld(Vec3(0.0f, 0.0f, 0.25f)); }
};

// The follow step belongs to the ordinary frame step: a runner whose step comes after the
// camera's is seen one frame late, not at its new place.
TEST(CameraFollow, FollowsInTheFrameStepNotAfterIt) {
  test::TestEngine t;
  t.e.RegisterLevel("Gameplay", [](engine::Engine& e) {
    GameObject& camera = e.CreateObject("Main Camera");
    camera.transform().SetPosition(Vec3(0.0f, 3.0f, -5.0f));
    camera.AddComponent<CameraFollow>();
    e.CreateObject(kBoy).AddComponent<Runner>();
  });
  t.e.LoadLevelNow("Gameplay");
  const engine::Transform& boy = t.e.FindByName(kBoy)->transform();
  const CameraFollow& rig = *CameraFollow::instance;

  t.e.Frame(test::kFrame);  // the offset is taken before the runner's first step
  ExpectSame(rig.cameraOffset, Vec3(0.0f, 3.0f, -5.0f));
  for (int frame = 0; frame < 5; ++frame) {
    const Vec3 before = boy.position();
    t.e.Frame(test::kFrame);
    ExpectSame(rig.transform().position(), before + rig.cameraOffset);
  }
}

struct MissingCase {
  const char* name;
  const char* boyName;  // nullptr: no such object at all
  bool hiddenAtBuild;   // the object is shown only after the rig was created
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class CameraFollowWithoutBoy : public ::testing::TestWithParam<MissingCase> {};

// The character is looked up once, by its exact name, on creation: a camera without it takes no
// offset and stays where the level put it, even when something else walks about.
TEST_P(CameraFollowWithoutBoy, TakesNoOffsetAndStays) {
  const MissingCase& c = GetParam();
  test::TestEngine t;
  const Vec3 cameraAt(1.0f, 3.0f, -5.0f);
  t.e.RegisterLevel("Gameplay", [&c, cameraAt](engine::Engine& e) {
    if (c.boyName) {
      GameObject& other = e.CreateObject(c.boyName);
      other.tag = "Player";
      other.transform().SetPosition(Vec3(0.0f, 0.5f, 2.0f));
      if (c.hiddenAtBuild) other.SetActive(false);
    }
    GameObject& camera = e.CreateObject("Main Camera");
    camera.transform().SetPosition(cameraAt);
    camera.AddComponent<CameraFollow>();
  });
  t.e.LoadLevelNow("Gameplay");
  // The other object is the level's first; hidden, it cannot be found by name or tag.
  if (GameObject* other = c.boyName ? t.e.objects().front().get() : nullptr) {
    other->SetActive(true);
  }
  for (int frame = 0; frame < 10; ++frame) {
    if (GameObject* other = t.e.FindByTag("Player")) other->transform().TranslateWorld(Vec3(0.5f, 0.0f, 1.0f));
    t.e.Frame(test::kFrame);
  }

  const CameraFollow& rig = *CameraFollow::instance;
  EXPECT_FALSE(rig.playertransform);
  ExpectSame(rig.cameraOffset, Vec3(0.0f));
  ExpectSame(rig.transform().position(), cameraAt);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraFollowWithoutBoy,
                         ::testing::Values(MissingCase{"NoSuchObject", nullptr, false},
                                           MissingCase{"OtherSpelling", "Default Boy", false},
                                           MissingCase{"HiddenAtCreation", kBoy, true}),
                         [](const ::testing::TestParamInfo<MissingCase>& info) {
                           return std::string(info.param.name);
                         });

struct TiltCase {
  const char* name;
  Quat start;
};

void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.name; }

class CameraFollowTilt : public ::testing::TestWithParam<TiltCase> {};

// One step covers 5 x frame time of the way to the tunnel view, along the shorter arc: the
// rotation moves that fraction of the angle and the rest remains.
TEST_P(CameraFollowTilt, OneStepOfTheShortWayToTheTunnelView) {
  const Quat start = GetParam().start;
  test::TestEngine t;
  t.e.RegisterLevel("Gameplay", [start](engine::Engine& e) {
    GameObject& camera = e.CreateObject("Main Camera");
    camera.transform().SetRotation(start);
    camera.AddComponent<CameraFollow>();
  });
  t.e.LoadLevelNow("Gameplay");
  t.e.Frame(test::kFrame);
  CameraFollow& rig = *CameraFollow::instance;
  ASSERT_EQ(rig.transform().rotation(), start);  // the follow step never turns the camera

  rig.CamRotate();
  const float fraction = 5.0f / 60.0f;
  const Quat tunnelView = engine::AngleAxisDegrees(10.2f, engine::kRight);
  const float way = AngleDegrees(start, tunnelView);
  const Quat now = rig.transform().rotation();
  EXPECT_NEAR(AngleDegrees(start, now), fraction * way, 1e-3f);
  EXPECT_NEAR(AngleDegrees(now, tunnelView), (1.0f - fraction) * way, 1e-3f);
  EXPECT_NEAR(glm::length(now), 1.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraFollowTilt,
                         ::testing::Values(TiltCase{"Level", engine::Identity()},
                                           // 30 degrees up, written as -330 degrees: the opposite-signed quaternion of
                                           // the same rotation, which a blend that ignores the sign takes the long way.
                                           TiltCase{"PitchedWithFlippedSign",
                                                    glm::angleAxis(glm::radians(-330.0f), engine::kRight)},
                                           TiltCase{"Yawed", engine::EulerDegrees(Vec3(0.0f, 90.0f, 0.0f))},
                                           TiltCase{"Rolled", engine::EulerDegrees(Vec3(0.0f, 0.0f, 150.0f))}),
                         [](const ::testing::TestParamInfo<TiltCase>& info) { return std::string(info.param.name); });

// With the world stopped the step leaves the rotation as it was, to the bit.
TEST(CameraFollow, NoTiltWhileTheWorldIsStopped) {
  test::TestEngine t;
  const Quat start = engine::EulerDegrees(Vec3(3.0f, 47.0f, -12.0f));
  t.e.RegisterLevel("Gameplay", [start](engine::Engine& e) {
    GameObject& camera = e.CreateObject("Main Camera");
    camera.transform().SetRotation(start);
    camera.AddComponent<CameraFollow>();
  });
  t.e.LoadLevelNow("Gameplay");
  t.e.SetTimeScale(0.0f);
  t.e.Frame(test::kFrame);

  CameraFollow& rig = *CameraFollow::instance;
  rig.CamRotate();
  EXPECT_EQ(rig.transform().rotation(), start);
}

}  // namespace
}  // namespace game
