// camera_movers_test.cpp: the two plain movers: Cam along the world's +z at 1 unit per second
// whichever way it faces, CAMERA along its own forward at 2, both on game time.
// Depends on: game/camera (cam.h, camera_mover.h), engine, test_engine.h, GoogleTest.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/engine.h"
#include "game/camera/alternatives/cam.h"
#include "game/camera/alternatives/camera_mover.h"
#include "game/common/test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

// Each table row picks one mover, a yaw and a time scale; the test builds a level holding just
// that mover, runs it for a fixed number of frames and compares its displacement with the row's
// expected rate.
enum class Mover { Cam, CAMERA };

struct MoverCase {
  const char* name;
  Mover mover;
  float yawDegrees;
  float timeScale;
  // Already includes the time scale, so the check must not apply it again: CamHalfTime lists 0.5
  // for a speed of 1.
  Vec3 perSecond;  // expected travel per second of unscaled frames
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// MoverCase.
void PrintTo(const MoverCase& c, std::ostream* os) { *os << c.name; }

class CameraMovers : public ::testing::TestWithParam<MoverCase> {};

TEST_P(CameraMovers, PushAtTheirSpeedAlongTheirAxis) {
  const MoverCase& c = GetParam();
  test::TestEngine t;
  const Vec3 start(2.5f, 1.0f, 7.0f);
  t.e.RegisterLevel("Gameplay", [&c, start](engine::Engine& e) {
    GameObject& o = e.CreateObject("Mover");
    o.transform().SetPosition(start);
    // The yaw separates the two movers: at 90 degrees forward becomes +x, so CAMERA is expected at
    // (2, 0, 0) per second while Cam stays on +z.
    o.transform().SetRotation(engine::EulerDegrees(Vec3(0.0f, c.yawDegrees, 0.0f)));
    if (c.mover == Mover::Cam) o.AddComponent<Cam>();
    else o.AddComponent<CAMERA>();
  });
  t.e.LoadLevelNow("Gameplay");
  t.e.SetTimeScale(c.timeScale);
  // 120 frames of 1/60 s make 2 unscaled seconds, the source of the factor 2 in the checks below;
  // changing the count means changing that factor.
  t.e.RunFrames(120, test::kFrame);

  // Subtracting the non-zero start means a mover that overwrote its position instead of adding to
  // it would fail.
  const Vec3 travelled = t.e.FindByName("Mover")->transform().position() - start;
  EXPECT_NEAR(travelled.x, 2.0f * c.perSecond.x, 1e-4f);
  EXPECT_NEAR(travelled.y, 2.0f * c.perSecond.y, 1e-4f);
  EXPECT_NEAR(travelled.z, 2.0f * c.perSecond.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, CameraMovers,
    ::testing::Values(MoverCase{"CamForward", Mover::Cam, 0.0f, 1.0f, Vec3(0.0f, 0.0f, 1.0f)},
                      MoverCase{"CamIgnoresItsTurn", Mover::Cam, 90.0f, 1.0f, Vec3(0.0f, 0.0f, 1.0f)},
                      MoverCase{"CamHalfTime", Mover::Cam, 0.0f, 0.5f, Vec3(0.0f, 0.0f, 0.5f)},
                      MoverCase{"CamStopped", Mover::Cam, 0.0f, 0.0f, Vec3(0.0f)},
                      MoverCase{"CameraForward", Mover::CAMERA, 0.0f, 1.0f, Vec3(0.0f, 0.0f, 2.0f)},
                      MoverCase{"CameraTurnedRight", Mover::CAMERA, 90.0f, 1.0f, Vec3(2.0f, 0.0f, 0.0f)},
                      MoverCase{"CameraTurnedBack", Mover::CAMERA, 180.0f, 1.0f, Vec3(0.0f, 0.0f, -2.0f)},
                      MoverCase{"CameraStopped", Mover::CAMERA, 90.0f, 0.0f, Vec3(0.0f)}),
    [](const ::testing::TestParamInfo<MoverCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
