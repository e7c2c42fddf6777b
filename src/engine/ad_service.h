// ad_service.h: the advertising service as the game sees it: initialise, listen, ask whether a
// placement is ready, show it, and place, show or hide the banner.
//
// The engine owns one service (Engine::ads()). Whatever the implementation, its notifications
// (ready, error, started, finished) are queued and handed to the listeners at one fixed point
// of the frame, right after the input step (docs/engine.md), on the main thread. The service
// counts unscaled time: adverts are asked for exactly when the game stands still (time scale
// 0), and in the deterministic mode it counts the frame times the host passes, never a clock.
// Listeners are components held by weak handles, so a destroyed listener is simply not called.
// Depends on: component.h, handle.h.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {

enum class AdOutcome { Completed, Skipped, Failed };

enum class BannerPosition { BottomCenter };

// What a listening component implements, next to being a Component.
class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void OnAdReady(std::string_view placementId) = 0;
  virtual void OnAdError(std::string_view message) = 0;
  virtual void OnAdStarted(std::string_view placementId) = 0;
  virtual void OnAdFinished(std::string_view placementId, AdOutcome outcome) = 0;
};

class AdService {
 public:
  AdService() = default;
  virtual ~AdService() = default;
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // --- called by game code ----------------------------------------------------------------
  virtual void Initialize(std::string_view gameId, bool testMode = false) = 0;
  // Registering the same listener again changes nothing.
  template <class T>
  requires(std::is_base_of_v<Component, T>&& std::is_base_of_v<AdListener, T>) void AddListener(T& listener) {
    AddListenerHandle(Ref<Component>(static_cast<Component&>(listener)));
  }
  virtual bool IsReady(std::string_view placementId) const = 0;
  virtual void Show(std::string_view placementId) = 0;
  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void ShowBanner(std::string_view placementId) = 0;
  // Takes the banner off the screen; it stays loaded for the next ShowBanner.
  virtual void HideBanner() = 0;
  // A full-screen advert asked for within the next `unscaledSeconds` comes up when they have
  // passed, with its whole time (the engine's beat). A service that cannot wait shows at once.
  virtual void HoldBack(double /*unscaledSeconds*/) {}

  // --- called by the engine, once per frame ------------------------------------------------
  // Lets the service's own time run on by the unscaled frame time, then delivers what it has
  // queued. Notifications queued by the listeners themselves wait for the next frame.
  void Update(double unscaledSeconds);

  std::size_t ListenerCount() const;  // live ones only
  std::size_t PendingNotificationCount() const { return pending_.size(); }

 protected:
  virtual void Advance(double /*unscaledSeconds*/) {}
  // Told of every AddListener call, repeated ones included.
  virtual void ListenerAdded() {}

  void NotifyReady(std::string_view placementId);
  void NotifyError(std::string_view message);
  void NotifyStarted(std::string_view placementId);
  void NotifyFinished(std::string_view placementId, AdOutcome outcome);

 private:
  enum class Kind { Ready, Error, Started, Finished };
  struct Notification {
    Kind kind;
    std::string text;  // the placement, or for an error the message
    AdOutcome outcome;
  };

  void AddListenerHandle(Ref<Component> listener);
  void Deliver(const Notification& n);

  std::vector<Ref<Component>> listeners_;
  std::vector<Notification> pending_;
};

}  // namespace engine
