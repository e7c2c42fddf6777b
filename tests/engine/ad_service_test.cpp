// ad_service_test.cpp: the advertising service: where in the frame its notifications arrive,
// the unscaled time it counts, its weak hold on listeners, and the house adverts the game
// ships with (preparation, full-screen adverts with their close control and input block, the
// banner strip, a second initialise).
// Depends on: engine/ad_service.h, engine/scripted_ad_service.h, engine/local_ad_service.h,
// engine/engine.h, probe.h, GoogleTest.
#include "engine/ad_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/local_ad_service.h"
#include "engine/scripted_ad_service.h"
#include "probe.h"

namespace enginetest {
namespace {

using engine::AdOutcome;
using engine::Engine;
using engine::GameObject;
using engine::LocalAdService;
using engine::ScriptedAdService;

const char* Name(AdOutcome o) {
  switch (o) {
    case AdOutcome::Completed: return "completed";
    case AdOutcome::Skipped: return "skipped";
    case AdOutcome::Failed: return "failed";
  }
  return "?";
}

// Writes down each notification, and where in the frame it came, into a list it does not own
// (so the list outlives the listener).
class Heard : public engine::Component, public engine::AdListener {
 public:
  explicit Heard(Calls* out) : out_(out) {}
  void OnStart() override { out_->push_back("start"); }
  void OnFrame() override { out_->push_back("frame"); }
  void OnAdReady(std::string_view p) override { Note("ready " + std::string(p)); }
  void OnAdError(std::string_view m) override { Note("error " + std::string(m)); }
  void OnAdStarted(std::string_view p) override { Note("started " + std::string(p)); }
  void OnAdFinished(std::string_view p, AdOutcome o) override { Note("finished " + std::string(p) + " " + Name(o)); }

 private:
  void Note(std::string what) {
    if (engine().input().GetKeyDown(engine::Key::Space)) what += " (after input)";
    out_->push_back(std::move(what));
  }
  Calls* out_;
};

// Keeps only the notifications, dropping the start and frame steps.
Calls Notes(const Calls& calls) {
  Calls out;
  for (const auto& c : calls)
    if (c != "start" && c != "frame") out.push_back(c);
  return out;
}

// --- the service as the engine drives it, with the scripted one --------------------------

struct AdServiceFrame : testing::Test {
  ScriptedAdService* ads = nullptr;
  Engine e{Config()};
  Calls heard;

  engine::EngineConfig Config() {
    engine::EngineConfig c = TestConfig();
    c.adService = [this](Engine&) {
      auto s = std::make_unique<ScriptedAdService>();
      ads = s.get();
      return s;
    };
    return c;
  }
  Heard& MakeListener(const char* name = "listener") {
    Heard& h = e.CreateObject(name).AddComponent<Heard>(&heard);
    ads->AddListener(h);
    return h;
  }
};

TEST_F(AdServiceFrame, ConfigProvidesTheService) {
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(&e.ads(), ads);
}

// After the input step (the listener already sees this frame's key), before the start-ups
// and every step; queued during a frame, heard in the next.
TEST_F(AdServiceFrame, NotificationsArriveRightAfterTheInputStep) {
  MakeListener();
  e.input().KeyDown(engine::Key::Space);
  ads->SendReady("Video");
  e.Frame(kFrame);
  EXPECT_EQ(heard, (Calls{"ready Video (after input)", "start", "frame"}));

  heard.clear();
  e.Frame(kFrame);  // nothing queued
  ads->SendError("late");
  EXPECT_EQ(heard, (Calls{"frame"}));
  e.Frame(kFrame);
  EXPECT_EQ(heard, (Calls{"frame", "error late", "frame"}));
}

TEST_F(AdServiceFrame, EveryKindReachesEachListenerOnceInTheOrderSent) {
  Heard& first = MakeListener("first");
  ads->AddListener(first);  // again: still heard once
  MakeListener("second");
  ads->SendReady("Banner");
  ads->SendStarted("Rewarded_Video");
  ads->SendFinished("Rewarded_Video", AdOutcome::Skipped);
  ads->SendError("no fill");
  e.Frame(kFrame);
  EXPECT_EQ(Notes(heard), (Calls{"ready Banner", "ready Banner", "started Rewarded_Video", "started Rewarded_Video",
                                 "finished Rewarded_Video skipped", "finished Rewarded_Video skipped", "error no fill",
                                 "error no fill"}));
  EXPECT_EQ(ads->Count("AddListener"), 3u);
  EXPECT_EQ(ads->ListenerCount(), 2u);
}

TEST_F(AdServiceFrame, DestroyedAndDestroyPendingListenersAreNotCalled) {
  Heard& gone = MakeListener("gone");
  Heard& going = MakeListener("going");
  gone.gameObject().Destroy();
  e.Frame(kFrame);
  ASSERT_EQ(ads->ListenerCount(), 1u);
  going.gameObject().Destroy();  // between frames: pending until the end of the next
  heard.clear();
  ads->SendReady("Video");
  e.Frame(kFrame);
  e.Frame(kFrame);
  EXPECT_TRUE(Notes(heard).empty());
  EXPECT_EQ(ads->ListenerCount(), 0u);
  EXPECT_EQ(ads->PendingNotificationCount(), 0u);
}

// Unscaled, clamped like the game clock, and counted from the frame times passed, not a clock.
TEST_F(AdServiceFrame, CountsTheHostsFrameTimeEvenAtTimeScaleZero) {
  e.SetTimeScale(0.0f);
  e.RunFrames(60, kFrame);
  EXPECT_NEAR(ads->unscaledSeconds(), 1.0, 1e-9);
  EXPECT_EQ(e.Time(), 0.0);
  e.Frame(3.0);
  EXPECT_NEAR(ads->unscaledSeconds(), 1.0 + Engine::kMaxFrameSeconds, 1e-9);
}

// --- the house adverts -------------------------------------------------------------------

struct LocalAds : testing::Test {
  Engine e{TestConfig()};
  LocalAdService& ads = dynamic_cast<LocalAdService&>(e.ads());
  Calls heard;
  Heard* listener = nullptr;

