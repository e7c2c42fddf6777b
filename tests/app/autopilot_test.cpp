// The autopilot on the real levels: minutes of human play, the long perfect run that shows the
// track never runs out of ground, gold or fair obstacles, and the jumper that tries to fly over
// it all.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/session.h"
#include "content/obstacle_course.h"
#include "game/data/data_management.h"
#include "game/runner/swipes.h"
#include "physics/character_body.h"
#include "physics/colliders.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

struct Played {
  std::vector<int> goldByMinute;
  std::vector<content::ObstacleCourse::Encounters> metByMinute;  // the course of the run going on
  app::Summary summary;
  std::size_t objectsAtMinute3 = 0;
  std::size_t mostObjectsAfter = 0;
  bool alwaysOnTheGround = true;
  int gatewaysByTunnels = 0, gatewaysInTunnels = 0;  // within 60 of a tunnel's vault, and in it
};

// Counts the gateways standing near tunnels, and those that stand in a vault or at its mouth.
void LookForGatewaysInTunnels(engine::Engine& engine, Played& p) {
  for (engine::GameObject* o : engine.FindAllByTag("Obstacle")) {
    if (o->name != "Gateway") continue;
    const float gate = o->transform().position().z;
    for (engine::GameObject* tunnel : engine.FindAllByTag("Tunnel")) {
      const physics::Aabb vault = tunnel->GetComponent<physics::BoxCollider>()->WorldShape().Bounds();
      if (gate < vault.min.z - 60.0f || gate > vault.max.z + 60.0f) continue;
      ++p.gatewaysByTunnels;
      if (gate > vault.min.z - 5.0f && gate < vault.max.z + 5.0f) ++p.gatewaysInTunnels;
    }
  }
}

Played Play(app::BotSkill skill, int minutes, std::uint64_t seed) {
  app::Options options;
  options.headless = true;
  options.seconds = 0;
  options.bot = skill;
  const std::string dir = app::MakeTemporaryDataDirectory();
  Played p;
  {
    app::Session s(options, dir, seed);
    s.Start();
    for (int m = 0; m < minutes; ++m) {
      for (int f = 0; f < 3600; ++f) {
        s.Step();
        if (const game::Swipes* runner = game::Swipes::instance.get()) {
          const float y = runner->transform().position().y;
          if (y < -1.0f || y > 8.0f) p.alwaysOnTheGround = false;  // fell through or flew off
        }
        if (m >= 3) p.mostObjectsAfter = std::max(p.mostObjectsAfter, s.engine().objects().size());
        if (f % 60 == 0) LookForGatewaysInTunnels(s.engine(), p);
      }
      p.goldByMinute.push_back(game::DataManagement::instance->coinScore);
      if (const content::ObstacleCourse* course = content::ObstacleCourse::instance.get())
        p.metByMinute.push_back(course->encounters());
      if (m == 2) p.objectsAtMinute3 = s.engine().objects().size();
    }
    p.summary = s.Finish();
  }
  fs::remove_all(dir);
  return p;
}

TEST(Autopilot, FiveMinutesOfHumanPlayCollectGoldEveryMinuteAndEndOnlyOnObstacles) {
  const Played p = Play(app::BotSkill::Human, 5, 21);
  int before = 0;
  for (int gold : p.goldByMinute) {
    EXPECT_GT(gold, before);
    before = gold;
  }
  EXPECT_EQ(p.summary.runsEnded, p.summary.runsEndedOnObstacles);
  EXPECT_TRUE(p.alwaysOnTheGround);
  // Every game over has its run's length, none longer than the session; every kind was met.
  ASSERT_EQ(p.summary.runSeconds.size(), static_cast<std::size_t>(p.summary.runsEnded));
  for (double r : p.summary.runSeconds) {
    EXPECT_GT(r, 0.0);
    EXPECT_LE(r, 300.0);
  }
  EXPECT_GT(p.summary.encounters.pillar, 10);
  EXPECT_GT(p.summary.encounters.barrier, 10);
  EXPECT_GT(p.summary.encounters.beam, 10);
}

TEST(Autopilot, ThirtyMinutesOfPerfectPlayNeverEndOnAnObstacleAndStayBounded) {
  const Played p = Play(app::BotSkill::Perfect, 30, 7);
  EXPECT_EQ(p.summary.runsEnded, 0);  // every obstacle could be dodged
  EXPECT_TRUE(p.alwaysOnTheGround);
  for (int m = 5; m < 30; m += 5)
    EXPECT_GT(p.goldByMinute[static_cast<std::size_t>(m)], p.goldByMinute[static_cast<std::size_t>(m - 5)])
        << "no gold between minutes " << m - 4 << " and " << m + 1;
  EXPECT_LE(p.mostObjectsAfter, p.objectsAtMinute3);  // nothing piles up after the first minutes
  // Gateways stand clear of the vaults, which are lower than their opening.
  EXPECT_GT(p.gatewaysByTunnels, 100);
  EXPECT_EQ(p.gatewaysInTunnels, 0);
  // One run all along, and each kind still met in its last ten minutes: the course never ends.
  ASSERT_EQ(p.metByMinute.size(), 30u);
  const auto& at20 = p.metByMinute[19];
  const auto& at30 = p.metByMinute[29];
  EXPECT_GT(at30.pillar - at20.pillar, 50);
  EXPECT_GT(at30.barrier - at20.barrier, 50);
  EXPECT_GT(at30.beam - at20.beam, 50);
}

// Stacked jumps climb for good whatever their beat; the course's gateways end such a run.
TEST(Jumper, StaysAloftAndItsRunEndsWithinAMinuteAndAHalf) {
  struct Case {
    double every;  // 0: at random, 0.2 to 0.5 s
    std::uint64_t seed;
  };
  for (const Case c :
       {Case{0.2, 1}, Case{0.35, 2}, Case{0.5, 3}, Case{0.8, 4}, Case{1.0, 5}, Case{1.4, 6}, Case{0.0, 7}}) {
    SCOPED_TRACE(testing::Message() << "a jump every " << c.every << " s, seed " << c.seed);
    app::Options options;
    options.headless = true;
    options.seconds = 90.0;
    options.bot = app::BotSkill::Jumper;
    options.jumpEvery = c.every;
    const std::string dir = app::MakeTemporaryDataDirectory();
    app::Summary summary;
    {
      app::Session s(options, dir, c.seed);
      summary = s.Run();
    }
    fs::remove_all(dir);
    EXPECT_GE(summary.runsEndedOnObstacles, 1);
  }
}

// At 144 and 240 frames a second a lane change takes a few frames across, and the perfect
// autopilot used to swipe past a pillar it was level with: seed 1 died at 83 s at both.
TEST(Autopilot, PerfectPlayAtHighFrameRatesWaitsToPassAPillarBeforeCrossing) {
  for (const double frameSeconds : {1.0 / 144.0, 1.0 / 240.0}) {
    app::Options options;
    options.headless = true;
    options.seconds = 300;
    options.frameSeconds = frameSeconds;
    options.bot = app::BotSkill::Perfect;
    const std::string dir = app::MakeTemporaryDataDirectory();
    app::Summary summary;
    {
      app::Session s(options, dir, 1);
      summary = s.Run();
    }
    fs::remove_all(dir);
    EXPECT_EQ(summary.runsEnded, 0) << "at 1/" << 1.0 / frameSeconds << " s";
    EXPECT_GT(summary.encounters.pillar, 20);
  }
}

}  // namespace
}  // namespace apptest
