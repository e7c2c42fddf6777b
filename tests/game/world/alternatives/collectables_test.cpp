// collectables_test.cpp: the pickups a level brings back at its start: every second entry
// from the first, up to the configured count, and never past the list's end.
// Depends on: game/world/alternatives/collectables.h, engine, test_engine.h, GoogleTest.
#include "game/world/alternatives/collectables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/common/test_engine.h"

namespace game {
namespace {

using engine::GameObject;

struct CollectablesCase {
  const char* name;
  std::int32_t numOfObjects;
  std::vector<bool> shownBefore;  // one entry per list entry
  std::vector<bool> shownAfter;
};

void PrintTo(const CollectablesCase& c, std::ostream* os) { *os << c.name; }

class WorldCollectables : public ::testing::TestWithParam<CollectablesCase> {};

TEST_P(WorldCollectables, ShowsEverySecondHiddenEntryAtStartUp) {
  const CollectablesCase& c = GetParam();
  test::TestEngine t;
  t.e.RegisterLevel("Gameplay", [c](engine::Engine& e) {
    auto& collectables = e.CreateObject("Collectables").AddComponent<Collectables>();
    collectables.numOfObjects = c.numOfObjects;
    for (std::size_t i = 0; i < c.shownBefore.size(); ++i) {
      GameObject& pickup = e.CreateObject("Pickup " + std::to_string(i));
      pickup.tag = "Ankh";
      pickup.SetActive(c.shownBefore[i]);
      collectables.collectables.emplace_back(pickup);
    }
  });
  t.e.LoadLevelNow("Gameplay");
  auto& collectables = *t.e.FindComponent<Collectables>();
  for (std::size_t i = 0; i < c.shownBefore.size(); ++i)
    ASSERT_EQ(collectables.collectables[i]->activeSelf(), c.shownBefore[i]);

  t.e.Frame(test::kFrame);
  std::vector<bool> after;
  for (const auto& pickup : collectables.collectables) after.push_back(pickup->activeSelf());
  EXPECT_EQ(after, c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldCollectables,
    ::testing::Values(
        CollectablesCase{
            "FiveOfSixHidden", 5, {false, false, false, false, false, false}, {true, false, true, false, true, false}},
        // Odd entries stay as they are, shown or hidden; shown even ones are left alone.
        CollectablesCase{"OddEntriesAsTheyAre", 5, {true, true, false, false, false}, {true, true, true, false, true}},
        CollectablesCase{
            "CountPastTheEndStopsThere", 9, {false, false, false, false, false}, {true, false, true, false, true}},
        CollectablesCase{"NoneAsked", 0, {false, false}, {false, false}},
        CollectablesCase{"NegativeCount", -3, {false, false}, {false, false}}),
    [](const ::testing::TestParamInfo<CollectablesCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
