// ads_controller_test.cpp: the ads controller and the stand-alone banner against a scripted
// advertising service: one controller for the whole run, what each request asks of the
// service and logs, the banner's retries on game time, the notifications' log lines; and the
// controller with the house adverts the game ships with.
// Depends on: game/ads/*, engine/scripted_ad_service.h, engine/local_ad_service.h,
// engine/engine.h, game/common/test_engine.h, GoogleTest.
#include "game/ads/ad_controller_new.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/local_ad_service.h"
#include "engine/scripted_ad_service.h"
#include "game/ads/ad_settings.h"
#include "game/ads/alternatives/banner_controller.h"
#include "game/common/test_engine.h"

namespace game {
namespace {

using engine::AdOutcome;
using engine::GameObject;
using engine::Ref;
using engine::ScriptedAdService;
using Calls = std::vector<std::string>;

constexpr double kFrame = test::kFrame;

// A fresh engine per test whose advertising service is the scripted one; each "Menu" build's
// controller object goes into `built`, so a test can follow a duplicate.
class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    e.RegisterLevel("Menu", [this](engine::Engine& en) {
      GameObject& o = en.CreateObject("Ad Controller");
      o.AddComponent<AdControllerNew>();
      built.emplace_back(o);
    });
  }
  void StartMenu() {
    e.LoadLevelNow("Menu");
    e.Frame(kFrame);
    ads->ClearCalls();
  }
  engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.seed = 7;
    c.dataDirectory = dir.path();
    c.adService = [this](engine::Engine&) {
      auto s = std::make_unique<ScriptedAdService>();
      ads = s.get();
      return s;
    };
    return c;
  }
  AdControllerNew& controller() { return *AdControllerNew::instance; }

  test::TempDirectory dir;
  ScriptedAdService* ads = nullptr;
  engine::Engine e{Config()};
  std::vector<Ref<GameObject>> built;
};

TEST_F(AdsTest, StartUpInitialisesWithTheSettingsIdentifierThenListens) {
  e.LoadLevelNow("Menu");
  EXPECT_TRUE(ads->calls().empty());  // not at creation
  e.Frame(kFrame);
  EXPECT_EQ(ads->calls(), (Calls{"Initialize " + CurrentAdSettings().gameId, "AddListener"}));
  EXPECT_EQ(ads->ListenerCount(), 1u);
  ASSERT_TRUE(AdControllerNew::instance);
  EXPECT_TRUE(controller().gameObject().IsPersistent());
}

TEST_F(AdsTest, IdentifiersComeFromTheCurrentSettings) {
  const AdSettings defaults = CurrentAdSettings();
  EXPECT_EQ(defaults.gameId.size(), 7u);
  EXPECT_EQ(defaults.bannerGameId.size(), 7u);
  EXPECT_NE(defaults.gameId, defaults.bannerGameId);

  CurrentAdSettings() = AdSettings{"1000001", "1000002"};
  e.LoadLevelNow("Menu");
  e.CreateObject("Banner").AddComponent<BannerController>().BannerShow();
  e.Frame(kFrame);
  CurrentAdSettings() = defaults;
  EXPECT_EQ(ads->Count("Initialize 1000002 test"), 1u);
  EXPECT_EQ(ads->Count("Initialize 1000001"), 1u);
}

// The newcomer goes in its creation step: no start-up, so no second initialise and no second
// listener, and each placement's readiness is logged once.
TEST_F(AdsTest, DuplicateDestroysItsOwnObjectAndNeverStarts) {
  StartMenu();
  AdControllerNew* first = AdControllerNew::instance.get();
  e.LoadLevelNow("Menu");
  ASSERT_EQ(built.size(), 2u);
  const Ref<GameObject> duplicate = built[1];
  ASSERT_TRUE(duplicate);
  EXPECT_TRUE(duplicate->IsDestroyPending());
  EXPECT_FALSE(duplicate->IsPersistent());
  e.Frame(kFrame);
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(AdControllerNew::instance.get(), first);
  EXPECT_TRUE(built[0]);
  EXPECT_TRUE(ads->calls().empty());
  EXPECT_EQ(ads->ListenerCount(), 1u);

  for (const char* p : {"Video", "Rewarded_Video", "Banner"}) ads->SendReady(p);
  e.Frame(kFrame);
  EXPECT_EQ(e.log().Count("Ad is Ready!"), 3u);
}

