// ad_controller_new.cpp: the ads controller.
// Depends on: ad_controller_new.h, engine/engine.h, engine/game_object.h.
#include "game/ads/ad_controller_new.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/common/persistent_singleton.h"

namespace game {

namespace {

constexpr const char* kVideo = "Video";
constexpr const char* kRewardedVideo = "Rewarded_Video";
constexpr const char* kBanner = "Banner";
constexpr float kBannerRetrySeconds = 0.2f;

}  // namespace

void AdControllerNew::OnCreate() { ClaimPersistentSingleton(instance, *this); }

void AdControllerNew::OnStart() {
  engine::AdService& ads = engine().ads();
  ads.Initialize(gameId);
  ads.AddListener(*this);
}

void AdControllerNew::ShowVideo() {
  engine::AdService& ads = engine().ads();
  if (ads.IsReady(kVideo)) ads.Show(kVideo);
}

void AdControllerNew::ShowRewardedVideo() {
  engine::AdService& ads = engine().ads();
  if (ads.IsReady(kRewardedVideo)) ads.Show(kRewardedVideo);
  else Log("Rewarded is not ready!");
}

void AdControllerNew::ShowBanner() {
  engine::AdService& ads = engine().ads();
  if (ads.IsReady(kBanner)) {
    ads.SetBannerPosition(engine::BannerPosition::BottomCenter);
    ads.ShowBanner(kBanner);
  } else {
    StartRoutine(RepeatShowBanner());
  }
}

void AdControllerNew::HideBanner() { engine().ads().HideBanner(); }

engine::Routine AdControllerNew::RepeatShowBanner() {
  // Game time: while the game stands still at time scale 0, so does the retry.
  co_await engine::WaitSeconds{kBannerRetrySeconds};
  ShowBanner();
}

void AdControllerNew::OnAdReady(std::string_view /*placementId*/) { Log("Ad is Ready!"); }

void AdControllerNew::OnAdError(std::string_view message) { Log("ERROR: " + std::string(message)); }

void AdControllerNew::OnAdStarted(std::string_view /*placementId*/) { Log("Video Started!"); }

// Rewards are credited by whoever asked for the advert, when they asked; the outcome changes
// nothing here.
void AdControllerNew::OnAdFinished(std::string_view /*placementId*/, engine::AdOutcome /*outcome*/) {}

}  // namespace game
