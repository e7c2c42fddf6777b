// menu_dancer.h: the menu's dancer, dressed as the character each dance is named after (the
// shop's pairs: dances 0 and 1 the default girl's, 2 and 3 Boy Nems's, ... 14 and 15 Anubis's),
// so that the sixteen look apart: eight characters, two moves. It dances the selected dance
// when the menu opens, if that one is bought, and a dance the moment it is bought; a pick in
// the shop plays on it as ever (Dances), and the dancer changes into the picked one's
// character. It watches the store, so the shop's own steps stay as they are.
// Depends on: engine (component, game object, handle), game (data store, dances model).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace content {

class MenuDancer : public engine::Component {
 public:
  static constexpr int kDancers = 8;
  // The dancer's looks, one per pair of dances, children of the dancing model; one is shown.
  std::array<engine::Ref<engine::GameObject>, kDancers> looks;

  void OnStart() override;
  void OnFrame() override;

  // The one shown, 0 to 7, or -1 before the start-up.
  int dressedAs() const { return dressedAs_; }

 private:
  void DressFor(int dance);
  void Dance(int dance);

  std::vector<bool> bought_;
  std::int32_t selected_ = -1;
  int dressedAs_ = -1;
};

}  // namespace content
