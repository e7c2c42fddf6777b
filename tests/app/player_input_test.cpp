// The player's pointer, fingers and keys: buttons, drags, key swipes, the house advert's close
// control and the pause key.
#include "app/player_input.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/temp_directory.h"
#include "content/levels.h"
#include "engine/engine.h"
#include "engine/local_ad_service.h"
#include "engine/screen_layout.h"
#include "engine/scripted_ad_service.h"
#include "game/common/test_engine.h"
#include "game/data/data_management.h"
#include "game/flow/gameplay_controller.h"
#include "game/flow/menu_scene.h"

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
    Ads().SetPacing(engine::LocalAdService::kUncapped);  // an interstitial at once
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

// A finger takes the pointer's path: the advert and the buttons first, the touch list after.
TEST_F(PlayerInputTest, FingersWorkTheAdvertAndTheButtonsBeforeAnySwipe) {
  enum Where { kClose, kMiddle, kCorner, kBeside };
  struct Step {
    char what;  // d(own), m(ove), u(p), c(ancel), f(rame)
    int finger;
    Where where;
  };
  struct Case {
    const char* name;
    const char* advert;  // placement shown first, or none
    std::vector<Step> steps;
    bool advertLeft;
    int middle, corner, began;  // clicks, and touches the game saw begin
  };
  const Step frame{'f', 0, kBeside};
  const std::vector<Case> cases = {
      {"a tap on the close control closes the advert",
       "Video",
       {{'d', 1, kClose}, frame, {'u', 1, kClose}, frame},
       false,
       0,
       0,
       0},
      {"a tap on the close control, down and up before one frame",
       "Video",
       {{'d', 1, kClose}, {'u', 1, kClose}, frame},
       false,
       0,
       0,
       0},
      {"down on the close control, up beside it",
       "Video",
       {{'d', 1, kClose}, frame, {'m', 1, kBeside}, {'u', 1, kBeside}, frame},
       true,
       0,
       0,
       0},
      {"down beside the close control, up on it",
       "Video",
       {{'d', 1, kBeside}, frame, {'u', 1, kClose}, frame},
       true,
       0,
       0,
       0},
      {"a cancelled touch on the close control",
       "Video",
       {{'d', 1, kClose}, frame, {'c', 1, kClose}, frame},
       true,
       0,
       0,
       0},
      {"a second finger on the advert is nobody's",
       "Video",
       {{'d', 1, kClose}, {'d', 2, kBeside}, frame, {'u', 2, kBeside}, {'u', 1, kClose}, frame},
       false,
       0,
       0,
       0},
      {"a rewarded advert before its countdown",
       "Rewarded_Video",
       {{'d', 1, kClose}, frame, {'u', 1, kClose}, frame},
       true,
       0,
       0,
       0},
      {"a tap on a button clicks it", nullptr, {{'d', 1, kMiddle}, frame, {'u', 1, kMiddle}, frame}, false, 1, 0, 0},
      {"a tap on a button before one frame", nullptr, {{'d', 1, kMiddle}, {'u', 1, kMiddle}, frame}, false, 1, 0, 0},
      {"a button's finger dragged off clicks nothing and swipes nothing",
       nullptr,
       {{'d', 1, kMiddle}, frame, {'m', 1, kBeside}, frame, {'u', 1, kBeside}, frame},
       false,
       0,
       0,
       0},
      {"a cancelled touch on a button", nullptr, {{'d', 1, kMiddle}, frame, {'c', 1, kMiddle}, frame}, false, 0, 0, 0},
      {"a finger beside the buttons is a touch",
       nullptr,
       {{'d', 1, kBeside}, frame, {'u', 1, kBeside}, frame},
       false,
       0,
       0,
       1},
      {"a finger that began beside a button and ends on it is still a touch",
       nullptr,
       {{'d', 1, kBeside}, frame, {'m', 1, kCorner}, {'u', 1, kCorner}, frame, frame},
       false,
       0,
       0,
       1},
      {"while one finger works a button, another is a touch",
       nullptr,
       {{'d', 1, kMiddle}, {'d', 2, kCorner}, frame, {'u', 2, kCorner}, {'u', 1, kMiddle}, frame},
       false,
       1,
       0,
       1},
      {"while one finger swipes, another works a button",
       nullptr,
       {{'d', 1, kBeside}, {'d', 2, kCorner}, frame, {'u', 2, kCorner}, frame, {'u', 1, kBeside}, frame},
       false,
       0,
       1,
       1},
  };
  for (const Case& c : cases) {
    if (c.advert) ShowAdvert(c.advert);
    middleClicks = cornerClicks = 0;
    int began = 0;
    const engine::CanvasFit fit(kWidth, kHeight);
    auto at = [&](Where where) {
      switch (where) {
        case kClose: return Close();
        case kMiddle: return fit.Place(middle->rect).centre();
        case kCorner: return fit.Place(corner->rect).centre();
        default: return Vec2(50.0f, 300.0f);
      }
    };
    for (const Step& step : c.steps) {
      switch (step.what) {
        case 'd': input.FingerDown(step.finger, at(step.where)); break;
        case 'm': input.FingerMove(step.finger, at(step.where)); break;
        case 'u': input.FingerUp(step.finger, at(step.where), false); break;
        case 'c': input.FingerUp(step.finger, at(step.where), true); break;
        default:
          input.FeedTouches();
          e.Frame(kFrame);
          for (const engine::Touch& t : e.input().touches()) began += t.phase == engine::TouchPhase::Began;
      }
    }
    EXPECT_EQ(Ads().advert().has_value(), c.advertLeft) << c.name;
    EXPECT_EQ(middleClicks, c.middle) << c.name;
    EXPECT_EQ(cornerClicks, c.corner) << c.name;
    EXPECT_EQ(began, c.began) << c.name;
    // Whatever the case left behind is over before the next.
    input.CancelFingers();
    if (Ads().advert()) {
      e.RunFrames(static_cast<int>(engine::LocalAdService::kAdvertSeconds / kFrame) + 2, kFrame);
      Ads().Close();
    }
    for (int i = 0; i < 3; ++i) {
      input.FeedTouches();
      e.Frame(kFrame);
    }
  }
}

