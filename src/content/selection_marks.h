// selection_marks.h: the mark on the character-selection tile of the character in use, one
// mark a tile, following the store's selected index every frame the panel is shown. A widget of
// its own: the Part's select widgets go for good once chosen and are never shown again.
// Depends on: engine (game objects), game (data store).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace content {

class SelectionMarks : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> marks;  // by character index

  void OnEnable() override { Follow(); }
  void OnFrame() override { Follow(); }

 private:
  void Follow();
};

}  // namespace content