  void SetUp() override {
    // The adverts themselves; their pacing has a test of its own.
    ads.SetPacing(LocalAdService::kUncapped);
    listener = &e.CreateObject("listener").AddComponent<Heard>(&heard);
    ads.AddListener(*listener);
  }
  void Prepare() {
    ads.Initialize("1234567");
    e.RunFrames(90, kFrame);
    ASSERT_TRUE(ads.IsReady("Video"));
    heard.clear();
  }
};

TEST(LocalAdsReady, EveryPlacementIsReadyAfterItsDelayInUnscaledTime) {
  for (const float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    Engine fresh{TestConfig()};  // no service configured: the house adverts
    auto& local = dynamic_cast<LocalAdService&>(fresh.ads());
    local.SetPacing(LocalAdService::kUncapped);
    Calls notes;
    local.AddListener(fresh.CreateObject("l").AddComponent<Heard>(&notes));
    fresh.SetTimeScale(scale);
    fresh.RunFrames(30, kFrame);  // nothing is prepared before the service is initialised
    local.Initialize("1234567");
    fresh.RunFrames(89, kFrame);
    for (const char* p : {"Video", "Rewarded_Video", "Banner"}) EXPECT_FALSE(local.IsReady(p));
    EXPECT_TRUE(Notes(notes).empty());
    fresh.Frame(kFrame);  // 1.5 s after initialise: ready, and heard in the same frame
    for (const char* p : {"Video", "Rewarded_Video", "Banner"}) EXPECT_TRUE(local.IsReady(p));
    EXPECT_EQ(Notes(notes), (Calls{"ready Video", "ready Rewarded_Video", "ready Banner"}));
    EXPECT_FALSE(local.IsReady("Elsewhere"));
  }
}

TEST_F(LocalAds, ShowOfAPlacementNotReadyDoesNothing) {
  ads.Show("Video");
  ads.Initialize("1234567");
  e.Frame(kFrame);
  ads.Show("Rewarded_Video");
  ads.ShowBanner("Banner");
  e.Frame(kFrame);
  EXPECT_FALSE(ads.advert());
  EXPECT_FALSE(ads.banner().shown);
  EXPECT_FALSE(e.input().blocked());
  EXPECT_TRUE(Notes(heard).empty());
}

TEST_F(LocalAds, RewardedAdvertCannotBeClosedBeforeItsCountdown) {
  Prepare();
  ads.Show("Rewarded_Video");
  ASSERT_TRUE(ads.advert());
  EXPECT_EQ(ads.advert()->placementId, "Rewarded_Video");
  EXPECT_TRUE(ads.advert()->rewarded);
  e.SetTimeScale(0.0f);  // the game stands still under its advert; the countdown does not
  e.RunFrames(299, kFrame);
  EXPECT_NEAR(ads.advert()->secondsShown, 299 * kFrame, 1e-9);
  EXPECT_FALSE(ads.advert()->closable);
  EXPECT_FALSE(ads.Close());
  EXPECT_TRUE(ads.advert());
  EXPECT_EQ(Notes(heard), (Calls{"started Rewarded_Video"}));

  e.Frame(kFrame);
  EXPECT_TRUE(ads.advert()->closable);
  EXPECT_TRUE(ads.Close());
  EXPECT_FALSE(ads.advert());
  e.Frame(kFrame);
  EXPECT_EQ(Notes(heard), (Calls{"started Rewarded_Video", "finished Rewarded_Video completed"}));
  EXPECT_TRUE(ads.IsReady("Rewarded_Video"));  // house adverts need no reloading
}

TEST_F(LocalAds, InterstitialClosesAtOnceSkippedOrCompletedByTimeShown) {
  struct Case {
    int frames;
    const char* finished;
  };
  Prepare();
  for (const Case c : {Case{0, "finished Video skipped"}, Case{299, "finished Video skipped"},
                       Case{300, "finished Video completed"}}) {
    SCOPED_TRACE(c.frames);
    heard.clear();
    ads.Show("Video");
    ASSERT_TRUE(ads.advert());
    EXPECT_TRUE(ads.advert()->closable);
    e.RunFrames(c.frames, kFrame);
    EXPECT_TRUE(ads.Close());
    e.Frame(kFrame);
    EXPECT_EQ(Notes(heard), (Calls{"started Video", c.finished}));
  }
}

TEST_F(LocalAds, GameGetsNoInputWhileAFullScreenAdvertIsUpAndAllBackAfter) {
  Prepare();
  engine::Input& in = e.input();
  auto press = [&] {
    in.MouseDown({10.0f, 10.0f});
    in.KeyDown(engine::Key::Left);
    in.SetTouches({engine::Touch{1, engine::TouchPhase::Began, {20.0f, 20.0f}}});
  };
  auto seen = [&] { return in.GetMouseButtonDown(0) || in.GetKeyDown(engine::Key::Left) || in.touchCount() > 0; };

  ads.Show("Video");
  EXPECT_TRUE(in.blocked());
  EXPECT_FALSE(ads.IsReady("Rewarded_Video"));  // one full-screen advert at a time
  ads.Show("Rewarded_Video");
  EXPECT_EQ(ads.advert()->placementId, "Video");
  press();
  e.Frame(kFrame);
  EXPECT_FALSE(seen());

  // The tap on the close control is reported before the close: it must not reach the game.
  press();
  ASSERT_TRUE(ads.Close());
  e.Frame(kFrame);
  EXPECT_FALSE(seen());
  EXPECT_FALSE(in.blocked());

  press();
  e.Frame(kFrame);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetKeyDown(engine::Key::Left));
  EXPECT_EQ(in.touchCount(), 1);
}

// An interstitial asked for during a beat waits for its end and then runs its whole time; the
// input is the beat's to hold meanwhile, and comes back after it.
TEST_F(LocalAds, AnAdvertAskedForDuringABeatComesUpWhenItEndsWithItsWholeTime) {
  Prepare();
  engine::GameObject& panel = e.CreateObject("panel");
  e.Beat(panel, 0.5);
  ads.Show("Video");
  EXPECT_FALSE(ads.advert());
  EXPECT_FALSE(ads.IsReady("Rewarded_Video"));  // still one full-screen advert at a time
  e.input().KeyDown(engine::Key::Left);
  e.RunFrames(29, kFrame);
  EXPECT_FALSE(e.input().GetKeyDown(engine::Key::Left));
  EXPECT_TRUE(e.InBeat());
  EXPECT_FALSE(ads.advert());
  EXPECT_TRUE(Notes(heard).empty());
  e.Frame(kFrame);
  EXPECT_FALSE(e.InBeat());
  ASSERT_TRUE(ads.advert());
  EXPECT_EQ(ads.advert()->secondsShown, 0.0);
  EXPECT_TRUE(e.input().blocked());
  e.RunFrames(300, kFrame);
  EXPECT_TRUE(ads.Close());
  e.Frame(kFrame);
  EXPECT_EQ(Notes(heard), (Calls{"started Video", "finished Video completed"}));
}

TEST_F(LocalAds, BannerStripAtTheBottomCentreHiddenAndShownAgain) {
  Prepare();
  ads.SetBannerPosition(engine::BannerPosition::BottomCenter);
  ads.ShowBanner("Banner");
  EXPECT_TRUE(ads.banner().shown);
  EXPECT_EQ(ads.banner().position, engine::BannerPosition::BottomCenter);
  EXPECT_EQ(ads.banner().placementId, "Banner");
  EXPECT_FALSE(e.input().blocked());  // the game goes on beside a banner
  ads.HideBanner();
  EXPECT_FALSE(ads.banner().shown);
  EXPECT_TRUE(ads.IsReady("Banner"));
  ads.ShowBanner("Banner");
  EXPECT_TRUE(ads.banner().shown);
}

TEST_F(LocalAds, PlacementOfTheWrongKindIsReportedAsAnError) {
  Prepare();
  ads.Show("Banner");
  ads.ShowBanner("Video");
  ads.Show("Elsewhere");
  e.Frame(kFrame);
  EXPECT_FALSE(ads.advert());
  EXPECT_FALSE(ads.banner().shown);
  EXPECT_EQ(Notes(heard), (Calls{"error no full-screen placement \"Banner\"", "error no banner placement \"Video\"",
                                 "error no full-screen placement \"Elsewhere\""}));
}

TEST_F(LocalAds, SecondInitializeChangesNothing) {
  ads.Initialize("1234567");
  e.RunFrames(45, kFrame);
  ads.Initialize("7654321", true);  // half-way: does not start the preparation over
  e.RunFrames(45, kFrame);
  EXPECT_TRUE(ads.IsReady("Banner"));
  EXPECT_EQ(ads.gameId(), "1234567");
  EXPECT_FALSE(ads.testMode());

  ads.Initialize("7654321", true);  // once ready: still ready, nothing heard twice
  e.RunFrames(120, kFrame);
  EXPECT_TRUE(ads.IsReady("Video"));
  EXPECT_EQ(Notes(heard), (Calls{"ready Video", "ready Rewarded_Video", "ready Banner"}));
  EXPECT_EQ(ads.ListenerCount(), 1u);
}

TEST_F(LocalAds, NotificationsToADestroyedListenerAreDropped) {
  ads.Initialize("1234567");
  listener->gameObject().Destroy();
  e.RunFrames(90, kFrame);
  ads.Show("Video");
  ads.Close();
  e.RunFrames(2, kFrame);
  EXPECT_TRUE(Notes(heard).empty());
  EXPECT_EQ(ads.ListenerCount(), 0u);
}

// The shipped pacing, in unscaled time and whoever asks: no interstitial in the first three
// minutes, then at most one in each three after the last one came up; rewarded adverts are
// never held back and do not count towards it. Only what came up is counted.
TEST(LocalAdsPacing, InterstitialsComeAtMostOnceInEachStretchAndRewardedOnesAlways) {
  Engine fresh{TestConfig()};
  auto& local = dynamic_cast<LocalAdService&>(fresh.ads());
  ASSERT_EQ(local.pacing().firstAfterSeconds, 180.0);
  ASSERT_EQ(local.pacing().gapSeconds, 180.0);
  local.Initialize("1234567");
  fresh.SetTimeScale(0.0f);  // a stopped game's time is no matter: the service counts its own
  auto secondsOn = [&](double seconds) { fresh.RunFrames(static_cast<int>(seconds * 60.0 + 0.5), kFrame); };
  auto showAndClose = [&](const char* placement) {
    local.Show(placement);
    if (local.advert() && std::string(placement) == "Rewarded_Video")
      secondsOn(LocalAdService::kRewardedCountdownSeconds);
    local.Close();
    fresh.Frame(kFrame);
  };

  secondsOn(10.0);
  for (int ask = 0; ask < 3; ++ask) showAndClose("Video");  // game overs and pauses asking
  EXPECT_FALSE(local.IsReady("Video"));
  EXPECT_TRUE(local.IsReady("Rewarded_Video"));
  showAndClose("Rewarded_Video");
  EXPECT_EQ(local.shown().interstitial, 0);
  EXPECT_EQ(local.shown().rewarded, 1);

  secondsOn(180.0 - 10.0 - 5.0 - 4 * kFrame - 1.0);  // a second short of three minutes
  EXPECT_FALSE(local.IsReady("Video"));
  secondsOn(1.0);
  EXPECT_TRUE(local.IsReady("Video"));
  showAndClose("Video");
  showAndClose("Video");  // asked again at once: held back
  EXPECT_EQ(local.shown().interstitial, 1);

  secondsOn(179.0);
  EXPECT_FALSE(local.IsReady("Video"));
  showAndClose("Rewarded_Video");
  secondsOn(1.0);
  EXPECT_TRUE(local.IsReady("Video"));
  showAndClose("Video");
  EXPECT_EQ(local.shown().interstitial, 2);
  EXPECT_EQ(local.shown().rewarded, 2);
}

}  // namespace
}  // namespace enginetest
