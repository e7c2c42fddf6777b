// environment_manager_test.cpp: the start-up layout, the recycle line and the recycle trigger:
// copies 186.3 apart from the reshuffled template list, the line 200 apart behind them, the
// leave routine that recycles 1.5 s after the runner (and only the runner) leaves and not at
// all when its piece is hidden meanwhile, the reset at z = 1000, and levels whose pieces have
// no manager to hand them to.
// Depends on: game/world/environment.h, game/world/environment_manager.h, game/common/shuffle.h,
// physics (box collider, character body), engine/engine.h, test_engine.h, GoogleTest.
#include "game/world/environment_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "game/common/shuffle.h"
#include "game/common/test_engine.h"
#include "game/world/environment.h"
#include "physics/character_body.h"
#include "physics/colliders.h"

namespace game {
namespace {

using engine::GameObject;
using engine::TemplatePtr;
using engine::Vec3;

constexpr float kX = 168.0f;
constexpr float kY = -67.8f;

// Exact comparison: every placement here is copied from a constant or a counter.
::testing::AssertionResult At(const GameObject* o, Vec3 expected) {
  if (!o) return ::testing::AssertionFailure() << "no object";
  const Vec3 at = o->transform().position();
  if (at == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << o->name << " at (" << at.x << ", " << at.y << ", " << at.z << "), expected ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A track piece as the content builds one: the piece itself, and a child with the recycle
// trigger whose volume spans `length` units of track from the piece's origin.
void BuildPiece(GameObject& root, float length) {
  root.tag = "Track";
  GameObject& volume = root.AddChild("Exit Volume");
  auto& box = volume.AddComponent<physics::BoxCollider>();
  box.isTrigger = true;
  box.center = Vec3(0.0f, 5.0f, length * 0.5f);
  box.size = Vec3(20.0f, 10.0f, length);
  volume.AddComponent<Environment>();
}

TemplatePtr PieceTemplate(const char* name, float length = 180.0f) {
  return engine::MakeTemplate(
      name, [length](GameObject& root) { BuildPiece(root, length); }, Vec3(0.0f, 0.0f, -1000.0f));
}

// Remembers the game time at which its object last left a trigger volume.
class LeaveClock : public engine::Component {
 public:
  std::optional<double> left;
  void OnTriggerExit(engine::Collider&) override { left = engine().Time(); }
};

// The runner as far as the track sees it: a character body tagged "Player" on the track line.
physics::CharacterBody& AddRunner(engine::Engine& e, float z, const std::string& tag = "Player") {
  GameObject& o = e.CreateObject("Runner");
  o.tag = tag;
  o.transform().SetPosition(Vec3(kX, kY, z));
  auto& body = o.AddComponent<physics::CharacterBody>();
  body.center = Vec3(0.0f, 1.0f, 0.0f);
  o.AddComponent<LeaveClock>();
  return body;
}

// --- layout ---------------------------------------------------------------------------------

struct LayoutCase {
  const char* name;
  std::vector<int> slots;  // indices into the three templates, -1 for an empty slot
  std::int32_t zPostion;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class EnvironmentManagerLayout : public ::testing::TestWithParam<LayoutCase> {};

// Slot i gets the template that the shuffles so far have put at i; the expected list is
// followed with a generator seeded as the fixture's engine.
TEST_P(EnvironmentManagerLayout, LaysOutEachSlotFromTheReshuffledList) {
  const LayoutCase& c = GetParam();
  const TemplatePtr templates[] = {PieceTemplate("Temple Track"), PieceTemplate("Market Track"),
                                   PieceTemplate("Oasis Track")};
  std::vector<TemplatePtr> configured;
  for (int s : c.slots) configured.push_back(s < 0 ? nullptr : templates[s]);

  test::TestEngine t;
  t.e.RegisterLevel("Gameplay", [&](engine::Engine& e) {
    auto& manager = e.CreateObject("Environment Manager").AddComponent<EnvironmentManager>();
    manager.environment = configured;
    manager.zPostion = c.zPostion;
  });
  t.e.LoadLevelNow("Gameplay");
  t.e.Frame(test::kFrame);

  std::vector<TemplatePtr> list = configured;
  std::vector<std::string> expectedNames;
  std::vector<float> expectedZ;
  engine::Random twin(7);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i]) {
      expectedNames.push_back(list[i]->name);
      expectedZ.push_back(186.3f * static_cast<float>(i));
    }
    Shuffle(list, twin);
  }

  const std::vector<GameObject*> pieces = t.e.FindAllByTag("Track");
  ASSERT_EQ(pieces.size(), expectedNames.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pieces[i]->name, expectedNames[i]);
    EXPECT_TRUE(At(pieces[i], Vec3(kX, kY, expectedZ[i])));
    EXPECT_EQ(pieces[i]->transform().rotation(), engine::Identity());
    EXPECT_EQ(pieces[i]->parent(), nullptr);
  }
  const EnvironmentManager& manager = *t.e.FindComponent<EnvironmentManager>();
  EXPECT_EQ(manager.zPostion, c.zPostion + 200 * static_cast<std::int32_t>(c.slots.size()));
  EXPECT_EQ(manager.environment, list);
  EXPECT_EQ(t.e.random().draws(), twin.draws());
}

INSTANTIATE_TEST_SUITE_P(, EnvironmentManagerLayout,
                         ::testing::Values(LayoutCase{"ThreeTemplates", {0, 1, 2}, 0},
                                           LayoutCase{"ConfiguredStart", {0, 1, 2}, 50},
                                           LayoutCase{"OneTemplate", {2}, 0}, LayoutCase{"EmptyList", {}, 30},
                                           // An empty slot lays out nothing but keeps its place in the line.
                                           LayoutCase{"EmptySlot", {0, -1, 1, 2}, 0}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(EnvironmentManager, ShuffleDrawsOncePerElementAndLeavesOneAlone) {
  test::TestEngine t;
  auto& manager = t.e.CreateObject("Environment Manager").AddComponent<EnvironmentManager>();
  const TemplatePtr a = PieceTemplate("A"), b = PieceTemplate("B"), c = PieceTemplate("C");
  for (const std::vector<TemplatePtr>& original :
       {std::vector<TemplatePtr>{}, std::vector<TemplatePtr>{a}, std::vector<TemplatePtr>{a, b, c}}) {
    SCOPED_TRACE(original.size());
    engine::Random twin(3);
    t.e.random().Seed(3);
    std::vector<TemplatePtr> list = original;
    std::vector<TemplatePtr> expected = original;
    manager.ShuffleEnvironment(list);
    Shuffle(expected, twin);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(t.e.random().draws(), original.size());
    if (original.size() == 1) {
      EXPECT_EQ(list, original);
    }
  }
}

// --- the recycle line, end to end -------------------------------------------------------------

// Three laid-out pieces and the runner running through them at 60 units a second: each piece
// it leaves goes to the front of the line 1.5 s later, 200 apart, behind a layout 186.3 apart.
TEST(EnvironmentManager, PassedPiecesLeapfrogToTheRecycleLine) {
  test::TestEngine t;
  t.e.RegisterLevel("Gameplay", [](engine::Engine& e) {
    auto& manager = e.CreateObject("Environment Manager").AddComponent<EnvironmentManager>();
    // One template three times: the layout's shuffles cannot change which piece stands where.
    const TemplatePtr piece = PieceTemplate("Temple Track");
    manager.environment = {piece, piece, piece};
    AddRunner(e, 10.0f);
  });
  t.e.LoadLevelNow("Gameplay");
  t.e.Frame(test::kFrame);
  const std::vector<GameObject*> pieces = t.e.FindAllByTag("Track");
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[1]->transform().position().z, 186.3f);
  EXPECT_EQ(pieces[2]->transform().position().z, 186.3f * 2.0f);

  auto& body = *t.e.FindByTag("Player")->GetComponent<physics::CharacterBody>();
  std::vector<float> recycledAt;  // where each piece went, in the order they went
  std::vector<float> last = {0.0f, 186.3f, 186.3f * 2.0f};
  for (int frame = 0; frame < 60 * 10 && recycledAt.size() < 2; ++frame) {
    body.Move(Vec3(0.0f, 0.0f, 1.0f));
    t.e.Frame(test::kFrame);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const float z = pieces[i]->transform().position().z;
      if (z != last[i]) recycledAt.push_back(z);
      last[i] = z;
    }
  }
  EXPECT_EQ(recycledAt, (std::vector<float>{600.0f, 800.0f}));
  EXPECT_TRUE(At(pieces[0], Vec3(kX, kY, 600.0f)));
  EXPECT_TRUE(At(pieces[1], Vec3(kX, kY, 800.0f)));
  EXPECT_EQ(t.e.log().Count("Recycling is On"), 2u);
  EXPECT_EQ(t.e.FindComponent<EnvironmentManager>()->zPostion, 1000);
}

// --- the leave routine --------------------------------------------------------------------------

// One piece on the track line with its trigger volume, a manager whose line starts at 400, and
// a body standing inside the volume.
struct OnePieceLevel {
  test::TestEngine t;
  GameObject* piece = nullptr;
  GameObject* volume = nullptr;
  physics::CharacterBody* body = nullptr;

