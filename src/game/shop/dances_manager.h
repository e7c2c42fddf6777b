// dances_manager.h: the menu's dance shop. Sixteen dances at one price: a dance not yet bought
// opens the confirmation panel (or the not-enough-gold prompt), a bought one is picked, kept in
// the progress store and played on the dancing model at once.
//
// The confirmation panel is made modal at start-up: the buy step trusts the gold check made
// when the panel opened, so nothing outside the panel may be pressed while it is open. Its
// confirm and decline buttons must therefore sit inside it.
// Depends on: engine (component, game object, widgets, handle), game/common/bool_array.h;
// in the source also game/data/data_management.h (gold, bought flags, the pick),
// game/shop/dances.h (the model) and game/common/audio_manager.h (the click).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/widgets.h"
#include "game/common/bool_array.h"

namespace game {

class DancesManager : public engine::Component {
 public:
  static constexpr std::int32_t kDancePrice = 5000;  // gold, the same for every dance
  static constexpr int kDanceCount = 16;

  std::vector<engine::Ref<engine::Button>> dancesBtn;  // one per dance
  BoolArray dances;  // the store's bought flags, the same array, taken by InitializeDances
  std::int32_t selectedDances = 0;
  engine::Ref<engine::Text> coinText;
  std::vector<engine::Ref<engine::Image>> priceTagCoin;  // one per dance
  engine::Ref<engine::GameObject> purchase;              // the confirmation panel
  engine::Ref<engine::GameObject> PromoteTobuyCoins;     // the not-enough-gold prompt
  engine::Ref<engine::Button> yesPurchaseTank;           // the panel's confirm button

  void OnStart() override;
  void OnFrame() override;

  // The dance buttons' handlers, dance 0 to 15.
  void SelectedDanceOneDefaultGirl() { SelectDance(0); }
  void SelectedDanceTwoDefaultGirl() { SelectDance(1); }
  void SelectedDanceOneBoyNems() { SelectDance(2); }
  void SelectedDanceTwoBoyNems() { SelectDance(3); }
  void SelectedDanceOneBoyRedCrown() { SelectDance(4); }
  void SelectedDanceTwoBoyRedCrow() { SelectDance(5); }
  void SelectedDanceOneBoyWhiteCrown() { SelectDance(6); }
  void SelectedDanceTwoBoyWhiteCrow() { SelectDance(7); }
  void SelectedDanceOneGirlCrown() { SelectDance(8); }
  void SelectedDanceTwoGirlCrow() { SelectDance(9); }
  void SelectedDanceOneGirlRedCrown() { SelectDance(10); }
  void SelectedDanceTwoGirlRedCrow() { SelectDance(11); }
  void SelectedDanceOneGirlWhiteCrown() { SelectDance(12); }
  void SelectedDanceTwoGirlWhiteCrow() { SelectDance(13); }
  void SelectedDanceOneAnubis() { SelectDance(14); }
  void SelectedDanceTwoAnubis() { SelectDance(15); }

  // What the confirm button runs, installed by the offer of dance 0 to 15.
  void BuyDanceOne() { BuyDance(0); }
  void BuyDanceTwo() { BuyDance(1); }
  void BuyDanceThree() { BuyDance(2); }
  void BuyDanceFour() { BuyDance(3); }
  void BuyDanceFive() { BuyDance(4); }
  void BuyDanceSix() { BuyDance(5); }
  void BuyDanceSeven() { BuyDance(6); }
  void BuyDanceEight() { BuyDance(7); }
  void BuyDanceNine() { BuyDance(8); }
  void BuyDanceTen() { BuyDance(9); }
  void BuyDanceEleven() { BuyDance(10); }
  void BuyDanceTwelve() { BuyDance(11); }
  void BuyDanceThirteen() { BuyDance(12); }
  void BuyDanceFourteen() { BuyDance(13); }
  void BuyDanceFifteen() { BuyDance(14); }
  void BuyDanceSixteen() { BuyDance(15); }

  // Closes the confirmation panel; the level binds it to the confirm button.
  void YesButThisDance();
  void DanceOne();
  void DanceTwo();

 private:
  void InitializeDances();
  void SelectDance(int index);
  void BuyDance(int index);
};

}  // namespace game
