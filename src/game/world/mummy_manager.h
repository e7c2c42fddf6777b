// mummy_manager.h: brings the mummy into the level a moment after the level starts: a copy of
// its template, where the manager stands, unturned. The wait is game time, so a level that
// opens paused gets its mummy only once time runs.
// Depends on: engine (component, routine, template).
#pragma once

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/template.h"

namespace game {

class MummyManager : public engine::Component {
 public:
  static constexpr float kCreationDelay = 0.1f;  // seconds after start-up

  engine::TemplatePtr mummy;  // carries Mummy, a character body and an animator

  void OnStart() override { StartRoutine(StartMoving()); }

  // Waits kCreationDelay, then makes the one copy; started on the manager, so hiding the
  // manager before then means no mummy.
  engine::Routine StartMoving();
};

}  // namespace game
