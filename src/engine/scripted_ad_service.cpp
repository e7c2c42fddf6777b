// scripted_ad_service.cpp: the test-driven advertising service.
// Depends on: scripted_ad_service.h.
#include "engine/scripted_ad_service.h"

#include <algorithm>

namespace engine {

void ScriptedAdService::Initialize(std::string_view gameId, bool testMode) {
  calls_.push_back("Initialize " + std::string(gameId) + (testMode ? " test" : ""));
}

// The question itself is logged before the answer is looked up, so asking changes what calls() and
// Count return.
bool ScriptedAdService::IsReady(std::string_view placementId) const {
  calls_.push_back("IsReady " + std::string(placementId));
  return ready_.find(placementId) != ready_.end();
}

// Only records the call; started and finished notifications come when the test sends them.
void ScriptedAdService::Show(std::string_view placementId) { calls_.push_back("Show " + std::string(placementId)); }

void ScriptedAdService::SetBannerPosition(BannerPosition position) {
  switch (position) {
    case BannerPosition::BottomCenter: calls_.push_back("SetBannerPosition BottomCenter"); break;
  }
}

void ScriptedAdService::ShowBanner(std::string_view placementId) {
  calls_.push_back("ShowBanner " + std::string(placementId));
}

void ScriptedAdService::HideBanner() { calls_.push_back("HideBanner"); }

void ScriptedAdService::SetReady(std::string_view placementId, bool ready) {
  // The set holds an id once, so repeating a call changes nothing, and withdrawing an unknown id
  // is harmless.
  if (ready) ready_.emplace(placementId);
  else if (auto it = ready_.find(placementId); it != ready_.end()) ready_.erase(it);
}

// Matches whole entries, arguments included: after ShowBanner("Banner"), "ShowBanner Banner"
// counts 1 and "ShowBanner" counts 0.
std::size_t ScriptedAdService::Count(std::string_view call) const {
  return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
}

}  // namespace engine
