// dances_manager.cpp: offers, purchases and picks of the dance shop.
// Depends on: dances_manager.h, game/data/{data_management,counters}.h, game/shop/dances.h,
// game/common/audio_manager.h.
#include "game/shop/dances_manager.h"

#include <cstddef>
#include <string>

#include "game/common/audio_manager.h"
#include "game/common/counters.h"
#include "game/data/data_management.h"
#include "game/shop/dances.h"

namespace game {
namespace {

// The move each dance plays. Every character's pair shares the first model's two moves; only
// the first pair has its own names.
using DanceMove = void (Dances::*)();
constexpr DanceMove kMoves[DancesManager::kDanceCount] = {
    &Dances::DefaultGirlDanceOne, &Dances::DefaultGirlDanceTwo, &Dances::BoyNemsDanceOne, &Dances::BoyNemslDanceTwo,
    &Dances::BoyNemsDanceOne,     &Dances::BoyNemslDanceTwo,    &Dances::BoyNemsDanceOne, &Dances::BoyNemslDanceTwo,
    &Dances::BoyNemsDanceOne,     &Dances::BoyNemslDanceTwo,    &Dances::BoyNemsDanceOne, &Dances::BoyNemslDanceTwo,
    &Dances::BoyNemsDanceOne,     &Dances::BoyNemslDanceTwo,    &Dances::BoyNemsDanceOne, &Dances::BoyNemslDanceTwo,
};

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// The entry's widget, or none when the level's list is shorter or the widget is gone.
template <class W>
W* Entry(const std::vector<engine::Ref<W>>& list, std::size_t index) {
  return index < list.size() ? list[index].get() : nullptr;
}

bool IsInside(const BoolArray& array, std::size_t index) { return array && index < array->size(); }

void PlayClick() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->ClickManager();
}

}  // namespace

void DancesManager::OnStart() {
  // See the header: the buy step relies on the panel holding the pointer. A level may have
  // made it modal already.
  if (engine::GameObject* panel = purchase.get())
    if (!panel->GetComponent<engine::ModalPanel>()) panel->AddComponent<engine::ModalPanel>();
  InitializeDances();
}

// A character bought, a reward or a run in the menu change the gold outside the shop: the label
// follows the store instead of waiting for the next purchase here.
void DancesManager::OnFrame() {
  if (DataManagement::instance) ShowCount(coinText.get(), DataManagement::instance->coinScore);
}

void DancesManager::InitializeDances() {
  DataManagement* store = DataManagement::instance.get();
  if (!store) return;
  ShowCount(coinText.get(), store->coinScore);
  // A stored index this build does not have counts as the default dance until a pick.
  selectedDances = store->SelectedDance();
  dances = store->dances;
  if (!dances) return;
  for (std::size_t i = 0; i < dances->size(); ++i)
    if ((*dances)[i])
      if (engine::Image* tag = Entry(priceTagCoin, i)) tag->gameObject().SetActive(false);
}

void DancesManager::SelectDance(int index) {
  DataManagement* store = DataManagement::instance.get();
  const auto at = static_cast<std::size_t>(index);
  // Without the store there is no gold to pay with and nowhere to keep the pick; a dance
  // beyond the bought flags could be paid for but never recorded. Neither is on offer.
  if (!store || !IsInside(dances, at)) return;

  if (!(*dances)[at]) {
    if (store->coinScore < kDancePrice) {
      SetShown(PromoteTobuyCoins, true);
      return;
    }
    SetShown(purchase, true);
    if (engine::Button* confirm = yesPurchaseTank.get()) {
      // Only the handler of the last offer may run: the level's own handlers stay.
      confirm->onClick.RemoveAllListeners();
      confirm->onClick.AddListener([shop = engine::Ref<DancesManager>(this), index] {
        if (DancesManager* s = shop.get()) s->BuyDance(index);
      });
    }
    return;
  }

  if (selectedDances == index) return;
  selectedDances = index;
  store->selectedDances = index;
  store->Save();
  if (engine::Button* button = Entry(dancesBtn, at)) button->gameObject().SetActive(true);
  Log("SelectedDances " + std::to_string(index));
  PlayClick();
  if (Dances* model = Dances::instance.get()) (model->*kMoves[at])();
}

void DancesManager::BuyDance(int index) {
  DataManagement* store = DataManagement::instance.get();
  const auto at = static_cast<std::size_t>(index);
  // No gold is taken for a dance the store cannot record.
  if (!store || !IsInside(store->dances, at)) return;
  // The gold was checked when the offer was made; the modal panel keeps it valid until now.
  (*store->dances)[at] = true;
  AddToCount(store->coinScore, -kDancePrice);
  store->Save();
  InitializeDances();
}

void DancesManager::YesButThisDance() { SetShown(purchase, false); }

void DancesManager::DanceOne() {
  if (Dances* model = Dances::instance.get()) model->DefaultGirlDanceOne();
}

void DancesManager::DanceTwo() {
  if (Dances* model = Dances::instance.get()) model->DefaultGirlDanceTwo();
}

}  // namespace game
