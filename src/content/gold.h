// gold.h: gold on the track: the pool of gold groups (coin lines, jump arcs, and a rarer line
// ending in an ankh key) and the timed spawner that lays them ahead of the runner in the three
// lanes. No body carries "InsidePlayer": nothing moves placements on besides the spawner.
// Depends on: engine, game (world).
#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/template.h"
#include "game/world/gold_object_pooler.h"

namespace content {

// The pool's template list; an entry's share of the list is its share of the pool.
std::vector<engine::TemplatePtr> GoldGroups();

struct Gold {
  game::GoldObjectPooler* pool = nullptr;
  // Built hidden: it looks the runner up when it is created, so it is shown once the runner
  // exists.
  engine::GameObject* spawner = nullptr;
};

// Builds the pool and the spawner under `parent`.
Gold BuildGold(engine::GameObject& parent);

}  // namespace content