// The real levels with the house adverts, upright and turned, by touch alone: the advert that
// comes with the pause control and the one at game over close, then Resume and Continue work.
// Both runs: the run level's and the menu's own.
TEST(FingersOnTheRealLevels, CloseTheAdvertsThenResumeAndContinue) {
  for (const char* level : {"Gameplay", "Menu"}) {
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
      SCOPED_TRACE(std::string(level) + " at " + std::to_string(width) + "x" + std::to_string(height));
      game::test::TestEngine t;
      engine::Engine& e = t.e;
      content::RegisterLevels(e);
      app::PlayerInput input(e);
      input.SetScreen(width, height);
      auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
          input.FeedTouches();
          e.Frame(kFrame);
        }
      };
      auto shown = [&](const std::string& name) -> engine::Button* {
        for (const auto& object : e.objects())
          if (object->name == name && object->activeInHierarchy())
            if (auto* button = object->GetComponent<engine::Button>()) return button;
        return nullptr;
      };
      auto tap = [&](Vec2 at) {
        input.FingerDown(1, at);
        frames(1);
        input.FingerUp(1, at, false);
        frames(2);
      };
      auto tapButton = [&](const std::string& name) {
        engine::Button* button = shown(name);
        ASSERT_NE(button, nullptr) << name;
        tap(engine::ScreenFit(e, width, height).Place(button->rect).centre());
      };
      auto* ads = dynamic_cast<engine::LocalAdService*>(&e.ads());
      ASSERT_NE(ads, nullptr);
      ads->SetPacing(engine::LocalAdService::kUncapped);  // the close control, not the pacing
      const Vec2 close = engine::AdvertCloseControl(engine::CanvasFit(width, height)).centre();

      e.LoadLevelNow(level);
      frames(1);
      if (std::string(level) == "Menu") tapButton("Play Button");
      frames(100);  // the adverts are ready
      ASSERT_FALSE(app::GameOverShown());

      tapButton("Pause Button");
      ASSERT_TRUE(ads->advert());
      tap(close);
      EXPECT_FALSE(ads->advert());
      tapButton("Resume Button");
      EXPECT_FALSE(shown("Resume Button"));
      EXPECT_FLOAT_EQ(e.TimeScale(), 1.0f);

      game::DataManagement::instance->ankhKey = 1;
      if (auto* run = game::GameplayController::instance.get()) run->GameoverSystem();
      else game::MenuScene::instance->GameoverSystem();
      frames(45);  // the crash's beat of 0.6 s, then the advert
      ASSERT_TRUE(ads->advert());
      tap(close);
      EXPECT_FALSE(ads->advert());
      tapButton("Continue With Key Button");
      EXPECT_FALSE(app::GameOverShown());
      EXPECT_FLOAT_EQ(e.TimeScale(), 1.0f);
      EXPECT_EQ(game::DataManagement::instance->ankhKey, 0);
    }
  }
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

// Also whether a run goes on (the screen kept awake) at each step.
TEST_F(PauseKeyTest, EscPausesOnlyARunningRun) {
  e->LoadLevelNow("Menu");
  e->RunFrames(10, kFrame);
  EXPECT_FALSE(app::RunGoingOn());
  app::TogglePause(*e);  // the menu view: nothing to pause
  e->Frame(kFrame);
  EXPECT_FLOAT_EQ(e->TimeScale(), 1.0f);

  e->LoadLevelNow("Gameplay");
  e->RunFrames(30, kFrame);
  game::GameplayController* run = game::GameplayController::instance.get();
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(app::RunGoingOn());
  app::TogglePause(*e);
  e->Frame(kFrame);
  EXPECT_TRUE(run->pausePanel->activeSelf());
  EXPECT_FALSE(app::RunGoingOn());
  app::TogglePause(*e);
  e->RunFrames(2, kFrame);
  EXPECT_FALSE(run->pausePanel->activeSelf());
  EXPECT_TRUE(app::RunGoingOn());

  // Over: Esc does not put the pause panel over the game-over panel.
  run->gameOverPanel->SetActive(true);
  EXPECT_FALSE(app::RunGoingOn());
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
