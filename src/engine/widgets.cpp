/*
 * Runs a click's handlers, configured ones first, if the button is interactable, active and not
 * being destroyed.
 */
#include "engine/widgets.h"

#include "engine/engine.h"

namespace engine {

void ClickEvent::Invoke() const {
  const std::vector<Configured> configured = configured_;
  const std::vector<std::function<void()>> runtime = runtime_;
  // Targets are tested just before each call, so earlier handlers can affect the outcome.
  for (const Configured& c : configured)
    if (c.free || c.target) c.fn();
  for (const auto& fn : runtime) fn();
}

void Button::Click() {
  if (!interactable || !gameObject().activeInHierarchy() || gameObject().IsDestroyPending()) return;
  onClick.Invoke();
}

}  // namespace engine
