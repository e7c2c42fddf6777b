// runner_stays_on_track_test.cpp: the real levels' runs (the one started from the menu, and
// "Gameplay") played with jumps and rolls at frame times from 1/120 s to the engine's quarter-
// second clamp. Whatever the swipes, the runner's feet never go below the track's top, it comes
// back down onto the track, and a run in the middle lane ends on the same pillar as the same run
// without the swipes. A piece recycled from under the runner shows as a fall without end.
// Depends on: content (levels), game (runner, flow), engine, game/common/test_engine.h,
// GoogleTest.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/gameplay_level.h"
#include "content/levels.h"
#include "content/menu_level.h"
#include "engine/engine.h"
#include "engine/scripted_ad_service.h"
#include "game/common/test_engine.h"
#include "game/runner/swipes.h"
#include "physics/character_body.h"

namespace contenttest {
namespace {

using engine::Vec2;

// The floor's top: every piece's floor lies at y = 0 (content/track.h).
constexpr float kTrackTop = 0.0f;
// Long enough for a middle-lane run to meet its first pillar at every frame time.
constexpr double kLongestRun = 40.0;
// The swipes begin a second into the run, well before the first pillar row.
constexpr double kSwipesFrom = 1.0;

const Vec2 kUp(0, 1), kDown(0, -1);

// A drag of 150 pixels over three frames (press, move, release), started at the first frame
// at or after `at` seconds into the run that is not inside the previous drag.
struct Drag {
  double at;
  Vec2 direction;
};

struct Sequence {
  const char* name;
  std::vector<Drag> drags;
};

std::vector<Drag> JumpsOnEveryChance(double from, double seconds, double frame) {
  std::vector<Drag> drags;
  for (double t = from; t < from + seconds; t += 3 * frame) drags.push_back({from, kUp});
  return drags;
}

struct Outcome {
  float lowestFeet = 1e9f;
  float highestFeet = -1e9f;
  float lastFeet = 0.0f;
  bool lastGrounded = false;
  bool endedOnPillar = false;
  float pillarZ = 0.0f;  // the row of the pillar the run ended on
  double seconds = 0.0;
};

enum class Start { FromTheMenu, Gameplay };

struct Case {
  Start start;
  double frame;
};

std::string Describe(const Case& c) {
  const char* level = c.start == Start::FromTheMenu ? "MenuRun" : "Gameplay";
  return std::string(level) + "_" + std::to_string(std::lround(c.frame * 1000.0)) + "ms";
}
std::string CaseName(const testing::TestParamInfo<Case>& info) { return Describe(info.param); }
void PrintTo(const Case& c, std::ostream* os) { *os << Describe(c); }

struct RunnerStaysOnTrack : testing::TestWithParam<Case> {
  Outcome Play(const std::vector<Drag>& drags) const {
    const double frame = GetParam().frame;
    game::test::TempDirectory directory;
    engine::EngineConfig config;
    config.seed = 7;
    config.dataDirectory = directory.path();
    config.adService = [](engine::Engine&) { return std::make_unique<engine::ScriptedAdService>(); };
    engine::Engine e(config);
    content::RegisterLevels(e);
    if (GetParam().start == Start::FromTheMenu) {
      e.LoadLevelNow(content::kMenuLevel);
      e.Frame(frame);
      engine::GameObject* play = nullptr;
      for (const auto& o : e.objects())
        if (o->live() && o->name == "Play Button") play = o.get();
      if (!play) {
        ADD_FAILURE() << "the menu has no play button";
        return {};
      }
      e.input().QueuePointer(*play, engine::PointerEvent::Click);
    } else {
      e.LoadLevelNow(content::kGameplayLevel);
    }
    e.Frame(frame);

    Outcome out;
    std::size_t next = 0;
    int phase = -1;  // which frame of the current drag comes next, -1 between drags
    const Vec2 centre(540, 960);
    for (double t = 0.0; t < kLongestRun; t += frame) {
      if (phase < 0 && next < drags.size() && t >= drags[next].at) phase = 0;
      if (phase >= 0) {
        const Vec2 end = centre + drags[next].direction * 150.0f;
        if (phase == 0) e.input().MouseDown(centre);
        if (phase == 1) e.input().MouseMove(end);
        if (phase == 2) e.input().MouseUp(end);
        if (++phase == 3) phase = -1, ++next;
      }
      e.Frame(frame);
      const game::Swipes* runner = game::Swipes::instance.get();
      if (!runner) {
        ADD_FAILURE() << "the run has no runner";
        return out;
      }
      const float feet = runner->transform().position().y;  // the runner's pivot is at its feet
      out.lowestFeet = std::min(out.lowestFeet, feet);
      out.highestFeet = std::max(out.highestFeet, feet);
      out.lastFeet = feet;
      out.lastGrounded = runner->controller->isGrounded();
      out.seconds = t;
      if (runner->isGameover) {
        out.endedOnPillar = true;
        out.pillarZ = NearestPillarZ(e, runner->transform().position());
        break;
      }
    }
    return out;
  }