  explicit OnePieceLevel(const std::string& bodyTag = "Player", bool withManager = true) {
    t.e.RegisterLevel("Gameplay", [&, bodyTag, withManager](engine::Engine& e) {
      if (withManager) e.CreateObject("Environment Manager").AddComponent<EnvironmentManager>().zPostion = 400;
      piece = &e.CreateObject("Track Piece");
      piece->transform().SetPosition(Vec3(kX, kY, -10.0f));
      BuildPiece(*piece, 20.0f);
      volume = piece->children()[0];
      body = &AddRunner(e, 0.0f, bodyTag);
    });
    t.e.LoadLevelNow("Gameplay");
  }

  engine::Engine& e() { return t.e; }
  const LeaveClock& clock() const { return *body->gameObject().GetComponent<LeaveClock>(); }
  // Stands inside for `seconds`, then steps out of the volume and runs frames until the
  // physics has noticed.
  void StandThenLeave(double seconds) {
    for (double until = t.e.Time() + seconds; t.e.Time() + 1e-9 < until;) t.e.Frame(test::kFrame);
    body->Move(Vec3(0.0f, 0.0f, 30.0f));
    while (!clock().left && t.e.Time() < 60.0) t.e.Frame(test::kFrame);
    ASSERT_TRUE(clock().left.has_value());
  }
  bool Recycled() const { return piece->transform().position().z != -10.0f; }
};

struct TagCase {
  const char* name;
  const char* tag;
  bool recycles;
};
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class EnvironmentLeaveTags : public ::testing::TestWithParam<TagCase> {};

// Standing inside for two seconds recycles nothing; leaving does, 90 frames (1.5 s) later and
// not one frame sooner, for the runner only: the tag is compared exactly.
TEST_P(EnvironmentLeaveTags, RecyclesOneAndAHalfSecondsAfterTheRunnerLeaves) {
  OnePieceLevel level(GetParam().tag);
  level.StandThenLeave(2.0);
  ASSERT_FALSE(level.Recycled());
  EXPECT_NEAR(*level.clock().left, 2.0, 0.05);
  level.e().RunFrames(89, test::kFrame);
  EXPECT_FALSE(level.Recycled());
  EXPECT_EQ(level.e().log().Count("Recycling is On"), 0u);

  level.e().Frame(test::kFrame);
  if (GetParam().recycles) {
    EXPECT_TRUE(At(level.piece, Vec3(kX, kY, 400.0f)));
    EXPECT_EQ(level.e().log().Count("Recycling is On"), 1u);
    EXPECT_EQ(level.e().FindComponent<EnvironmentManager>()->zPostion, 600);
  }
  level.e().RunFrames(120, test::kFrame);
  EXPECT_EQ(level.Recycled(), GetParam().recycles);
  EXPECT_EQ(level.e().log().Count("Recycling is On"), GetParam().recycles ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(, EnvironmentLeaveTags,
                         ::testing::Values(TagCase{"Runner", "Player", true}, TagCase{"Untagged", "Untagged", false},
                                           TagCase{"OtherCase", "player", false},
                                           TagCase{"TrailingSpace", "Player ", false},
                                           TagCase{"Mummy", "Enemy", false}),
                         [](const ::testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

// The wait belongs to the piece's volume: hidden during it, even briefly, the piece is not
// recycled and nothing is logged, whether the piece or only its volume was hidden.
TEST(EnvironmentRecycling, HidingDuringTheWaitCancelsTheRecycle) {
  for (bool hideWholePiece : {true, false}) {
    SCOPED_TRACE(hideWholePiece ? "piece hidden" : "volume hidden");
    OnePieceLevel level;
    level.StandThenLeave(0.1);
    GameObject& hidden = hideWholePiece ? *level.piece : *level.volume;
    level.e().RunFrames(30, test::kFrame);
    hidden.SetActive(false);
    level.e().RunFrames(6, test::kFrame);
    hidden.SetActive(true);  // shown again well before the 1.5 s are up
    level.e().RunFrames(180, test::kFrame);
    EXPECT_FALSE(level.Recycled());
    EXPECT_EQ(level.e().log().Count("Recycling is On"), 0u);
    EXPECT_EQ(level.e().FindComponent<EnvironmentManager>()->zPostion, 400);
  }
}

// A level without a manager leaves the piece where it is; once a manager is there, the piece
// finds it the next time it is shown.
TEST(EnvironmentRecycling, FindsTheManagerWhenShownAndDoesNothingWithout) {
  OnePieceLevel level("Player", /*withManager=*/false);
  level.StandThenLeave(0.1);
  level.e().RunFrames(120, test::kFrame);
  EXPECT_FALSE(level.Recycled());
  EXPECT_EQ(level.e().log().Count("Recycling is On"), 0u);

  level.e().CreateObject("Late Manager").AddComponent<EnvironmentManager>().zPostion = 800;
  level.piece->SetActive(false);
  level.piece->SetActive(true);
  level.body->Move(Vec3(0.0f, 0.0f, -30.0f));  // back into the volume, and out again
  level.e().RunFrames(3, test::kFrame);
  level.StandThenLeave(0.1);
  level.e().RunFrames(91, test::kFrame);
  EXPECT_TRUE(At(level.piece, Vec3(kX, kY, 800.0f)));
  EXPECT_EQ(level.e().log().Count("Recycling is On"), 1u);
}

// --- the reset ----------------------------------------------------------------------------------

struct ResetCase {
  const char* name;
  float z;
  bool onRoot;  // the Environment sits on the piece itself, with no parent to put back
  bool resets;
};
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class EnvironmentReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(EnvironmentReset, PutsAPieceAtOrPastZ1000BackTo200) {
  const ResetCase& c = GetParam();
  test::TestEngine t;
  GameObject* piece = nullptr;
  t.e.RegisterLevel("Gameplay", [&](engine::Engine& e) {
    piece = &e.CreateObject("Track Piece");
    piece->transform().SetPosition(Vec3(5.0f, 3.0f, c.z));  // off the line, to see x and y set
    if (c.onRoot) piece->AddComponent<Environment>();
    else piece->AddChild("Exit Volume").AddComponent<Environment>();
  });
  t.e.LoadLevelNow("Gameplay");
  t.e.Frame(test::kFrame);
  EXPECT_TRUE(At(piece, c.resets ? Vec3(kX, kY, 200.0f) : Vec3(5.0f, 3.0f, c.z)));
  t.e.RunFrames(10, test::kFrame);  // once back at 200 it stays
  EXPECT_EQ(t.e.log().Count("Environment RESET!"), c.resets ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(, EnvironmentReset,
                         ::testing::Values(ResetCase{"JustBelow", 999.9f, false, false},
                                           ResetCase{"Exactly1000", 1000.0f, false, true},
                                           ResetCase{"WellPast", 1600.0f, false, true},
                                           ResetCase{"NoParent", 1000.0f, true, false}),
                         [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
