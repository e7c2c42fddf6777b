// local_ad_service.h: the advertising service the game ships with: house adverts, made and
// shown on the device, with no network and no account behind them.
//
// After the first Initialize, each placement ("Video", "Rewarded_Video", "Banner") is prepared
// for kPrepareSeconds of unscaled time and then reported ready. "Video" and "Rewarded_Video"
// are full-screen adverts with a close control; the rewarded one can be closed only once its
// countdown has run. While a full-screen advert is up the game beneath gets no input. "Banner"
// is a strip at the bottom centre. What is on the screen is plain state, which the front-end
// draws and whose close control it calls (Close()). An advert asked for during a hold-back
// (the engine's beat) is neither up nor blocking until the hold ends; it is started then.
//
// Interstitials are paced as an advertising network caps them: none in a session's first
// minutes, then at most one in each stretch of minutes after the last one shown; "Video" reads
// not ready in between, whoever asks and however often. Rewarded adverts are never capped: the
// player asks for them. The service counts the adverts it really put on the screen, by kind.
// Depends on: ad_service.h, input.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ad_service.h"
#include "engine/input.h"

namespace engine {

class LocalAdService : public AdService {
 public:
  static constexpr double kPrepareSeconds = 1.5;
  static constexpr double kAdvertSeconds = 5.0;  // how long a full-screen house advert runs
  static constexpr double kRewardedCountdownSeconds = kAdvertSeconds;
  static constexpr std::string_view kInterstitial = "Video";
  static constexpr std::string_view kRewarded = "Rewarded_Video";
  static constexpr std::string_view kBanner = "Banner";

  struct FullScreenAdvert {
    std::string placementId;
    bool rewarded = false;
    double secondsShown = 0.0;  // unscaled
    bool closable = false;
  };
  // The interstitials' frequency cap, in unscaled seconds since Initialize: the first may come
  // up `firstAfterSeconds` in, each later one `gapSeconds` after the last one came up.
  struct Pacing {
    double firstAfterSeconds = 180.0;
    double gapSeconds = 180.0;
  };
  static constexpr Pacing kUncapped{0.0, 0.0};
  // The full-screen adverts that came up, by kind.
  struct Shown {
    int interstitial = 0;
    int rewarded = 0;
  };
  struct Banner {
    bool shown = false;
    BannerPosition position = BannerPosition::BottomCenter;
    std::string placementId;
  };

  explicit LocalAdService(Input& input) : input_(input) {}

  // Only the first call counts: a later one (another component's, with its own identifier)
  // neither starts the preparation over nor forgets what is ready or who listens.
  void Initialize(std::string_view gameId, bool testMode = false) override;
  bool IsReady(std::string_view placementId) const override;
  void Show(std::string_view placementId) override;
  void SetBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
  void ShowBanner(std::string_view placementId) override;
  void HideBanner() override { banner_.shown = false; }
  void HoldBack(double unscaledSeconds) override { holdLeft_ = unscaledSeconds; }
  void SetPacing(Pacing pacing) { pacing_ = pacing; }
  const Pacing& pacing() const { return pacing_; }
  const Shown& shown() const { return shown_; }
  // Unscaled seconds since the first Initialize, which the pacing counts.
  double sessionSeconds() const { return sinceInitialize_; }

  // --- for the front-end ------------------------------------------------------------------
  const std::optional<FullScreenAdvert>& advert() const { return advert_; }
  // The close control: takes the advert down and reports it finished; false, and nothing
  // happens, when there is none or it cannot be closed yet.
  bool Close();
  const Banner& banner() const { return banner_; }

  bool initialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }

 protected:
  void Advance(double unscaledSeconds) override;

 private:
  static bool IsFullScreen(std::string_view placementId);
  bool InterstitialDue() const;
  void StartAdvert(FullScreenAdvert advert);

  Input& input_;
  bool initialized_ = false;
  bool prepared_ = false;
  std::string gameId_;
  bool testMode_ = false;
  double sinceInitialize_ = 0.0;
  std::optional<FullScreenAdvert> advert_;
  double holdLeft_ = 0.0;                    // of a hold-back (HoldBack)
  std::optional<FullScreenAdvert> waiting_;  // asked for during it
  bool giveInputBack_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  Banner banner_;
  Pacing pacing_;
  Shown shown_;
  double lastInterstitialAt_ = -1.0;  // since Initialize, when the last one came up; -1: none yet
};

}  // namespace engine
