// menu_display_test.cpp: the menu's character display. The row of children stepped with
// wrap-around (three, one and no children); the display's clean-up, which hides only what is
// on show, and its handle, set at start-up and empty once the display is gone; the spin about
// the object's own axis, once per physics step, so it stops with the time scale at 0.
// Depends on: game/shop/{players_lists,player_position_in_menu,spin_players}.h, engine,
// game/common/test_engine.h, GoogleTest.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/common/test_engine.h"
#include "game/shop/player_position_in_menu.h"
#include "game/shop/players_lists.h"
#include "game/shop/spin_players.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// --- PlayersLists ----------------------------------------------------------------------------

enum class Press { Left, Right };

struct BrowseCase {
  const char* name;
  int children;
  std::vector<Press> presses;
  std::vector<int> shownAfter;  // the child shown after each press; -1 for none
};
void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.name; }

// The children's own flags: the row stands shown, so a child's flag is whether it is on show.
std::vector<bool> ShownChildren(const GameObject& row) {
  std::vector<bool> shown;
  for (const GameObject* child : row.children()) shown.push_back(child->activeSelf());
  return shown;
}

std::vector<bool> OnlyShown(int children, int index) {
  std::vector<bool> shown(static_cast<std::size_t>(children), false);
  if (index >= 0) shown[static_cast<std::size_t>(index)] = true;
  return shown;
}

class ShopPlayersLists : public testing::TestWithParam<BrowseCase> {};

