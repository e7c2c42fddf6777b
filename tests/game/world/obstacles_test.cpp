// obstacles_test.cpp: the track's obstacles. The manager's pillars, one standing copy per
// position from the list as each shuffle leaves it, and what a short or empty list still
// places; the pillar's shuttle between end points it reads every frame, its two speeds and
// exact arrivals, its log lines while paused, and its standing still without both ends (the
// two movers no level places are in alternatives/drifting_obstacles_test.cpp).
// Depends on: game/world/{obstacles_manager,pillars}.h,
// game/common/{shuffle,vector_math}.h, engine, test_engine.h, GoogleTest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "game/common/shuffle.h"
#include "game/common/test_engine.h"
#include "game/common/vector_math.h"
#include "game/world/obstacles_manager.h"
#include "game/world/pillars.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::TemplatePtr;
using engine::Vec3;

// Test names from the cases' own names.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// Builds "Gameplay" from `build` and opens it, as the game does.
void OpenLevel(test::TestEngine& t, engine::LevelBuilder build) {
  t.e.RegisterLevel("Gameplay", std::move(build));
  t.e.LoadLevelNow("Gameplay");
}

// --- ObstaclesManager ------------------------------------------------------------------------

// A pillar template as the content makes one: an obstacle modelled lying along its own +z,
// with its top 2 units out, standing somewhere the copies must not inherit.
TemplatePtr PillarTemplate(const std::string& name) {
  return engine::MakeTemplate(
      name,
      [](GameObject& root) {
        root.tag = "Obstacle";
        root.AddChild("Top").transform().SetLocalPosition(Vec3(0.0f, 0.0f, 2.0f));
      },
      Vec3(9.0f, 9.0f, 9.0f));
}

std::vector<std::string> Names(const std::vector<TemplatePtr>& list) {
  std::vector<std::string> names;
  for (const TemplatePtr& p : list) names.push_back(p ? p->name : "(none)");
  return names;
}

// The level's manager with its pillar positions along the middle lane, 20 units apart.
ObstaclesManager& BuildManagerLevel(test::TestEngine& t, std::vector<TemplatePtr> pillars, std::size_t positions) {
  OpenLevel(t, [=](engine::Engine& e) {
    auto& manager = e.CreateObject("Obstacles Manager").AddComponent<ObstaclesManager>();
    manager.pillars = pillars;
    for (std::size_t i = 0; i < positions; ++i) {
      GameObject& place = e.CreateObject("Pillar Position " + std::to_string(i));
      place.transform().SetPosition(Vec3(0.0f, 0.5f, 20.0f * static_cast<float>(i + 1)));
      manager.pillarsPositions.emplace_back(place);
    }
  });
  return *t.e.FindComponent<ObstaclesManager>();
}

TEST(WorldObstaclesManager, PlacesOneStandingCopyPerPositionFromTheShuffledList) {
  test::TestEngine t;
  const std::vector<TemplatePtr> templates = {PillarTemplate("Lotus Pillar"), PillarTemplate("Papyrus Pillar"),
                                              PillarTemplate("Djed Pillar")};
  ObstaclesManager& manager = BuildManagerLevel(t, templates, 3);
  EXPECT_TRUE(t.e.FindAllByTag("Obstacle").empty());  // placed at start-up, not on creation

  t.e.Frame(test::kFrame);

  // The same seed by hand: the first copy from the first template as configured, each later
  // one from whatever the previous shuffle put at its index.
  engine::Random replay(7);
  std::vector<std::string> order = Names(templates);
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < 3; ++i) {
    expected.push_back(order[i]);
    Shuffle(order, replay);
  }
  ASSERT_EQ(expected[0], "Lotus Pillar");

  const engine::Quat standing = engine::EulerDegrees({-89.98f, 0.0f, 0.0f});
  const std::vector<GameObject*> copies = t.e.FindAllByTag("Obstacle");
  ASSERT_EQ(copies.size(), 3u);
  std::vector<std::string> made;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const GameObject& copy = *copies[i];
    made.push_back(copy.name);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.transform().position(), manager.pillarsPositions[i]->transform().position());
    const engine::Quat r = copy.transform().rotation();
    EXPECT_NEAR(std::fabs(glm::dot(r, standing)), 1.0f, 1e-6f) << copy.name;
    // Stood up: the model's length along its own z now rises along the world's y.
    const Vec3 top = copy.children().at(0)->transform().position() - copy.transform().position();
    EXPECT_NEAR(top.y, 2.0f, 1e-5f);
    EXPECT_NEAR(top.z, 2.0f * std::cos(glm::radians(89.98f)), 1e-5f);
    EXPECT_NEAR(top.x, 0.0f, 1e-6f);
  }
  EXPECT_EQ(made, expected);
  EXPECT_EQ(Names(manager.pillars), order);  // shuffled in place, once per copy
  EXPECT_EQ(t.e.random().draws(), 9u);

  t.e.RunFrames(30, test::kFrame);  // nothing more is placed after start-up
  EXPECT_EQ(t.e.FindAllByTag("Obstacle").size(), 3u);
}

