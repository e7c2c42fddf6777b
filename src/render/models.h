// models.h: the meshes each model is drawn with, built once in code; which model an object
// shows, and which mesh draws it, is view/model_choice.h's table.
// Depends on: engine (game objects), mesh_builder.h, view/model_choice.h.
#pragma once

#include "engine/game_object.h"
#include "render/mesh_builder.h"
#include "render/view/model_choice.h"

namespace render {

Mesh BuildMesh(MeshId id);

}  // namespace render
