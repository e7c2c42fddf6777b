// mummy.h: the mummy that chases the runner, brought in by its manager a moment after start.
// Depends on: engine.
#pragma once

#include "engine/game_object.h"
#include "engine/template.h"

namespace content {

engine::TemplatePtr MummyTemplate();

// The mummy manager under `parent`, standing where the mummy starts; returns its object.
engine::GameObject& BuildMummy(engine::GameObject& parent);

}  // namespace content
