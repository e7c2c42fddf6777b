// ad_settings.h: the advertising service's game identifiers, deployment settings that belong
// to the account the adverts are served under, kept in one place rather than in the components.
//
// The components take their identifiers from CurrentAdSettings() when they are made, so an
// application that deploys under another account sets them before its first level is built:
//   game::CurrentAdSettings() = game::AdSettings{"1234567", "7654321"};
// Depends on: nothing but the standard library.
#pragma once

#include <string>

namespace game {

struct AdSettings {
  std::string gameId = "3961427";        // the ads controller's (AdControllerNew)
  std::string bannerGameId = "3961428";  // the stand-alone banner's (BannerController)
};

// Process-wide; main thread only, like the rest of the game.
AdSettings& CurrentAdSettings();

}  // namespace game
