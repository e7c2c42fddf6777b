// scripted_ad_service.h: an advertising service that the test drives: it writes down every
// call made to it, in order, answers "is ready" from what the test set, and sends the
// notifications the test asks for (delivered, like any service's, at the frame's advert point).
//
// The calls read like "Initialize 1234567 test", "AddListener", "IsReady Banner",
// "Show Video", "SetBannerPosition BottomCenter", "ShowBanner Banner", "HideBanner".
// Depends on: ad_service.h.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ad_service.h"

namespace engine {

class ScriptedAdService : public AdService {
 public:
  void Initialize(std::string_view gameId, bool testMode = false) override;
  bool IsReady(std::string_view placementId) const override;
  void Show(std::string_view placementId) override;
  void SetBannerPosition(BannerPosition position) override;
  void ShowBanner(std::string_view placementId) override;
  void HideBanner() override;

  // --- the test's side --------------------------------------------------------------------
  void SetReady(std::string_view placementId, bool ready = true);
  void SendReady(std::string_view placementId) { NotifyReady(placementId); }
  void SendError(std::string_view message) { NotifyError(message); }
  void SendStarted(std::string_view placementId) { NotifyStarted(placementId); }
  void SendFinished(std::string_view placementId, AdOutcome outcome) { NotifyFinished(placementId, outcome); }

  const std::vector<std::string>& calls() const { return calls_; }
  std::size_t Count(std::string_view call) const;
  void ClearCalls() { calls_.clear(); }
  // The unscaled time the engine has let run on since this service was made.
  double unscaledSeconds() const { return unscaledSeconds_; }

 protected:
  void Advance(double unscaledSeconds) override { unscaledSeconds_ += unscaledSeconds; }
  void ListenerAdded() override { calls_.push_back("AddListener"); }

 private:
  // "is ready" is asked from const code paths too; asking is still a call worth seeing.
  mutable std::vector<std::string> calls_;
  std::set<std::string, std::less<>> ready_;
  double unscaledSeconds_ = 0.0;
};

}  // namespace engine
