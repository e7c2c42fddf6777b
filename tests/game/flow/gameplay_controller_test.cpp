// The run controller: start-up, score and labels, the speed-up, game over, continue, pause.
#include <algorithm>
#include <limits>

#include "engine/screen_layout.h"
#include "game/flow/run_handlers.h"

#include "flow_fixture.h"

namespace flowtest {
namespace {

using game::GameplayController;
using game::Swipes;

struct RunTest : FlowTest {
  GameplayController* run = nullptr;
  void Start(std::function<void(engine::Engine&)> more = {}) {
    e->RegisterLevel("Menu", [](engine::Engine& en) { Common(en); });
    e->RegisterLevel("Gameplay", [this, more](engine::Engine& en) {
      Common(en);
      run = &RunController(en);
      if (more) more(en);
    });
    e->LoadLevelNow("Gameplay");
    Frames(1);
  }
};

TEST_F(RunTest, StartUpDrawsOneSkyPlacesTheSelectedCharacterAndTurnsFogOn) {
  Start();
  const std::string line = e->log().lines().front();
  const int a = line[0] - '0';
  EXPECT_EQ(line, std::to_string(a) + " Number");
  EXPECT_EQ(e->log().Count(line), 3u);  // one sky, logged once per entry
  EXPECT_EQ(e->renderSettings().skybox, run->mats[static_cast<std::size_t>(a)]);
  EXPECT_TRUE(e->renderSettings().fog);
  ASSERT_TRUE(Swipes::instance);
  EXPECT_EQ(Swipes::instance->gameObject().name, "character 0");
}

TEST_F(RunTest, LabelsShowASpaceAndTheScoreHalvesToEvenAndEveryFrameSaves) {
  Start();
  EXPECT_EQ(run->scoreText->text, " 0");  // 0.1 plus the first frame's time
  EXPECT_EQ(run->coinText->text, " 0");
  Store().coinScore = 41;
  Store().ankhKey = 2;
  run->score = 2.5f - static_cast<float>(kFrame) * 2;  // this frame adds its time twice
  Frames(1);
  EXPECT_EQ(run->coinText->text, " 41");
  EXPECT_EQ(run->ankhText->text, " 2");
  EXPECT_EQ(game::DataManagement::instance->record()->GetCoinScore(), 41);  // saved this frame
  run->AnkhKey();
  Frames(1);
  EXPECT_EQ(run->ankhText->text, " 3");
}

TEST_F(RunTest, AScoreOfExactly100LeavesTheTopSpeedAndTheFirstFrameAboveRaisesIt) {
  Start();
  Swipes& runner = *Swipes::instance;
  e->SetTimeScale(0.0f);  // frames add nothing: the score stays exactly 100
  run->score = 100.0f;
  Frames(2);
  EXPECT_EQ(runner.maxSpeed, 3.5f);
  e->SetTimeScale(1.0f);
  Frames(1);
  EXPECT_EQ(runner.maxSpeed, 4.3f);
}

// A day of running at 60 frames a second adds each frame's time twice: 172,800 and a tenth. A
// float summed plainly stops near 164,795; the score must keep to the true sum within a few of
// its own steps (1/64 up there).
TEST_F(RunTest, ADayOfFramesSumsToTheScoreADayEarnsAndAWrittenScoreStartsAfresh) {
  Start();
  const float frame = e->DeltaTime();
  ASSERT_EQ(frame, static_cast<float>(kFrame));
  run->score = 0.1f;
  const long long frames = 24LL * 3600 * 60;
  for (long long i = 0; i < 2 * frames; ++i) run->ScorePlayer();
  const double exact = 0.1 + 2.0 * static_cast<double>(frames) * static_cast<double>(frame);
  EXPECT_NEAR(run->score, exact, 0.05);

  // Whatever the long sum carried is dropped once the score is written from outside.
  run->score = 2.5f;
  run->ScorePlayer();
  EXPECT_EQ(run->score, 2.5f + frame);
}

TEST_F(RunTest, ContinueSpendsAKeyAndWithNoneOnlyHidesItsControl) {
  Start();
  Store().ankhKey = 1;
  Swipes& runner = *Swipes::instance;
  run->GameoverSystem();
  Frames(15);
  EXPECT_EQ(e->TimeScale(), 0.0f);
  EXPECT_TRUE(run->gameOverPanel->activeSelf());
  run->ContinueButton();
  EXPECT_EQ(Store().ankhKey, 0);
  EXPECT_EQ(e->TimeScale(), 1.0f);
  EXPECT_FALSE(run->gameOverPanel->activeSelf());
  EXPECT_FALSE(runner.isGameover);
  EXPECT_TRUE(runner.isRunAnim);
  EXPECT_EQ(runner.maxSpeed, 3.5f);

  run->GameoverSystem();
  Frames(15);
  run->ContinueButton();
  EXPECT_FALSE(run->showContinueButton->activeSelf());
  EXPECT_TRUE(run->gameOverPanel->activeSelf());
  EXPECT_EQ(e->TimeScale(), 0.0f);
}

TEST_F(RunTest, AContinueBeforeTheStopCancelsItEvenAfterTwoGameOversInOneFrame) {
  Start();
  Store().ankhKey = 5;
  run->GameoverSystem();
  run->GameoverSystem();  // two fatal contacts in one frame
  Frames(6);              // 0.1 s: the stop is still waiting
  run->ContinueButton();
  Frames(60);
  EXPECT_EQ(e->TimeScale(), 1.0f);  // never stopped with no panel shown
  EXPECT_FALSE(run->gameOverPanel->activeSelf());
}

TEST_F(RunTest, PauseAndResumeChangeNothingAndThePauseIsUnreachableOnTheGameOverScreen) {
  GameObject* pauseButton = nullptr;
  Start([&](engine::Engine& en) {
    pauseButton = &en.CreateObject("Pause");
    auto& b = pauseButton->AddComponent<engine::Button>();
    b.onClick.AddConfigured(*run, &GameplayController::OpenPausePanel);
  });
  Store().coinScore = 9;
  Click(*pauseButton);
  EXPECT_EQ(e->TimeScale(), 0.0f);
  const float score = run->score;
  Frames(120);
  EXPECT_EQ(run->score, score);
  run->ResumeGame();
  EXPECT_EQ(e->TimeScale(), 1.0f);
  EXPECT_EQ(Store().coinScore, 9);
  EXPECT_GE(ads->Count("IsReady Video"), 1u);  // a pause asks for an advert

  run->GameoverSystem();
  Click(*pauseButton);  // the game-over panel is modal
  EXPECT_FALSE(run->pausePanel->activeSelf());
}

// The crash is seen before the panel: the panel is shown and the advert asked for at once, as
// always, but for the beat the panel is not drawn nor pressable and no input reaches the game.
TEST_F(RunTest, AGameOverHoldsItsPanelBackForABeatAndTheDeadRunHearsNothingMeanwhile) {
  GameObject* continueButton = nullptr;
  Start([&](engine::Engine&) {
    continueButton = run->showContinueButton.get();
    continueButton->AddComponent<engine::Button>().onClick.AddConfigured(*run, &GameplayController::ContinueButton);
  });
  Store().ankhKey = 3;
  const std::size_t asked = ads->Count("IsReady Video");
  run->GameoverSystem();
  EXPECT_TRUE(run->gameOverPanel->activeSelf());
  EXPECT_TRUE(Swipes::instance->isGameover);
  EXPECT_EQ(ads->Count("IsReady Video"), asked + 1);
  const auto drawn = [&] {
    const std::vector<engine::Widget*> widgets = engine::WidgetsInDrawOrder(*e);
    return std::any_of(widgets.begin(), widgets.end(),
                       [&](engine::Widget* w) { return &w->gameObject() == continueButton; });
  };
  EXPECT_FALSE(drawn());
  Click(*continueButton);  // dropped: nothing of the panel is on the screen yet
  e->input().MouseDown(engine::Vec2(100, 100));
  Frames(1);
  EXPECT_FALSE(e->input().GetMouseButton(0));
  EXPECT_EQ(Store().ankhKey, 3);
  const int beatFrames = static_cast<int>(game::kGameOverBeatSeconds * 60.0 + 0.5);
  Frames(beatFrames - 3);
  EXPECT_FALSE(drawn());
  Frames(1);
  EXPECT_TRUE(drawn());
  EXPECT_EQ(e->TimeScale(), 0.0f);  // the stop still came 0.2 s of game time in
  Click(*continueButton);
  EXPECT_EQ(Store().ankhKey, 2);
  EXPECT_FALSE(run->gameOverPanel->activeSelf());
}

TEST_F(RunTest, TryAgainAndBackLeaveTheTimeScaleAt1InTheNextLevel) {
  Start();
  e->SetTimeScale(0.0f);
  run->TryAgainButton();
  Frames(1);
  EXPECT_EQ(e->LevelName(), "Gameplay");
  EXPECT_EQ(e->TimeScale(), 1.0f);
  e->SetTimeScale(0.0f);
  GameplayController::instance->GoBack();
  Frames(1);
  EXPECT_EQ(e->LevelName(), "Menu");
  EXPECT_EQ(e->TimeScale(), 1.0f);
}

TEST_F(RunTest, AKeyAddedAtTheIntegerLimitStaysThereOnScreenAndOnDisk) {
  Start();
  Store().ankhKey = std::numeric_limits<std::int32_t>::max();
  run->AnkhKey();
  Frames(1);
  EXPECT_EQ(Store().ankhKey, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(run->ankhText->text, " 2147483647");
  EXPECT_EQ(Store().record()->GetAnkhKeys(), std::numeric_limits<std::int32_t>::max());
}

// A save from another build may name a character this one does not have: the run goes on with
// the default character, and the stored index stays in the store and the file.
TEST_F(RunTest, AStoredCharacterOutsideTheListRunsTheDefaultOneAndStaysStored) {
  Start();
  for (const std::int32_t stored : {9, 42, -1, std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(stored);
    Store().selectedPlayers = stored;
    Store().selectedDances = 99;
    Store().coinScore = 5;
    e->LoadLevel("Gameplay");
    Frames(60);
    ASSERT_TRUE(Swipes::instance);
    EXPECT_EQ(Swipes::instance->gameObject().name, "character 0");
    EXPECT_GT(Swipes::instance->transform().position().z, 1.0f) << "it runs";
    EXPECT_EQ(Store().selectedPlayers, stored);
    EXPECT_EQ(Store().record()->GetSelectedPlayers(), stored);  // saved every frame as it was
    EXPECT_EQ(Store().record()->GetSelectedDances(), 99);
    EXPECT_EQ(Store().record()->GetCoinScore(), 5);
  }
}

}  // namespace
}  // namespace flowtest