TEST_F(AdsTest, FullScreenRequestsShowOnlyWhatIsReady) {
  StartMenu();
  struct Case {
    void (AdControllerNew::*request)();
    const char* placement;
    const char* notReadyLine;  // nullptr: dropped silently
  };
  for (const Case c : {Case{&AdControllerNew::ShowVideo, "Video", nullptr},
                       Case{&AdControllerNew::ShowRewardedVideo, "Rewarded_Video", "Rewarded is not ready!"}}) {
    SCOPED_TRACE(c.placement);
    const std::string isReady = std::string("IsReady ") + c.placement;
    ads->ClearCalls();
    e.log().Clear();
    (controller().*c.request)();
    EXPECT_EQ(ads->calls(), (Calls{isReady}));
    if (c.notReadyLine) EXPECT_EQ(e.log().lines(), (std::deque<std::string>{c.notReadyLine}));
    else EXPECT_TRUE(e.log().lines().empty());
    e.RunFrames(60, kFrame);
    EXPECT_EQ(ads->calls().size(), 1u);  // no retry

    ads->ClearCalls();
    e.log().Clear();
    ads->SetReady(c.placement);
    (controller().*c.request)();
    EXPECT_EQ(ads->calls(), (Calls{isReady, std::string("Show ") + c.placement}));
    EXPECT_TRUE(e.log().lines().empty());
  }
}

// How many times the banner was looked for, after each of `frames` frames.
std::vector<std::size_t> BannerChecks(engine::Engine& e, const ScriptedAdService& ads, int frames) {
  std::vector<std::size_t> counts;
  for (int i = 0; i < frames; ++i) {
    e.Frame(kFrame);
    counts.push_back(ads.Count("IsReady Banner"));
  }
  return counts;
}

TEST_F(AdsTest, BannerNotReadyForASecondIsRetriedEveryFifthThenShownOnce) {
  StartMenu();
  controller().ShowBanner();
  EXPECT_EQ(ads->calls(), (Calls{"IsReady Banner"}));
  const std::vector<std::size_t> counts = BannerChecks(e, *ads, 60);
  // Every 12th frame at 60 frames per second: 0.2 s of game time.
  for (int frame = 1; frame <= 60; ++frame)
    EXPECT_EQ(counts[frame - 1], 1u + static_cast<std::size_t>(frame / 12)) << frame;
  EXPECT_EQ(ads->Count("ShowBanner Banner"), 0u);

  ads->SetReady("Banner");
  ads->ClearCalls();
  e.RunFrames(11, kFrame);
  EXPECT_TRUE(ads->calls().empty());
  e.Frame(kFrame);
  EXPECT_EQ(ads->calls(), (Calls{"IsReady Banner", "SetBannerPosition BottomCenter", "ShowBanner Banner"}));
  e.RunFrames(120, kFrame);  // the chain ended with the try that found it ready
  EXPECT_EQ(ads->calls().size(), 3u);
  EXPECT_EQ(e.routines().RunningCount(), 0u);
}

TEST_F(AdsTest, BannerReadyAtOnceIsShownWithoutARetry) {
  StartMenu();
  ads->SetReady("Banner");
  controller().ShowBanner();
  EXPECT_EQ(ads->calls(), (Calls{"IsReady Banner", "SetBannerPosition BottomCenter", "ShowBanner Banner"}));
  EXPECT_EQ(e.routines().RunningCount(), 0u);
}

TEST_F(AdsTest, BannerRetryStandsStillWhileTheTimeScaleIsZero) {
  StartMenu();
  e.SetTimeScale(0.0f);
  controller().ShowBanner();
  e.RunFrames(120, kFrame);
  EXPECT_EQ(ads->Count("IsReady Banner"), 1u);
  e.SetTimeScale(1.0f);
  e.RunFrames(12, kFrame);
  EXPECT_EQ(ads->Count("IsReady Banner"), 2u);
}

TEST_F(AdsTest, TwoBannerRequestsRunTwoIndependentChains) {
  StartMenu();
  controller().ShowBanner();
  e.RunFrames(6, kFrame);
  controller().ShowBanner();  // half a retry later
  const std::vector<std::size_t> counts = BannerChecks(e, *ads, 24);
  EXPECT_EQ(counts[5], 3u);   // the first chain's retry
  EXPECT_EQ(counts[11], 4u);  // the second's
  EXPECT_EQ(counts[17], 5u);
  EXPECT_EQ(counts[23], 6u);
  EXPECT_EQ(e.routines().RunningCount(), 2u);

  ads->SetReady("Banner");
  e.RunFrames(12, kFrame);
  EXPECT_EQ(ads->Count("ShowBanner Banner"), 2u);
  EXPECT_EQ(e.routines().RunningCount(), 0u);
}

TEST_F(AdsTest, HideBannerAsksTheServiceToHideIt) {
  StartMenu();
  controller().HideBanner();
  EXPECT_EQ(ads->calls(), (Calls{"HideBanner"}));
}

