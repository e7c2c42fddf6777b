// banner_controller.h: a banner shown on its own, under its own service settings, for levels
// that want a banner without going through the ads controller.
//
// No level builds one: the ads controller (ad_controller_new.h) shows the banner in both levels.
// It is kept, with its tests, for a level that wants a banner under settings of its own.
// Depends on: ad_settings.h, engine/component.h, engine/handle.h, engine/routine.h.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "game/ads/ad_settings.h"

namespace game {

class BannerController : public engine::Component {
 public:
  static inline engine::Ref<BannerController> bannerController;  // the latest one made

  void OnCreate() override;

  // Initialises the service with this component's settings and shows the banner at the bottom
  // centre once its placement is ready, checking each frame meanwhile.
  void BannerShow();

 private:
  engine::Routine ShowWhenReady();

  std::string gameId = CurrentAdSettings().bannerGameId;
  std::string placementId = "Banner";
  bool testMode = true;
  engine::RoutineId waiting_;
};

}  // namespace game
