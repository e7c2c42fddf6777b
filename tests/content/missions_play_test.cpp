// Missions and the scarab in the real "Gameplay" level: the coins a run picks up move the coin
// missions by exactly their number, a done mission's reward goes into the store but not into
// the run's gold, the summary says what the run did; and the magnet pulls a line of coins from
// another lane, each collected by contact for one gold.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/gameplay_level.h"
#include "content/obstacle_course.h"
#include "content/scarab_magnet.h"
#include "content/tuning.h"
#include "game/data/data_management.h"
#include "game/data/missions.h"
#include "game/flow/gameplay_controller.h"
#include "game/flow/run_summary.h"
#include "game/runner/swipes.h"
#include "game/world/gold_group.h"
#include "game/world/gold_object_pooler.h"
#include "level_fixture.h"

namespace contenttest {
namespace {

using game::MissionKind;

struct MissionsPlayTest : LevelTest {
  void SetUp() override {
    LevelTest::SetUp();
    Open(content::kGameplayLevel);
  }
  engine::GameObject& Runner() { return *e->FindByTag("Player"); }
  int ActiveCoins(engine::GameObject& group) {
    int n = 0;
    for (const auto& coin : group.GetComponent<game::GoldGroup>()->golds)
      if (coin && coin->activeSelf() && coin->tag == "Gold") ++n;
    return n;
  }
};

TEST_F(MissionsPlayTest, CoinsMoveTheCoinMissionsAndRewardsGoToTheStoreOnly) {
  game::Missions& missions = *game::Missions::instance;
  game::DataManagement& store = *game::DataManagement::instance;
  const std::int32_t startGold = store.coinScore;
  // Twenty seconds of running straight on: the middle lane's coins, until the first obstacle.
  for (int i = 0; i < 20 * kFramesPerSecond && !game::Swipes::instance->isGameover; ++i) Frames(1);
  const std::int64_t picked = store.coinScore - startGold - missions.paid();
  ASSERT_GT(picked, 0);
  for (const game::Mission& m : missions.list().missions())
    if (m.kind == MissionKind::Coins || m.kind == MissionKind::CoinsInRun || m.kind == MissionKind::CoinsInSession) {
      EXPECT_EQ(m.progress, picked) << m.Text();
    }
  // Carried on with keys until a mission is done, then to the run's end: its summary's gold is
  // the coins alone, whatever the missions paid.
  store.ankhKey = 1000;
  for (int i = 0; i < 240 * kFramesPerSecond && (missions.paid() == 0 || !game::Swipes::instance->isGameover); ++i) {
    Frames(1);
    if (game::Swipes::instance->isGameover && missions.paid() == 0) {
      Frames(30);
      game::GameplayController::instance->ContinueButton();
    }
  }
  ASSERT_TRUE(game::Swipes::instance->isGameover);
  Frames(30);
  const auto* summary = e->FindComponent<game::RunSummary>();
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->gold(), store.coinScore - startGold - missions.paid());
  EXPECT_GT(missions.paid(), 0) << "a first run does one of the first three missions";
  EXPECT_EQ(Named("Run Missions Text")->GetComponent<engine::Text>()->text, missions.SummaryLine());
  EXPECT_NE(missions.SummaryLine().find("DONE +"), std::string::npos) << missions.SummaryLine();
}

TEST_F(MissionsPlayTest, TheMagnetPullsALineOfCoinsFromAnotherLaneEachForOneGold) {
  Frames(30);
  content::ScarabMagnet& magnet = *content::ScarabMagnet::instance;
  magnet.laysAhead = false;
  game::GoldObjectPooler& pool = *game::GoldObjectPooler::SharedInstance;
  // A free line of coins in the far lane, a little ahead.
  engine::GameObject* line = nullptr;
  for (const auto& g : pool.pooledObjects)
    if (g && !g->activeSelf() && g->name.find("Line") != std::string::npos) line = g.get();
  ASSERT_TRUE(line);
  const engine::Vec3 runner = Runner().transform().position();
  line->transform().SetPosition(engine::Vec3(content::tuning::kLaneX[2], 0.0f, runner.z + 4.0f));
  line->SetActive(true);
  const int coins = ActiveCoins(*line);
  ASSERT_GT(coins, 3);
  std::vector<engine::Vec3> homes;
  for (const auto& coin : line->GetComponent<game::GoldGroup>()->golds)
    homes.push_back(coin->transform().localPosition());

  // Without the magnet the line stays where it is.
  Frames(5);
  EXPECT_EQ(ActiveCoins(*line), coins);

  // The runner touches the scarab laid in its lane.
  const std::int32_t gold = game::DataManagement::instance->coinScore;
  magnet.Lay(Runner().transform().position() + engine::Vec3(0.0f, content::tuning::kCoinHeight, 1.5f));
  for (int i = 0; i < kFramesPerSecond && !magnet.active(); ++i) Frames(1);
  ASSERT_TRUE(magnet.active());
  EXPECT_EQ(magnet.taken(), 1);
  EXPECT_FALSE(magnet.scarab->activeSelf());
  game::Missions& missions = *game::Missions::instance;
  const std::int64_t paid = missions.paid();  // a scarab mission may be done by it
  EXPECT_EQ(game::DataManagement::instance->coinScore, gold + paid) << "the scarab is not gold";
  Frames(kFramesPerSecond);
  EXPECT_EQ(ActiveCoins(*line), 0) << "every coin of the far line came in";
  const std::int64_t rise = game::DataManagement::instance->coinScore - gold - missions.paid();
  EXPECT_GE(rise, coins);
  EXPECT_EQ(magnet.pulledIn(), rise) << "one gold for each coin pulled in, nothing more";
  const auto& golds = line->GetComponent<game::GoldGroup>()->golds;
  for (std::size_t i = 0; i < golds.size(); ++i)
    if (golds[i]->tag == "Gold") {
      EXPECT_EQ(golds[i]->transform().localPosition(), homes[i]) << "back in its group";
    }
  // Ten seconds of running later it is off.
  Frames(10 * kFramesPerSecond);
  EXPECT_FALSE(magnet.active());
}

TEST_F(MissionsPlayTest, ScarabsLieBetweenRowsInALaneAndComeAgain) {
  content::ScarabMagnet& magnet = *content::ScarabMagnet::instance;
  game::DataManagement::instance->ankhKey = 100000;
  int laid = 0;
  bool shown = false;
  for (int i = 0; i < 240 * kFramesPerSecond; ++i) {
    Frames(1);
    if (game::Swipes::instance->isGameover) {
      Frames(30);
      game::GameplayController::instance->ContinueButton();
      continue;
    }
    const bool now = magnet.scarab->activeSelf();
    if (now && !shown) {
      ++laid;
      const engine::Vec3 at = magnet.scarab->transform().position();
      bool inALane = false;
      for (float x : content::tuning::kLaneX) inALane = inALane || std::fabs(at.x - x) < 0.01f;
      EXPECT_TRUE(inALane) << at.x;
      EXPECT_GT(at.z, Runner().transform().position().z + 30.0f) << "seen coming";
      for (float row : content::ObstacleCourse::instance->RowZs())
        EXPECT_GE(std::fabs(row - at.z), 2.5f) << "clear of every row";
    }
    shown = now;
  }
  EXPECT_GE(laid, 3) << "four minutes of running bring several";
}

}  // namespace
}  // namespace contenttest
