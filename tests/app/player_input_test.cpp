// The player's pointer and keys: buttons, drags, key swipes, the house advert's close control
// and the pause key.
#include "app/player_input.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/temp_directory.h"
#include "content/levels.h"
#include "engine/engine.h"
#include "engine/local_ad_service.h"
#include "engine/screen_layout.h"
#include "engine/scripted_ad_service.h"
#include "game/flow/gameplay_controller.h"

namespace apptest {
namespace {

using engine::Vec2;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 720, kHeight = 1280;

// A data directory of the test's own (ctest runs the tests of one fixture side by side), made
// before the engine and removed after it.
engine::EngineConfig Config(const ankhtest::TempDirectory& dir) {
  engine::EngineConfig config;
  config.seed = 3;
  config.dataDirectory = dir.path();
  return config;
}

// An engine with the house adverts, one button in the middle and one where an advert's close
// control goes.
struct PlayerInputTest : testing::Test {
  ankhtest::TempDirectory dir{"ankh-player-input"};
  engine::Engine e{Config(dir)};
  app::PlayerInput input{e};
  engine::Button* middle = nullptr;
  engine::Button* corner = nullptr;
  int middleClicks = 0, cornerClicks = 0;

  void SetUp() override {
    input.SetScreen(kWidth, kHeight);
    engine::GameObject& canvas = e.CreateObject("Canvas");
    middle = &canvas.AddChild("Middle").AddComponent<engine::Button>();
    middle->rect = {Vec2(0.5f), Vec2(0.0f), Vec2(300.0f, 120.0f)};
    middle->onClick.AddListener([this] { ++middleClicks; });
    corner = &canvas.AddChild("Corner").AddComponent<engine::Button>();
    corner->rect = {Vec2(1.0f), Vec2(-110.0f), Vec2(150.0f)};
    corner->onClick.AddListener([this] { ++cornerClicks; });
    e.Frame(kFrame);
  }
  Vec2 Centre() const { return Vec2(kWidth, kHeight) * 0.5f; }
  Vec2 Close() const { return engine::AdvertCloseControl(engine::CanvasFit(kWidth, kHeight)).centre(); }
  void Tap(Vec2 at, Vec2 release) {
    input.PointerDown(at);
    e.Frame(kFrame);
    input.PointerUp(release);
    e.Frame(kFrame);
  }
  engine::LocalAdService& Ads() { return dynamic_cast<engine::LocalAdService&>(e.ads()); }
  // A full-screen house advert on the screen.
  void ShowAdvert(std::string_view placement) {
    Ads().Initialize("test");
    e.RunFrames(100, kFrame);
    Ads().Show(placement);
    e.Frame(kFrame);
    ASSERT_TRUE(Ads().advert());
  }
};

TEST_F(PlayerInputTest, AReleaseOnThePressedButtonClicksIt) {
  Tap(Centre(), Centre() + Vec2(20.0f, 0.0f));
  EXPECT_EQ(middleClicks, 1);
  EXPECT_FALSE(middle->pressed());
  // Dragged off before the release: no click, and no swipe either.
  Tap(Centre(), Vec2(10.0f));
  EXPECT_EQ(middleClicks, 1);
  EXPECT_FALSE(input.dragging());
  // Held: shown pressed until the release.
  input.PointerDown(Centre());
  e.Frame(kFrame);
  EXPECT_TRUE(middle->pressed());
  input.PointerUp(Centre());
  e.Frame(kFrame);
  EXPECT_FALSE(middle->pressed());
}

TEST_F(PlayerInputTest, APressBesideTheButtonsIsMouseInput) {
  input.PointerDown(Vec2(50.0f, 300.0f));
  e.Frame(kFrame);
  EXPECT_TRUE(e.input().GetMouseButtonDown(0));
  EXPECT_TRUE(input.dragging());
  input.PointerMove(Vec2(50.0f, 500.0f));
  e.Frame(kFrame);
  EXPECT_EQ(e.input().mousePosition(), Vec2(50.0f, 500.0f));
  input.PointerUp(Vec2(50.0f, 500.0f));
  e.Frame(kFrame);
  EXPECT_TRUE(e.input().GetMouseButtonUp(0));
  EXPECT_EQ(middleClicks, 0);
}

TEST_F(PlayerInputTest, APanelsBackingTakesThePressesOverWhatLiesUnderIt) {
  engine::GameObject& panel = e.CreateObject("Panel");
  panel.AddComponent<engine::Image>().rect.size = Vec2(engine::kCanvasWidth, engine::kCanvasHeight);
  auto& onPanel = panel.AddChild("On Panel").AddComponent<engine::Button>();
  onPanel.rect = {Vec2(0.5f), Vec2(0.0f, 400.0f), Vec2(300.0f, 120.0f)};
  EXPECT_EQ(input.ButtonAt(Centre()), nullptr);
  EXPECT_EQ(input.ButtonAt(engine::CanvasFit(kWidth, kHeight).Place(onPanel.rect).centre()), &onPanel.gameObject());
  panel.SetActive(false);
  EXPECT_EQ(input.ButtonAt(Centre()), &middle->gameObject());
}

TEST_F(PlayerInputTest, AKeySwipeIsThreeFramesAndWaitsForARealDrag) {
  // A finger is down: the key's swipe waits for it to come up.
  input.PointerDown(Vec2(50.0f, 300.0f));
  e.Frame(kFrame);
  input.QueueKeySwipe(Vec2(1.0f, 0.0f));
  for (int i = 0; i < 3; ++i) {
    input.FeedKeySwipes();
    e.Frame(kFrame);
    EXPECT_FALSE(e.input().GetMouseButtonDown(0));
    EXPECT_EQ(e.input().mousePosition(), Vec2(50.0f, 300.0f));
  }
  input.PointerUp(Vec2(50.0f, 300.0f));
  e.Frame(kFrame);

  input.FeedKeySwipes();
  e.Frame(kFrame);
  EXPECT_TRUE(e.input().GetMouseButtonDown(0));
  EXPECT_EQ(e.input().mousePosition(), Centre());
  input.FeedKeySwipes();
  e.Frame(kFrame);
  EXPECT_TRUE(e.input().GetMouseButton(0));
  EXPECT_GT(e.input().mousePosition().x - Centre().x, 100.0f);  // past the swipe threshold
  input.FeedKeySwipes();
  e.Frame(kFrame);
  EXPECT_TRUE(e.input().GetMouseButtonUp(0));
  EXPECT_EQ(middleClicks, 0);
}

TEST_F(PlayerInputTest, TheAdvertsCloseControlClosesItAndNothingElseHearsThePress) {
  ShowAdvert(engine::LocalAdService::kInterstitial);
  ASSERT_TRUE(Ads().advert()->closable);
  // Presses that do not both go down and come up on the control leave the advert up.
  Tap(Close(), Centre());
  Tap(Centre(), Close());
  EXPECT_TRUE(Ads().advert());
  Tap(Close(), Close());
  EXPECT_FALSE(Ads().advert());
  e.RunFrames(3, kFrame);
  EXPECT_EQ(cornerClicks, 0);
  EXPECT_EQ(middleClicks, 0);
  EXPECT_FALSE(input.dragging());
  // The game has the pointer back.
  Tap(Centre(), Centre());
  EXPECT_EQ(middleClicks, 1);
}

TEST_F(PlayerInputTest, ARewardedAdvertClosesOnlyOnceItsCountdownHasRun) {
  ShowAdvert(engine::LocalAdService::kRewarded);
  Tap(Close(), Close());
  EXPECT_TRUE(Ads().advert());
  e.RunFrames(static_cast<int>(engine::LocalAdService::kRewardedCountdownSeconds / kFrame) + 2, kFrame);
  ASSERT_TRUE(Ads().advert()->closable);
  Tap(Close(), Close());
  EXPECT_FALSE(Ads().advert());
}

TEST_F(PlayerInputTest, ADragUnderAnAdvertIsNotTakenUpAfterIt) {
  ShowAdvert(engine::LocalAdService::kInterstitial);
  input.PointerDown(Vec2(50.0f, 300.0f));
  EXPECT_FALSE(input.dragging());
  Ads().Close();
  e.RunFrames(2, kFrame);
  input.PointerMove(Vec2(50.0f, 600.0f));
  input.PointerUp(Vec2(50.0f, 600.0f));
  e.Frame(kFrame);
  EXPECT_FALSE(e.input().GetMouseButtonUp(0));
  EXPECT_NE(e.input().mousePosition(), Vec2(50.0f, 600.0f));
}

// The real levels, with adverts that never cover the screen.
struct PauseKeyTest : testing::Test {
  ankhtest::TempDirectory dir{"ankh-player-input"};
  std::unique_ptr<engine::Engine> e;
  void SetUp() override {
    engine::EngineConfig config = Config(dir);
    config.adService = [](engine::Engine&) { return std::make_unique<engine::ScriptedAdService>(); };
    e = std::make_unique<engine::Engine>(config);
    content::RegisterLevels(*e);
  }
  void TearDown() override { e.reset(); }
};

TEST_F(PauseKeyTest, EscPausesOnlyARunningRun) {
  e->LoadLevelNow("Menu");
  e->RunFrames(10, kFrame);
  app::TogglePause(*e);  // the menu view: nothing to pause
  e->Frame(kFrame);
  EXPECT_FLOAT_EQ(e->TimeScale(), 1.0f);

  e->LoadLevelNow("Gameplay");
  e->RunFrames(30, kFrame);
  game::GameplayController* run = game::GameplayController::instance.get();
  ASSERT_NE(run, nullptr);
  app::TogglePause(*e);
  e->Frame(kFrame);
  EXPECT_TRUE(run->pausePanel->activeSelf());
  app::TogglePause(*e);
  e->RunFrames(2, kFrame);
  EXPECT_FALSE(run->pausePanel->activeSelf());

  // Over: Esc does not put the pause panel over the game-over panel.
  run->gameOverPanel->SetActive(true);
  app::TogglePause(*e);
  e->Frame(kFrame);
  EXPECT_FALSE(run->pausePanel->activeSelf());
  EXPECT_FALSE(app::PauseRunningRun(*e));
}

TEST_F(PauseKeyTest, FocusLossPausesWithoutTheControlsAdvert) {
  e->LoadLevelNow("Gameplay");
  e->RunFrames(30, kFrame);
  auto& ads = static_cast<engine::ScriptedAdService&>(e->ads());
  ads.SetReady("Video");
  game::GameplayController* run = game::GameplayController::instance.get();
  ASSERT_NE(run, nullptr);

  // Nobody watches a window that lost focus: the panel comes up, the interstitial does not.
  EXPECT_TRUE(app::PauseRunningRun(*e));
  e->Frame(kFrame);
  EXPECT_TRUE(run->pausePanel->activeSelf());
  EXPECT_FLOAT_EQ(e->TimeScale(), 0.0f);
  EXPECT_EQ(ads.Count("Show Video"), 0u);
  EXPECT_FALSE(app::PauseRunningRun(*e));  // already paused

  // Esc works the pause control itself, advert and all.
  app::TogglePause(*e);
  e->RunFrames(2, kFrame);
  app::TogglePause(*e);
  e->Frame(kFrame);
  EXPECT_EQ(ads.Count("Show Video"), 1u);
}

}  // namespace
}  // namespace apptest
