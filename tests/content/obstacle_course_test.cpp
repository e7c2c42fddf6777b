// obstacle_course_test.cpp: the obstacle course in the real "Gameplay" level. Rows lie ahead at
// every distance with a fixed set of objects; the real runner's body meets each kind as the
// kind is meant to be met (jumped, rolled under, dodged); gold on a row is shaped to it; and a
// gold group jumped over is retired all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/gameplay_level.h"
#include "content/obstacle_course.h"
#include "content/tuning.h"
#include "game/data/data_management.h"
#include "game/flow/gameplay_controller.h"
#include "game/runner/swipes.h"
#include "game/world/gold_group.h"
#include "game/world/gold_object_pooler.h"
#include "game/world/pillars.h"
#include "level_fixture.h"
#include "physics/colliders.h"

namespace contenttest {
namespace {

namespace t = content::tuning;
using content::Cell;
using content::RowPlan;
using engine::Vec2;
using engine::Vec3;

struct ObstacleCourseTest : LevelTest {
  content::ObstacleCourse* course = nullptr;

  // "Gameplay" afresh; with `ownRows`, the course lays only the rows a test gives it.
  void Start(bool ownRows) {
    e->LoadLevelNow(content::kGameplayLevel);
    course = content::ObstacleCourse::instance.get();
    ASSERT_NE(course, nullptr);
    course->laysAhead = !ownRows;
    Frames(1);
  }
  game::Swipes& Runner() { return *game::Swipes::instance; }
  float RunnerZ() { return Runner().transform().position().z; }
  // Runs until the runner is `distance` short of z (or the run is over).
  void RunTo(float z, float distance) {
    for (int i = 0; i < 20 * kFramesPerSecond && RunnerZ() < z - distance && !Runner().isGameover; ++i) Frames(1);
  }
  std::vector<engine::GameObject*> Obstacles() const { return e->FindAllByTag("Obstacle"); }
};

TEST_F(ObstacleCourseTest, RowsLieAheadAtEveryDistanceWithTheObjectsMadeAtTheStart) {
  Start(false);
  Frames(kFramesPerSecond);  // the mummy is made a tenth of a second in
  const std::size_t objects = e->objects().size();
  for (float z = 0.0f; z < 20000.0f; z += 60.0f) {
    Runner().transform().SetPosition(Vec3(0.0f, 0.1f, z));
    Frames(1);
    bool ahead = false;
    for (engine::GameObject* o : Obstacles()) {
      const Vec3 p = o->transform().position();
      ahead |= p.z > z && p.z < z + t::kCourseHorizon;
      EXPECT_GT(p.z, z - t::kCourseBehind - 1.0f) << o->name << " left behind";
      EXPECT_LT(p.z, z + t::kCourseHorizon + t::kGapGentle) << o->name;
      if (const auto* pillar = o->GetComponent<game::Pillars>()) {
        // Its ends moved on with it, and apart: a pillar with both ends at one place would
        // stand still and log its arrival every frame.
        const Vec3 a = pillar->pointA->transform().position(), b = pillar->pointB->transform().position();
        EXPECT_EQ(a.z, p.z);
        EXPECT_EQ(b.z, p.z);
        EXPECT_GT(std::fabs(a.x - b.x), 2.0f);
      }
    }
    ASSERT_TRUE(ahead) << "no obstacle ahead of z = " << z;
  }
  EXPECT_EQ(e->objects().size(), objects);  // rows reuse what the level made
}

// A long run moves the world back along the track: the rows laid move with it, none is left
// behind or laid twice, and the ramp goes on from the distance really run, not from the new z.
TEST_F(ObstacleCourseTest, AWorldMovedBackKeepsItsRowsAndTheRampWhereTheyWere) {
  Start(false);
  for (float z = 0.0f; z < 20000.0f; z += 60.0f) {
    Runner().transform().SetPosition(Vec3(0.0f, 0.1f, z));
    Frames(1);
  }
  // Back to the start of the way, where a fresh course lays its gentlest rows.
  const float before = RunnerZ(), offset = -std::floor(before);
  e->ShiftWorld(Vec3(0.0f, 0.0f, offset));
  ASSERT_FLOAT_EQ(RunnerZ(), before + offset);
  std::vector<float> rows;
  const float from = RunnerZ();
  for (float z = from; z < from + 400.0f; z += 20.0f) {
    Runner().transform().SetPosition(Vec3(0.0f, 0.1f, z));
    Frames(1);
    for (engine::GameObject* o : Obstacles()) {
      const float at = o->transform().position().z;
      EXPECT_GT(at, z - t::kCourseBehind - 1.0f) << o->name << " left behind";
      // Rows planned after the move: those already laid ahead of it came with the world.
      if (at > from + t::kCourseHorizon && at < from + t::kCourseHorizon + 200.0f &&
          std::find(rows.begin(), rows.end(), at) == rows.end())
        rows.push_back(at);
    }
  }
  std::sort(rows.begin(), rows.end());
  ASSERT_GT(rows.size(), 2u);
  const float meanGap = (rows.back() - rows.front()) / static_cast<float>(rows.size() - 1);
  EXPECT_LT(meanGap, 0.5f * t::kGapGentle) << "the ramp started over";
}

// The real body against each kind, at the speed of the run's first minute. The moves are made
// in their time: a jump aimed to be at its top over the row, a roll just before the body meets
// the beam.
// A gateway's opening takes the ground, one jump and two stacked ones; three stack into its face.
TEST_F(ObstacleCourseTest, EachKindIsPassedByItsOwnMoveAndEndsTheRunOtherwise) {
  enum class Move { None, Jump, Roll, JumpTwice, JumpThrice };
  struct Case {
    const char* what;
    Cell kind;
    Move move;
    float at;  // distance from the row's middle at which the move starts
    bool ends;
    bool gateway = false;  // the row is a gateway (its lanes open)
  };
  const Case cases[] = {
      {"run into a barrier", Cell::Barrier, Move::None, 0.0f, true},
      {"jump a barrier", Cell::Barrier, Move::Jump, 2.6f, false},
      {"jump a barrier late", Cell::Barrier, Move::Jump, 1.4f, false},
      {"jump a barrier early", Cell::Barrier, Move::Jump, 3.6f, false},
      {"roll into a barrier", Cell::Barrier, Move::Roll, 0.9f, true},
      {"run into a beam", Cell::Beam, Move::None, 0.0f, true},
      {"roll under a beam", Cell::Beam, Move::Roll, 0.9f, false},
      {"jump into a beam", Cell::Beam, Move::Jump, 2.6f, true},
      {"jump into a beam early", Cell::Beam, Move::Jump, 3.6f, true},
      {"jump into a beam late", Cell::Beam, Move::Jump, 1.4f, true},
      {"jump a pillar", Cell::Pillar, Move::Jump, 2.6f, true},
      {"jump a pillar early", Cell::Pillar, Move::Jump, 3.6f, true},
      {"roll under a pillar", Cell::Pillar, Move::Roll, 0.9f, true},
      {"run through a gateway", Cell::Open, Move::None, 0.0f, false, true},
      {"jump in a gateway", Cell::Open, Move::Jump, 2.6f, false, true},
      // Each jump at the top of the one before: the gateway is crossed at the top of the last.
      {"jump twice in a gateway", Cell::Open, Move::JumpTwice, 5.1f, false, true},
      {"jump three times into a gateway's face", Cell::Open, Move::JumpThrice, 7.6f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(true);
    Frames(kFramesPerSecond);  // up to speed, clear of the start
    ASSERT_NEAR(Runner().forwardSpeed, t::kRunnerMaxSpeed, 1e-3f);
    RowPlan row;
    row.z = RunnerZ() + 12.0f;
    row.lanes[1] = c.kind;
    if (c.kind == Cell::Pillar) row.lanes[0] = Cell::Pillar;
    row.gateway = c.gateway;
    course->Lay(row);
    if (c.kind == Cell::Pillar) {
      // Kept shuttling over the runner's lane for the whole test.
      for (engine::GameObject* o : Obstacles())
        if (auto* pillar = o->GetComponent<game::Pillars>()) {
          pillar->pointA->transform().SetPosition(Vec3(-0.2f, 0.0f, row.z));
          pillar->pointB->transform().SetPosition(Vec3(0.2f, 0.0f, row.z));
          o->transform().SetPosition(Vec3(0.0f, 0.0f, row.z));
        }
    }
    if (c.move != Move::None) {
      RunTo(row.z, c.at);
      const int jumps = c.move == Move::JumpThrice ? 3 : c.move == Move::JumpTwice ? 2 : 1;
      for (int j = 0; j < jumps; ++j) {
        if (j > 0)
          for (int i = 0; i < kFramesPerSecond && Runner().move.y > 0.0f; ++i) Frames(1);
        Swipe(c.move == Move::Roll ? Vec2(0, -1) : Vec2(0, 1));
      }
    }
    RunTo(row.z + 3.0f, 0.0f);
    EXPECT_EQ(Runner().isGameover, c.ends);
  }
}

// A continue is a second chance: whatever ended the run, met at whatever moment of a jump and
// at the frame rates of slower phones, the run goes on for more than a second after it.
TEST_F(ObstacleCourseTest, AContinueGoesOnPastWhatEndedTheRun) {
  struct Case {
    const char* what;
    Cell kind;
  };
  const Case kinds[] = {{"barrier", Cell::Barrier}, {"beam", Cell::Beam}, {"pillar", Cell::Pillar}};
  int ended = 0;
  for (const double frame : {1.0 / 60.0, 1.0 / 30.0, 1.0 / 20.0})
    for (const Case& c : kinds)
      for (float jumpAt = 0.0f; jumpAt < 4.0f; jumpAt += 0.25f) {
        SCOPED_TRACE(testing::Message() << c.what << ", jump " << jumpAt << " before it, frames of " << frame << " s");
        Start(true);
        e->RunFrames(static_cast<int>(1.0 / frame), frame);
        RowPlan row;
        row.z = RunnerZ() + 12.0f;
        row.lanes[1] = c.kind;
        // A pillar row's pillar sets off from the runner's lane to the side lane.
        if (c.kind == Cell::Pillar) row.lanes[0] = Cell::Pillar;
        course->Lay(row);
        bool jumped = jumpAt == 0.0f;
        for (int i = 0; i < static_cast<int>(8.0 / frame) && !Runner().isGameover; ++i) {
          if (!jumped && RunnerZ() > row.z - jumpAt) {
            Swipe(Vec2(0, 1));
            jumped = true;
          }
          e->RunFrames(1, frame);
        }
        if (!Runner().isGameover) continue;
        ++ended;
        e->RunFrames(static_cast<int>(1.0 / frame), frame);  // the panel is up, the world stopped
        game::DataManagement::instance->ankhKey = 1;
        game::GameplayController::instance->ContinueButton();
        for (int i = 0; i < static_cast<int>(1.0 / frame) && !Runner().isGameover; ++i) e->RunFrames(1, frame);
        EXPECT_FALSE(Runner().isGameover) << "ended again within a second of the continue";
      }
  EXPECT_GT(ended, 50);
}

TEST_F(ObstacleCourseTest, GoldOverABarrierArcsAndGoldUnderABeamLiesLow) {
  Start(true);
  Frames(3 * kFramesPerSecond);  // the first groups are out
  std::vector<game::GoldGroup*> groups;
  for (game::GoldGroup* g : e->FindComponents<game::GoldGroup>())
    if (g->transform().position().z > RunnerZ() + 5.0f) groups.push_back(g);
  ASSERT_GE(groups.size(), 2u);
  struct Shape {
    Cell kind;
    game::GoldGroup* group;
  };
  for (const Shape& s : {Shape{Cell::Barrier, groups[0]}, Shape{Cell::Beam, groups[1]}}) {
    const Vec3 at = s.group->transform().position();
    RowPlan row;
    row.z = at.z + 2.0f;  // under the group's middle
    row.lanes[static_cast<std::size_t>(std::lround(at.x / 2.5f) + 1)] = s.kind;
    course->Lay(row);
    Frames(1);
    for (const engine::Ref<engine::GameObject>& coin : s.group->golds) {
      const Vec3 p = coin->transform().position();
      const float dz = std::fabs(p.z - row.z);
      if (s.kind == Cell::Barrier && dz < 0.3f) {
        EXPECT_GT(p.y, t::kBarrierHeight + t::kRunnerHeight) << "over the top";
      }
      if (s.kind == Cell::Barrier && dz < 2.5f) {
        EXPECT_GT(p.y, t::kBarrierHeight + 0.5f);
      }
      if (s.kind == Cell::Beam && dz < 1.5f) {
        EXPECT_LT(p.y + t::kCoinRadius, t::kBeamBottom);       // clear of the beam
        EXPECT_LT(p.y - t::kCoinRadius, t::kRunnerRolledTop);  // in the rolled body's reach
      }
    }
  }
}

// A jump carries the body far over a gold group's volume, which lies across the way past the
// group's coins: the group must still be retired, or it would stay out of the pool for good.
TEST_F(ObstacleCourseTest, GoldGroupsJumpedOverAreRetiredAllTheSame) {
  Start(true);
  int jumpedOver = 0;
  for (int i = 0; i < 30 * kFramesPerSecond; ++i) {
    // Each jump aimed to be at its top over the next group's volume.
    float next = 1e9f;
    for (game::GoldGroup* g : e->FindComponents<game::GoldGroup>()) {
      const float slab = g->gameObject().GetComponent<physics::BoxCollider>()->WorldShape().Bounds().min.z;
      if (slab > RunnerZ()) next = std::min(next, slab);
    }
    if (Runner().transform().position().y < 0.2f && next - RunnerZ() < t::kRunnerMaxSpeed * 0.75f) {
      Swipe(Vec2(0, 1));
      ++jumpedOver;
    } else {
      Frames(1);
    }
    for (game::GoldGroup* g : e->FindComponents<game::GoldGroup>())
      ASSERT_GT(g->transform().position().z, RunnerZ() - 15.0f) << "a group left behind";
  }
  EXPECT_GT(jumpedOver, 10);
}

}  // namespace
}  // namespace contenttest
