// revive_offer.cpp: the key offered for an advert at a game over without keys (revive_offer.h).
// Depends on: revive_offer.h, ads controller, data store, counters.
#include "game/flow/revive_offer.h"

#include "game/ads/ad_controller_new.h"
#include "game/common/counters.h"
#include "game/data/data_management.h"

namespace game {

void ReviveOffer::OnStart() {
  if (offer) offer->SetActive(false);
}

bool ReviveOffer::Due() const {
  const DataManagement* store = DataManagement::instance.get();
  return !taken_ && store && store->ankhKey == 0 && gameOverPanel && gameOverPanel->activeInHierarchy();
}

void ReviveOffer::OnFrame() {
  const bool due = Due();
  if (due == offered_) return;
  offered_ = due;
  if (offer) offer->SetActive(due);
  // In the continue control's place: it has nothing to spend while the offer stands.
  if (due && showContinueButton) showContinueButton->SetActive(false);
}

void ReviveOffer::KeyForAdvert() {
  DataManagement* store = DataManagement::instance.get();
  if (taken_ || !store) return;
  taken_ = true;
  if (AdControllerNew::instance) AdControllerNew::instance->ShowRewardedVideo();
  AddToCount(store->ankhKey, 1);
  store->Save();
  if (RunSummary* s = summary.get()) s->NotPickedUp(0, 1);
  offered_ = false;
  if (offer) offer->SetActive(false);
  if (showContinueButton) showContinueButton->SetActive(true);
}

}  // namespace game
