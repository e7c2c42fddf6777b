// local_ad_service.cpp: the house adverts: preparation, the full-screen adverts with their
// close control and input block, and the banner strip.
// Depends on: local_ad_service.h.
#include "engine/local_ad_service.h"

#include <utility>

namespace engine {

namespace {

// The same tolerance as the engine's waits, so 1.5 s at 60 frames per second is 90 frames.
constexpr double kEpsilon = 1e-6;

}  // namespace

bool LocalAdService::IsFullScreen(std::string_view placementId) {
  return placementId == kInterstitial || placementId == kRewarded;
}

void LocalAdService::Initialize(std::string_view gameId, bool testMode) {
  if (initialized_) return;
  initialized_ = true;
  gameId_ = std::string(gameId);
  testMode_ = testMode;
}

bool LocalAdService::InterstitialDue() const {
  const double now = sinceInitialize_ + kEpsilon;
  if (lastInterstitialAt_ < 0.0) return now >= pacing_.firstAfterSeconds;
  return now >= lastInterstitialAt_ + pacing_.gapSeconds;
}

bool LocalAdService::IsReady(std::string_view placementId) const {
  if (!prepared_) return false;
  if (placementId == kBanner) return true;
  if (placementId == kInterstitial && !InterstitialDue()) return false;
  // One full-screen advert at a time: none can be shown over another.
  return IsFullScreen(placementId) && !advert_ && !waiting_;
}

void LocalAdService::Show(std::string_view placementId) {
  if (!IsFullScreen(placementId)) {
    NotifyError("no full-screen placement \"" + std::string(placementId) + "\"");
    return;
  }
  if (!IsReady(placementId)) return;
  FullScreenAdvert advert{std::string(placementId), placementId == kRewarded, 0.0, placementId != kRewarded};
  if (holdLeft_ > kEpsilon) {
    waiting_ = std::move(advert);
    return;
  }
  StartAdvert(std::move(advert));
}

void LocalAdService::StartAdvert(FullScreenAdvert advert) {
  advert_ = std::move(advert);
  if (advert_->rewarded) {
    ++shown_.rewarded;
  } else {
    ++shown_.interstitial;
    lastInterstitialAt_ = sinceInitialize_;
  }
  giveInputBack_ = false;
  input_.SetBlocked(true);
  NotifyStarted(advert_->placementId);
}

void LocalAdService::ShowBanner(std::string_view placementId) {
  if (placementId != kBanner) {
    NotifyError("no banner placement \"" + std::string(placementId) + "\"");
    return;
  }
  if (!IsReady(placementId)) return;
  banner_.shown = true;
  banner_.position = bannerPosition_;
  banner_.placementId = std::string(placementId);
}

bool LocalAdService::Close() {
  if (!advert_ || !advert_->closable) return false;
  const bool watched = advert_->secondsShown + kEpsilon >= kAdvertSeconds;
  NotifyFinished(advert_->placementId, watched ? AdOutcome::Completed : AdOutcome::Skipped);
  advert_.reset();
  // The tap on the close control, and anything else reported under the advert, must not reach
  // the game: the input stays blocked through the next input step and is given back after it.
  giveInputBack_ = true;
  return true;
}

void LocalAdService::Advance(double unscaledSeconds) {
  if (giveInputBack_) {
    giveInputBack_ = false;
    input_.SetBlocked(false);
  }
  if (initialized_) sinceInitialize_ += unscaledSeconds;
  if (initialized_ && !prepared_) {
    if (sinceInitialize_ + kEpsilon >= kPrepareSeconds) {
      prepared_ = true;
      NotifyReady(kInterstitial);
      NotifyReady(kRewarded);
      NotifyReady(kBanner);
    }
  }
  if (holdLeft_ > 0.0 && (holdLeft_ -= unscaledSeconds) <= kEpsilon) {
    holdLeft_ = 0.0;
    if (waiting_) {
      StartAdvert(*std::exchange(waiting_, std::nullopt));
      return;  // its time starts with the next frame's
    }
  }
  if (advert_) {
    advert_->secondsShown += unscaledSeconds;
    if (advert_->rewarded && advert_->secondsShown + kEpsilon >= kRewardedCountdownSeconds) advert_->closable = true;
  }
}

}  // namespace engine