TEST_F(AdsTest, NotificationsWriteTheirLogLines) {
  StartMenu();
  const std::string messages[] = {"Placement not found", "", "  spaced out  ", "ERROR: twice"};
  for (const std::string& m : messages) {
    SCOPED_TRACE(m);
    e.log().Clear();
    ads->SendError(m);
    e.Frame(kFrame);
    EXPECT_EQ(e.log().lines(), (std::deque<std::string>{"ERROR: " + m}));
  }

  e.log().Clear();
  ads->SendReady("Banner");
  ads->SendStarted("Video");
  ads->SendStarted("Rewarded_Video");
  e.Frame(kFrame);
  EXPECT_EQ(e.log().lines(), (std::deque<std::string>{"Ad is Ready!", "Video Started!", "Video Started!"}));
}

// Watched, skipped or failed: the reward (if any) was credited when it was asked for.
TEST_F(AdsTest, FinishedAdvertLeadsToNoActionWhateverItsOutcome) {
  StartMenu();
  for (const AdOutcome o : {AdOutcome::Completed, AdOutcome::Skipped, AdOutcome::Failed}) {
    const std::size_t before = e.log().total();
    ads->SendFinished("Rewarded_Video", o);
    e.Frame(kFrame);
    EXPECT_EQ(e.log().total(), before);
    EXPECT_TRUE(ads->calls().empty());
  }
}

TEST_F(AdsTest, BannerShowInitialisesWithItsOwnSettingsAndWaitsFrameByFrame) {
  StartMenu();
  BannerController& banner = e.CreateObject("Banner").AddComponent<BannerController>();
  EXPECT_EQ(BannerController::bannerController.get(), &banner);
  e.Frame(kFrame);
  EXPECT_TRUE(ads->calls().empty());  // nothing at start-up

  e.SetTimeScale(0.0f);  // the wait does not depend on game time
  banner.BannerShow();
  banner.BannerShow();  // pressed twice: still one wait, one banner
  e.RunFrames(30, kFrame);
  const std::string init = "Initialize " + CurrentAdSettings().bannerGameId + " test";
  EXPECT_EQ(ads->Count(init), 2u);
  EXPECT_EQ(ads->Count("IsReady Banner"), 2u + 30u);
  EXPECT_EQ(ads->Count("ShowBanner Banner"), 0u);

  ads->SetReady("Banner");
  ads->ClearCalls();
  e.Frame(kFrame);
  EXPECT_EQ(ads->calls(), (Calls{"IsReady Banner", "SetBannerPosition BottomCenter", "ShowBanner Banner"}));
  e.RunFrames(10, kFrame);
  EXPECT_EQ(ads->calls().size(), 3u);
}

// --- with the house adverts the game ships with ------------------------------------------

TEST(AdsWithHouseAdverts, ReadyOncePerPlacementAndARewardedAdvertOverTheStoppedGame) {
  test::TestEngine t;
  engine::Engine& e = t.e;
  auto& local = dynamic_cast<engine::LocalAdService&>(e.ads());
  e.RegisterLevel("Menu", [](engine::Engine& en) {
    en.CreateObject("Ad Controller").AddComponent<AdControllerNew>();
    en.CreateObject("Banner").AddComponent<BannerController>();
  });
  e.LoadLevelNow("Menu");
  e.Frame(kFrame);
  e.LoadLevelNow("Menu");                            // a second controller, which removes itself
  BannerController::bannerController->BannerShow();  // a second initialise
  e.SetTimeScale(0.0f);
  e.RunFrames(89, kFrame);
  EXPECT_EQ(e.log().Count("Ad is Ready!"), 0u);
  e.Frame(kFrame);  // 1.5 s of unscaled time after the first controller's start-up
  EXPECT_EQ(e.log().Count("Ad is Ready!"), 3u);
  EXPECT_EQ(local.gameId(), CurrentAdSettings().gameId);
  EXPECT_TRUE(local.banner().shown);
  EXPECT_EQ(local.banner().position, engine::BannerPosition::BottomCenter);

  AdControllerNew::instance->ShowRewardedVideo();
  EXPECT_TRUE(e.input().blocked());
  e.Frame(kFrame);
  EXPECT_EQ(e.log().Count("Video Started!"), 1u);
  EXPECT_EQ(e.log().Count("Rewarded is not ready!"), 0u);
  AdControllerNew::instance->ShowVideo();  // not over another advert
  EXPECT_EQ(local.advert()->placementId, "Rewarded_Video");
  e.RunFrames(300, kFrame);
  EXPECT_TRUE(local.Close());
  e.RunFrames(2, kFrame);
  EXPECT_FALSE(e.input().blocked());
}

}  // namespace
}  // namespace game