  static float NearestPillarZ(engine::Engine& e, engine::Vec3 at) {
    float best = 1e9f, z = 0.0f;
    for (engine::GameObject* pillar : e.FindAllByTag("Obstacle")) {
      const engine::Vec3 p = pillar->transform().position();
      const float d = glm::length(engine::Vec2(p.x - at.x, p.z - at.z));
      if (d < best) best = d, z = p.z;
    }
    return z;
  }
};

TEST_P(RunnerStaysOnTrack, WhateverTheSwipesTheFeetStayOnTheTrackAndTheRunMeetsItsPillar) {
  const double frame = GetParam().frame;
  const double a = kSwipesFrom;
  const std::vector<Sequence> sequences = {
      {"jump", {{a, kUp}}},
      {"double jump half a second apart", {{a, kUp}, {a + 0.5, kUp}}},
      {"roll, roll, jump", {{a, kDown}, {a + 0.2, kDown}, {a + 0.4, kUp}}},
      {"roll then jump at once", {{a, kDown}, {a, kUp}}},
      {"jumps on every chance for two seconds", JumpsOnEveryChance(a, 2.0, frame)},
  };
  const Outcome alone = Play({});
  ASSERT_TRUE(alone.endedOnPillar) << "a run in the middle lane met no pillar in " << kLongestRun << " s";
  EXPECT_GE(alone.lowestFeet, kTrackTop);

  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    const Outcome run = Play(sequence.drags);
    EXPECT_GT(run.highestFeet, 3.0f) << "the swipes made no jump";
    EXPECT_GE(run.lowestFeet, kTrackTop) << "the runner went below the track";
    EXPECT_TRUE(run.endedOnPillar) << "the run never met its pillar; feet last at " << run.lastFeet;
    EXPECT_EQ(run.pillarZ, alone.pillarZ) << "the run ended on another pillar";
    EXPECT_LT(run.lastFeet, 0.2f) << "the runner is not back on the track";
  }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, RunnerStaysOnTrack,
                         testing::Values(Case{Start::FromTheMenu, 1.0 / 120}, Case{Start::FromTheMenu, 1.0 / 60},
                                         Case{Start::FromTheMenu, 1.0 / 30}, Case{Start::FromTheMenu, 0.05},
                                         Case{Start::FromTheMenu, 0.07}, Case{Start::FromTheMenu, 0.1},
                                         Case{Start::FromTheMenu, 0.25}, Case{Start::Gameplay, 1.0 / 120},
                                         Case{Start::Gameplay, 1.0 / 60}, Case{Start::Gameplay, 1.0 / 30},
                                         Case{Start::Gameplay, 0.05}, Case{Start::Gameplay, 0.07},
                                         Case{Start::Gameplay, 0.1}, Case{Start::Gameplay, 0.25}),
                         CaseName);

}  // namespace
}  // namespace contenttest
