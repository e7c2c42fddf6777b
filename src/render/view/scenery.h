// scenery.h: dressing the renderer adds beside the way where the content places none: temple
// walls along ruins, palms and obelisks here and there, pyramids far off. Placed from each
// floor's position alone, so the same piece always looks the same; nothing of it exists in
// the game.
// Depends on: model_choice.h (the meshes), engine (matrices).
#pragma once

#include <string_view>
#include <vector>

#include "engine/math.h"
#include "render/view/model_choice.h"

namespace render {

struct Decor {
  MeshId mesh;
  engine::Mat4 model;
};

// The dressing of one floor of the piece `pieceName` (its template's name), centred at
// `centre`, `length` long, on ground at height `groundY`. Appends to `out`.
void AddTrackDecor(std::string_view pieceName, engine::Vec3 centre, float length, float groundY,
                   std::vector<Decor>& out);

}  // namespace render
