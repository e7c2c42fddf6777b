// ad_controller_new.h: the one place that talks to the advertising service: interstitial,
// rewarded and banner adverts on request, and the service's notifications written to the log.
// It lives for the whole run: the first one made is kept across level loads, and the copy each
// later level brings along removes itself before it ever starts.
// Depends on: ad_settings.h, engine/ad_service.h, engine/component.h, engine/handle.h,
// engine/routine.h.
#pragma once

#include <string>
#include <string_view>

#include "engine/ad_service.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "game/ads/ad_settings.h"

namespace game {

class AdControllerNew : public engine::Component, public engine::AdListener {
 public:
  static inline engine::Ref<AdControllerNew> instance;

  void OnCreate() override;
  void OnStart() override;

  // None of them tells the caller what became of the advert; a request that cannot be served
  // now is dropped (the banner's is retried).
  void ShowVideo();
  void ShowRewardedVideo();
  void ShowBanner();
  void HideBanner();

  // The service's notifications.
  void OnAdReady(std::string_view placementId) override;
  void OnAdError(std::string_view message) override;
  void OnAdStarted(std::string_view placementId) override;
  void OnAdFinished(std::string_view placementId, engine::AdOutcome outcome) override;

 private:
  engine::Routine RepeatShowBanner();

  std::string gameId = CurrentAdSettings().gameId;
};

}  // namespace game
