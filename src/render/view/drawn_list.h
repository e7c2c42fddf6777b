// drawn_list.h: the frame's drawn things, listed in one place from the engine's state and the
// view: each shown object with a model, what it is, where it stands, and whether the picture
// keeps it whole, thinned or cut. The scene pass draws from this list and the measuring mode
// tests its sight lines against it, so what the one draws the other measures.
//
// The rules (occluders.h) go by what a thing is and where it stands against the runner's back:
// obstacles of every model and pickups the runner has passed fade out within half a unit, a
// tunnel is cut away behind the runner's back, the mummy is thinned while it stands in the line
// of sight. Nothing ahead of the runner, nor the runner, nor a causeway, nor scenery is cut.
// Frustum culling is the pass's own: it only leaves out what no pixel would show.
// Depends on: engine (game objects), model_choice.h, occluders.h, scene_view.h.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "render/view/model_choice.h"
#include "render/view/occluders.h"
#include "render/view/scene_view.h"

namespace render {

inline constexpr float kNoCut = -1e30f;

struct Drawn {
  DrawnKind kind = DrawnKind::Scenery;
  ModelChoice model;
  const engine::GameObject* object = nullptr;  // the object whose name or tag chose the model
  const engine::GameObject* body = nullptr;    // what it stands for: the obstacle's or tunnel's
                                               // volume, the figure's root, else the object
  engine::Vec3 place{0.0f};                    // the object's position
  float keep = 1.0f;                           // the share kept: 1 whole, below it thinned
  float cutZ = kNoCut;                         // nothing of it at a lower z is drawn
};

// Every shown object with a model that the picture keeps something of, in the engine's order.
void ListDrawn(engine::Engine& engine, const SceneView& view, std::vector<Drawn>& out);

// Whether a drawn thing can stand between the eye and what it looks at (it has a shape that
// hides: obstacles, pickups, tunnels, the mummy) and hides anything as it is drawn.
bool Hides(const Drawn& drawn);

// A short name for what it is, by its model for obstacles: "pillar", "wall", "gate", "obstacle"
// (another model), "tunnel", "pickup", "mummy", "runner", "figure", "track", "scenery".
const char* DrawnName(const Drawn& drawn);

}  // namespace render