// A level configured against the rules degrades to the pillars it can place.
struct ShortListCase {
  const char* name;
  int templates;            // made as real templates
  bool emptySlot;           // the list's first slot is left empty
  std::size_t positions;    // position objects
  bool firstPositionUnset;  // the first position slot holds no object
  std::size_t copies;
  std::uint64_t draws;
};

std::ostream& operator<<(std::ostream& os, const ShortListCase& c) { return os << c.name; }

class WorldObstaclesManagerShortLists : public testing::TestWithParam<ShortListCase> {};

TEST_P(WorldObstaclesManagerShortLists, PlaceWhatTheyCanAndNothingElse) {
  const ShortListCase& c = GetParam();
  test::TestEngine t;
  std::vector<TemplatePtr> templates;
  if (c.emptySlot) templates.push_back(nullptr);
  for (int i = 0; i < c.templates; ++i) templates.push_back(PillarTemplate("Pillar"));
  ObstaclesManager& manager = BuildManagerLevel(t, templates, c.positions);
  if (c.firstPositionUnset) manager.pillarsPositions.at(0).reset();
  t.e.Frame(test::kFrame);

  const std::vector<GameObject*> copies = t.e.FindAllByTag("Obstacle");
  EXPECT_EQ(copies.size(), c.copies);
  EXPECT_EQ(t.e.random().draws(), c.draws);
  for (const GameObject* copy : copies) EXPECT_GT(copy->transform().position().z, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldObstaclesManagerShortLists,
                         testing::Values(ShortListCase{"FewerPositionsThanTemplates", 3, false, 2, false, 2, 6},
                                         ShortListCase{"MorePositionsThanTemplates", 2, false, 3, false, 2, 4},
                                         ShortListCase{"NoPositions", 3, false, 0, false, 0, 0},
                                         ShortListCase{"NoTemplates", 0, false, 3, false, 0, 0},
                                         ShortListCase{"AnEmptyTemplateSlot", 0, true, 1, false, 0, 1},
                                         ShortListCase{"AnUnsetPositionSlot", 2, false, 2, true, 1, 4}),
                         CaseName<ShortListCase>);

// --- Pillars ---------------------------------------------------------------------------------

// A pillar and its two end points, each an object of its own, as the level lays them out.
struct PillarLevel {
  Ref<GameObject> pillar, pointA, pointB;
  Vec3 position() const { return pillar->transform().position(); }
};

PillarLevel BuildPillarLevel(test::TestEngine& t, Vec3 start, Vec3 a, Vec3 b, bool withA = true, bool withB = true) {
  OpenLevel(t, [=](engine::Engine& e) {
    GameObject& pointA = e.CreateObject("Point A");
    pointA.transform().SetPosition(a);
    GameObject& pointB = e.CreateObject("Point B");
    pointB.transform().SetPosition(b);
    GameObject& pillar = e.CreateObject("Pillar");
    pillar.tag = "Obstacle";
    pillar.transform().SetPosition(start);
    auto& pillars = pillar.AddComponent<Pillars>();
    if (withA) pillars.pointA = pointA;
    if (withB) pillars.pointB = pointB;
  });
  return {t.e.FindByName("Pillar"), t.e.FindByName("Point A"), t.e.FindByName("Point B")};
}

constexpr Vec3 kA{-2.5f, 0.5f, 30.0f};
constexpr Vec3 kB{2.5f, 0.5f, 30.0f};

struct StartCase {
  const char* name;
  Vec3 start;
  std::size_t pointALines;  // after the first frame
};

std::ostream& operator<<(std::ostream& os, const StartCase& c) { return os << c.name; }

class WorldPillarsStart : public testing::TestWithParam<StartCase> {};

TEST_P(WorldPillarsStart, SetsOffTowardsPointB) {
  const StartCase& c = GetParam();
  test::TestEngine t;
  PillarLevel level = BuildPillarLevel(t, c.start, kA, kB);
  t.e.Frame(test::kFrame);
  EXPECT_EQ(t.e.log().Count("Point A"), c.pointALines);
  EXPECT_EQ(t.e.log().Count("Point B"), 0u);
  EXPECT_EQ(level.position(), MoveTowards(c.start, kB, 0.7f * static_cast<float>(test::kFrame)));
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldPillarsStart,
                         testing::Values(StartCase{"OnPointA", kA, 1},
                                         StartCase{"BetweenThePoints", Vec3(0.0f, 0.5f, 30.0f), 0}),
                         CaseName<StartCase>);

// Frames of `kFrame` that a trip of `distance` at `speed` takes, the arriving frame included.
int TripFrames(float distance, float speed) {
  return static_cast<int>(std::ceil(distance / (speed * static_cast<float>(test::kFrame))));
}

// Runs frames until the pillar stands exactly on `target`, at most `limit` of them.
int FramesUntilOn(test::TestEngine& t, const PillarLevel& level, Vec3 target, int limit) {
  for (int frames = 1; frames <= limit; ++frames) {
    t.e.Frame(test::kFrame);
    if (level.position() == target) return frames;
  }
  return -1;
}

TEST(WorldPillars, ShuttlesOutAtSevenTenthsAndBackAtSixTenthsLandingExactly) {
  test::TestEngine t;
  // 120.5 steps out at 0.7, so the trip's frame count is far from a rounding edge.
  const float distance = 120.5f * 0.7f * static_cast<float>(test::kFrame);
  const Vec3 a(0.0f, 0.5f, 10.0f);
  const Vec3 b = a + Vec3(0.0f, 0.0f, distance);
  PillarLevel level = BuildPillarLevel(t, a, a, b);

  const int out = TripFrames(distance, 0.7f);
  ASSERT_EQ(out, 121);  // distance / 0.7 seconds, rounded up to whole frames
  EXPECT_EQ(FramesUntilOn(t, level, b, 400), out);
  EXPECT_EQ(t.e.log().Count("Point A"), 1u);
  EXPECT_EQ(t.e.log().Count("Point B"), 0u);  // arrival is seen on the next frame

  const int back = TripFrames(distance, 0.6f);
  ASSERT_EQ(back, 141);
  EXPECT_EQ(FramesUntilOn(t, level, a, 400), back);
  EXPECT_EQ(t.e.log().Count("Point B"), 1u);

  t.e.Frame(test::kFrame);  // on pointA again with the flag set: out towards pointB regardless
  EXPECT_EQ(t.e.log().Count("Point A"), 2u);
  EXPECT_GT(level.position().z, a.z);
}

struct PausedCase {
  const char* name;
  Vec3 start;
  const char* line;
};

std::ostream& operator<<(std::ostream& os, const PausedCase& c) { return os << c.name; }

class WorldPillarsPaused : public testing::TestWithParam<PausedCase> {};

TEST_P(WorldPillarsPaused, LogsThePointItStandsOnEveryFrame) {
  const PausedCase& c = GetParam();
  test::TestEngine t;
  PillarLevel level = BuildPillarLevel(t, c.start, kA, kB);
  t.e.SetTimeScale(0.0f);
  t.e.RunFrames(5, test::kFrame);
  EXPECT_EQ(t.e.log().Count(c.line), 5u);
  EXPECT_EQ(t.e.log().total(), 5u);
  EXPECT_EQ(level.position(), c.start);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldPillarsPaused,
                         testing::Values(PausedCase{"OnPointA", kA, "Point A"}, PausedCase{"OnPointB", kB, "Point B"}),
                         CaseName<PausedCase>);

TEST(WorldPillars, FollowsAnEndPointThatMoves) {
  test::TestEngine t;
  PillarLevel level = BuildPillarLevel(t, kA, kA, kB);
  t.e.RunFrames(30, test::kFrame);
  const Vec3 moved(0.0f, 0.5f, 31.0f);
  level.pointB->transform().SetPosition(moved);
  const Vec3 before = level.position();
  t.e.Frame(test::kFrame);
  EXPECT_EQ(level.position(), MoveTowards(before, moved, 0.7f * static_cast<float>(test::kFrame)));
  EXPECT_NE(FramesUntilOn(t, level, moved, 600), -1);
  t.e.Frame(test::kFrame);
  EXPECT_EQ(t.e.log().Count("Point B"), 1u);
}

struct MissingEndCase {
  const char* name;
  bool withA, withB;
};

std::ostream& operator<<(std::ostream& os, const MissingEndCase& c) { return os << c.name; }

class WorldPillarsMissingEnd : public testing::TestWithParam<MissingEndCase> {};

TEST_P(WorldPillarsMissingEnd, StandsStillWithoutALine) {
  const MissingEndCase& c = GetParam();
  test::TestEngine t;
  // Standing on pointA: with it set, a half-configured pillar would log and set off.
  PillarLevel level = BuildPillarLevel(t, kA, kA, kB, c.withA, c.withB);
  t.e.RunFrames(60, test::kFrame);
  EXPECT_EQ(level.position(), kA);
  EXPECT_EQ(t.e.log().total(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldPillarsMissingEnd,
                         testing::Values(MissingEndCase{"NoPointA", false, true},
                                         MissingEndCase{"NoPointB", true, false},
                                         MissingEndCase{"Neither", false, false}),
                         CaseName<MissingEndCase>);

}  // namespace
}  // namespace game