TEST_P(ShopPlayersLists, ShowsOneChildAtATimeWithWrapAround) {
  const BrowseCase& c = GetParam();
  test::TestEngine t;
  t.e.RegisterLevel("Menu", [&c](engine::Engine& e) {
    GameObject& row = e.CreateObject("Characters");
    // All shown, as the content leaves them: start-up must hide all but the first.
    for (int i = 0; i < c.children; ++i) row.AddChild("Character " + std::to_string(i));
    row.AddComponent<PlayersLists>();
  });
  t.e.LoadLevelNow("Menu");
  t.e.Frame(test::kFrame);
  PlayersLists& list = *t.e.FindComponent<PlayersLists>();
  const GameObject& row = list.gameObject();

  EXPECT_EQ(list.playersList.size(), static_cast<std::size_t>(c.children));
  EXPECT_EQ(ShownChildren(row), OnlyShown(c.children, c.children > 0 ? 0 : -1)) << "start-up";
  for (std::size_t n = 0; n < c.presses.size(); ++n) {
    const bool left = c.presses[n] == Press::Left;
    EXPECT_NO_THROW(left ? list.Left() : list.Right());
    EXPECT_EQ(ShownChildren(row), OnlyShown(c.children, c.shownAfter[n]))
        << "press " << n << (left ? " (Left)" : " (Right)");
    if (c.shownAfter[n] >= 0) {
      EXPECT_EQ(list.playersIndex, c.shownAfter[n]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShopPlayersLists,
    testing::Values(
        BrowseCase{"ThreeChildren", 3, {Press::Left, Press::Right, Press::Right, Press::Right}, {2, 0, 1, 2}},
        BrowseCase{"OneChild", 1, {Press::Left, Press::Right}, {0, 0}},
        BrowseCase{"NoChildren", 0, {Press::Left, Press::Right, Press::Left}, {-1, -1, -1}}),
    CaseName<BrowseCase>);

// --- PlayerPositionInMenu --------------------------------------------------------------------

struct OrganizeCase {
  const char* name;
  bool displayShown;
  std::vector<bool> before;  // each character's own flag
  std::vector<bool> after;
};
void PrintTo(const OrganizeCase& c, std::ostream* os) { *os << c.name; }

class ShopOrganizePlayers : public testing::TestWithParam<OrganizeCase> {};

TEST_P(ShopOrganizePlayers, HidesWhatIsOnShowAndNothingElse) {
  const OrganizeCase& c = GetParam();
  test::TestEngine t;
  t.e.RegisterLevel("Menu", [&c](engine::Engine& e) {
    GameObject& display = e.CreateObject("Display");
    auto& holder = e.CreateObject("Player Position").AddComponent<PlayerPositionInMenu>();
    for (std::size_t i = 0; i < c.before.size(); ++i) {
      GameObject& character = display.AddChild("Character " + std::to_string(i));
      character.SetActive(c.before[i]);
      holder.players.emplace_back(character);
    }
    display.SetActive(c.displayShown);
  });
  t.e.LoadLevelNow("Menu");
  t.e.Frame(test::kFrame);
  ASSERT_TRUE(PlayerPositionInMenu::instance);

  PlayerPositionInMenu::instance->OrganizePlayers();
  const GameObject& display = *t.e.objects().front();  // the level's first object
  EXPECT_EQ(ShownChildren(display), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, ShopOrganizePlayers,
    testing::Values(OrganizeCase{"TwoShown", true, {true, false, true}, {false, false, false}},
                    OrganizeCase{"NoneShown", true, {false, false, false}, {false, false, false}},
                    // Nothing is on show under a hidden parent; the characters keep their own flags.
                    OrganizeCase{"DisplayHidden", false, {true, false, true}, {true, false, true}}),
    CaseName<OrganizeCase>);

TEST(ShopPlayerPositionInMenu, HandleIsSetAtStartUpAndReadsEmptyOnceGone) {
  test::TestEngine t;
  t.e.RegisterLevel("Menu",
                    [](engine::Engine& e) { e.CreateObject("Player Position").AddComponent<PlayerPositionInMenu>(); });
  t.e.LoadLevelNow("Menu");
  EXPECT_FALSE(PlayerPositionInMenu::instance) << "set on creation";
  t.e.Frame(test::kFrame);
  PlayerPositionInMenu* holder = t.e.FindComponent<PlayerPositionInMenu>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(PlayerPositionInMenu::instance.get(), holder);

  holder->gameObject().Destroy();
  t.e.Frame(test::kFrame);
  EXPECT_FALSE(PlayerPositionInMenu::instance);
}

// --- SpinPlayers -----------------------------------------------------------------------------

struct StepCounter : engine::Component {
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};

bool SameRotation(engine::Quat a, engine::Quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

struct Spinner {
  SpinPlayers* spin;
  StepCounter* counter;
  engine::Transform& transform() const { return spin->transform(); }
};

Spinner BuildSpinner(test::TestEngine& t, engine::Quat start, void (*configure)(SpinPlayers&)) {
  t.e.RegisterLevel("Menu", [start, configure](engine::Engine& e) {
    GameObject& character = e.CreateObject("Character");
    character.transform().SetRotation(start);
    character.AddComponent<StepCounter>();
    configure(character.AddComponent<SpinPlayers>());
  });
  t.e.LoadLevelNow("Menu");
  return {t.e.FindComponent<SpinPlayers>(), t.e.FindComponent<StepCounter>()};
}

TEST(ShopSpinPlayers, DefaultsTurnThreeDegreesAboutItsUpAxisPerPhysicsStep) {
  test::TestEngine t;
  Spinner s = BuildSpinner(t, engine::Identity(), [](SpinPlayers&) {});
  EXPECT_EQ(s.spin->pos, Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(s.spin->speed, 3.0f);

  t.e.RunFrames(30, test::kFrame);
  ASSERT_GT(s.counter->steps, 0);
  const float degrees = 3.0f * static_cast<float>(s.counter->steps);
  EXPECT_TRUE(SameRotation(s.transform().rotation(), engine::AngleAxisDegrees(degrees, engine::kUp)))
      << s.counter->steps << " steps";
}

TEST(ShopSpinPlayers, TurnsAboutTheAxisInItsOwnFrame) {
  // Turned a quarter about y, so its own x axis is the world's -z: a turn about the world's x
  // would move that axis, a turn about its own x keeps it.
  const engine::Quat start = engine::EulerDegrees({0.0f, 90.0f, 0.0f});
  test::TestEngine t;
  Spinner s = BuildSpinner(t, start, [](SpinPlayers& spin) {
    spin.pos = engine::kRight;
    spin.speed = 10.0f;
  });
  const Vec3 ownRight = s.transform().right();

  t.e.RunFrames(12, test::kFrame);
  ASSERT_GT(s.counter->steps, 0);
  const float degrees = 10.0f * static_cast<float>(s.counter->steps);
  EXPECT_TRUE(SameRotation(s.transform().rotation(), start * engine::AngleAxisDegrees(degrees, engine::kRight)));
  EXPECT_LT(glm::length(s.transform().right() - ownRight), 1e-5f);
}

TEST(ShopSpinPlayers, StandsStillWhileTheTimeScaleIsZero) {
  test::TestEngine t;
  Spinner s = BuildSpinner(t, engine::Identity(), [](SpinPlayers&) {});
  t.e.RunFrames(10, test::kFrame);
  ASSERT_GT(s.counter->steps, 0);

  t.e.SetTimeScale(0.0f);
  const engine::Quat paused = s.transform().rotation();
  const int steps = s.counter->steps;
  t.e.RunFrames(60, test::kFrame);
  EXPECT_EQ(s.counter->steps, steps);
  EXPECT_EQ(s.transform().rotation(), paused);

  t.e.SetTimeScale(1.0f);
  t.e.RunFrames(10, test::kFrame);
  EXPECT_FALSE(SameRotation(s.transform().rotation(), paused));
}

}  // namespace
}  // namespace game
