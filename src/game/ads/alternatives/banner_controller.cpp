// banner_controller.cpp: the stand-alone banner.
// Depends on: banner_controller.h, engine/ad_service.h, engine/engine.h.
#include "game/ads/alternatives/banner_controller.h"

#include "engine/ad_service.h"
#include "engine/engine.h"

namespace game {

void BannerController::OnCreate() { bannerController = this; }

void BannerController::BannerShow() {
  engine().ads().Initialize(gameId, testMode);
  // A second press while still waiting must not leave two waits that both show the banner.
  StopRoutine(waiting_);
  waiting_ = StartRoutine(ShowWhenReady());
}

engine::Routine BannerController::ShowWhenReady() {
  engine::AdService& ads = engine().ads();
  // Frame by frame rather than on game time: the service readies its placements in unscaled
  // time, and the banner should come up even while the game stands still.
  while (!ads.IsReady(placementId)) co_await engine::NextFrame{};
  ads.SetBannerPosition(engine::BannerPosition::BottomCenter);
  ads.ShowBanner(placementId);
}

}  // namespace game
