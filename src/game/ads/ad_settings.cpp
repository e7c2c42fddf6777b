// ad_settings.cpp: the process-wide advertising settings.
// Depends on: ad_settings.h.
#include "game/ads/ad_settings.h"

namespace game {

AdSettings& CurrentAdSettings() {
  static AdSettings settings;
  return settings;
}

}  // namespace game
