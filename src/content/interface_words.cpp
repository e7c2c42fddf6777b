// interface_words.cpp: the table of interface_words.h.
// Depends on: interface_words.h, characters.h, game/flow/menu_scene.h and
// game/shop/dances_manager.h (the prices).
#include "content/interface_words.h"

#include <cstddef>
#include <string>

#include "content/characters.h"
#include "game/flow/menu_scene.h"
#include "game/shop/dances_manager.h"

namespace content {

namespace {

// Built up rather than "+" + number, which GCC 12 takes for an overlapping copy.
std::string Plus(int amount) {
  std::string text = "+";
  text += std::to_string(amount);
  return text;
}

}  // namespace

engine::UiWords InterfaceWords() {
  engine::UiWords words;
  words.labels = {
      // The menu view.
      {"Best Scores Button", "BEST RUNS"},
      {"Missions Button", "MISSIONS"},
      {"Play Button", "PLAY"},
      {"Daily Run Button", "DAILY RUN"},
      {"Characters Button", "HEROES"},
      {"Dances Button", "DANCES"},
      {"Reward Gold Button", Plus(game::MenuScene::kRewardGold)},
      {"Reward Key Button", Plus(1)},
      // A prompt closes with a plain OK; a purchase asks yes or no.
      {"Close * Prompt Button", "OK"},
      {"Yes * Button", "BUY"},
      {"No * Button", "NO"},
      // The shops.
      {"Select Tag *", "SELECT"},
      {"Selected Mark *", "IN USE"},
      {"* Dance One Button", "DANCE 1"},
      {"* Dance Two Button", "DANCE 2"},
      // The run.
      {"Resume Button", "RESUME"},
      {"Back To Menu Button", "MENU"},
      {"Try Again Button", "TRY AGAIN"},
      {"Share Button", "SHARE"},
      {"Continue With Key Button", "CONTINUE  1"},
      {"Continue Without Key Button", "NO KEYS"},
      {"Key For Advert Button", Plus(1)},
      {"Sideways Hint", "SWIPE LEFT OR RIGHT"},
      {"Jump Hint", "SWIPE UP"},
      {"Roll Hint", "SWIPE DOWN"},
      // The settings' switches.
      {"*Hints*", "HINTS"},
      {"*Sound*", "SOUND"},
      {"*Music*", "MUSIC"},
      {"*Picture*", "PICTURE"},
      {"*Vibration*", "VIBRATION"},
      {"*Motion*", "MOTION"},
  };
  words.captions = {{"Sideways Hint", "to change lane"}, {"Jump Hint", "to jump"}, {"Roll Hint", "to roll"}};
  words.titles = {{"Pause Panel", "PAUSED"},
                  {"Players Selection Panel", "HEROES"},
                  {"Dance Panel", "DANCES"},
                  {"Best Scores Panel", "BEST RUNS"},
                  {"Missions Panel", "MISSIONS"}};
  for (int i = 0; i < kCharacterCount; ++i) {
    const std::string& look = kLooks[static_cast<std::size_t>(i)];
    words.lookNames[look] = CharacterName(i);
    words.lookPrices[look] = game::MenuScene::kPrices[i];
  }
  words.dancePrice = game::DancesManager::kDancePrice;
  return words;
}

}  // namespace content
