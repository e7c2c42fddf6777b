// menu_dancer.cpp: the menu's dancer (menu_dancer.h).
// Depends on: menu_dancer.h, game/data/data_management.h, game/shop/dances.h.
#include "content/menu_dancer.h"

#include <cstddef>

#include "game/data/data_management.h"
#include "game/shop/dances.h"

namespace content {

namespace {

// The dancer compares the store's dances and selection with its own copies each frame, and reacts
// to what changed. A new selection only changes the look, while a new purchase changes the look
// and plays the dance.
std::vector<bool> Bought(const game::DataManagement& store) {
  return store.dances ? *store.dances : std::vector<bool>{};
}

// An index out of range counts as not bought, so lists of different lengths compare without
// overrunning.
bool IsBought(const std::vector<bool>& bought, int dance) {
  return dance >= 0 && static_cast<std::size_t>(dance) < bought.size() && bought[static_cast<std::size_t>(dance)];
}

}  // namespace

void MenuDancer::OnStart() {
  const game::DataManagement* store = game::DataManagement::instance.get();
  if (!store) return;
  bought_ = Bought(*store);
  selected_ = store->SelectedDance();
  DressFor(selected_);
  if (IsBought(bought_, selected_)) Dance(selected_);
}

void MenuDancer::OnFrame() {
  const game::DataManagement* store = game::DataManagement::instance.get();
  if (!store) return;
  const std::vector<bool> bought = Bought(*store);
  // The shop played a pick on the model already; the dancer changes to its character.
  if (store->SelectedDance() != selected_) {
    selected_ = store->SelectedDance();
    DressFor(selected_);
  }
  for (int dance = 0; dance < static_cast<int>(bought.size()); ++dance)
    if (IsBought(bought, dance) && !IsBought(bought_, dance)) Dance(dance);
  // Copied after the loop: copied earlier, no dance would ever differ as newly bought.
  bought_ = bought;
}

void MenuDancer::DressFor(int dance) {
  // Dance 5 gives look 2, and a negative index look 0. Dance 16 would give 8, past the last look,
  // and changes nothing.
  const int who = dance >= 0 ? dance / 2 : 0;
  if (who >= kDancers) return;
  for (int i = 0; i < kDancers; ++i)
    if (engine::GameObject* look = looks[static_cast<std::size_t>(i)].get()) look->SetActive(i == who);
  dressedAs_ = who;
}

void MenuDancer::Dance(int dance) {
  DressFor(dance);
  game::Dances* model = gameObject().GetComponent<game::Dances>();
  if (!model) return;
  if (dance % 2 == 0) model->BoyNemsDanceOne();
  else model->BoyNemslDanceTwo();
}

}  // namespace content
