// The game-over summary: the run's score, its gold and keys, the kept best and the new-best
// mark, the continue control's two looks, and a continued run recorded as one.
#include "game/flow/run_summary.h"
#include "flow_fixture.h"
#include "game/data/best_scores.h"

namespace flowtest {
namespace {

using game::BestScores;
using game::GameplayController;
using game::RunSummary;

struct SummaryTest : FlowTest {
  GameplayController* run = nullptr;
  RunSummary* summary = nullptr;
  GameObject* newBest = nullptr;

  void SetUp() override {
    FlowTest::SetUp();
    e->RegisterLevel("Gameplay", [this](engine::Engine& en) {
      Common(en);
      en.CreateObject("Best Scores").AddComponent<BestScores>().clock = [] { return std::int64_t{86400}; };
      run = &RunController(en);
      GameObject& panel = *run->gameOverPanel;
      summary = &run->gameObject().AddComponent<RunSummary>();
      summary->gameOverPanel = panel;
      summary->scoreText = Label(panel, "score");
      summary->goldText = Label(panel, "gold");
      summary->keysText = Label(panel, "keys");
      summary->bestText = Label(panel, "best");
      newBest = &panel.AddChild("new best");
      summary->newBestMark = *newBest;
      summary->continueButton = run->showContinueButton->AddComponent<engine::Button>();
    });
    e->LoadLevelNow("Gameplay");
    Frames(1);
  }
  // Runs on for `seconds`, then ends the run and lets the world stop.
  void EndRunAfter(double seconds) {
    Frames(static_cast<int>(seconds * 60.0));
    run->GameoverSystem();
    Frames(20);
  }
};

TEST_F(SummaryTest, ShowsTheRunsScoreGoldKeysAndBestAndMarksANewBest) {
  Store().ankhKey = 0;
  Frames(1);
  EXPECT_EQ(summary->continueButton->sprite, RunSummary::kNoContinueSprite);
  Store().coinScore += 3;  // pickups
  Frames(1);
  Store().ankhKey += 1;
  EndRunAfter(2.0);
  EXPECT_EQ(summary->continueButton->sprite, RunSummary::kContinueSprite);
  EXPECT_EQ(summary->scoreText->text, run->scoreText->text.substr(1)) << "the score the run ended with";
  EXPECT_EQ(summary->goldText->text, "+3");
  EXPECT_EQ(summary->keysText->text, "+1");
  EXPECT_EQ(summary->bestText->text, "BEST " + summary->scoreText->text);
  EXPECT_TRUE(newBest->activeSelf());
  ASSERT_EQ(BestScores::instance->table().runs().size(), 1u);
  EXPECT_EQ(BestScores::instance->table().runs()[0].gold, 3);

  // Continued with the key (not counted as a pickup) and ended again further on: one run.
  const std::string firstScore = summary->scoreText->text;
  run->ContinueButton();
  EXPECT_FALSE(newBest->activeSelf() && run->gameOverPanel->activeInHierarchy());
  EndRunAfter(3.0);
  EXPECT_EQ(summary->keysText->text, "+1");
  EXPECT_GT(std::stoi(summary->scoreText->text), std::stoi(firstScore));
  EXPECT_TRUE(newBest->activeSelf());
  ASSERT_EQ(BestScores::instance->table().runs().size(), 1u);
  const std::int32_t best = BestScores::instance->best();

  // A shorter next run: no mark, and the best shown is the kept one.
  run->TryAgainButton();
  Frames(1);
  EndRunAfter(1.0);
  EXPECT_FALSE(newBest->activeSelf());
  EXPECT_EQ(summary->bestText->text, "BEST " + std::to_string(best));
  EXPECT_EQ(summary->goldText->text, "+0");
  EXPECT_EQ(BestScores::instance->table().runs().size(), 2u);
}

}  // namespace
}  // namespace flowtest
