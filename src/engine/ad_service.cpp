// ad_service.cpp: the notification queue and its delivery to the listening components.
// Depends on: ad_service.h, diagnostics.h, game_object.h.
#include "engine/ad_service.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/diagnostics.h"
#include "engine/game_object.h"

namespace engine {

void AdService::Update(double unscaledSeconds) {
  Advance(unscaledSeconds);
  if (pending_.empty()) return;
  // A listener may ask for an advert from inside a notification; what that queues is for the
  // next frame, so one frame's delivery always ends.
  const std::vector<Notification> due = std::exchange(pending_, {});
  for (const Notification& n : due) Deliver(n);
  std::erase_if(listeners_, [](const Ref<Component>& l) { return !l; });
}

std::size_t AdService::ListenerCount() const {
  return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                [](const Ref<Component>& l) { return static_cast<bool>(l); }));
}

void AdService::AddListenerHandle(Ref<Component> listener) {
  ListenerAdded();
  if (!listener) return;
  if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listeners_.push_back(listener);
}

void AdService::NotifyReady(std::string_view placementId) {
  pending_.push_back({Kind::Ready, std::string(placementId), AdOutcome::Completed});
}

void AdService::NotifyError(std::string_view message) {
  pending_.push_back({Kind::Error, std::string(message), AdOutcome::Completed});
}

void AdService::NotifyStarted(std::string_view placementId) {
  pending_.push_back({Kind::Started, std::string(placementId), AdOutcome::Completed});
}

void AdService::NotifyFinished(std::string_view placementId, AdOutcome outcome) {
  pending_.push_back({Kind::Finished, std::string(placementId), outcome});
}

void AdService::Deliver(const Notification& n) {
  // A snapshot: a listener added during delivery hears from the next notification on.
  const std::vector<Ref<Component>> listeners = listeners_;
  for (const Ref<Component>& handle : listeners) {
    Component* c = handle.get();
    // Like every other call into game code: only while the object is active and not going.
    if (!c || !c->enabled() || c->gameObject().IsDestroyPending()) continue;
    auto* listener = dynamic_cast<AdListener*>(c);
    if (!listener) continue;
    try {
      switch (n.kind) {
        case Kind::Ready: listener->OnAdReady(n.text); break;
        case Kind::Error: listener->OnAdError(n.text); break;
        case Kind::Started: listener->OnAdStarted(n.text); break;
        case Kind::Finished: listener->OnAdFinished(n.text, n.outcome); break;
      }
    } catch (const std::exception& e) {
      Diagnostic("ads", std::string("notification failed: ") + e.what());
    }
  }
}

}  // namespace engine
