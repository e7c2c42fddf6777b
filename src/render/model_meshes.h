// model_meshes.h: the builders behind BuildMesh for the scenery and for the cast's parts.
// Depends on: models.h.
#pragma once

#include "render/models.h"

namespace render {

// An eighth of a full turn: square prisms built with it stand edge-on to the axes.
inline constexpr float kQuarter = 0.785398163f;

// Dunes, columns, obelisks, palms, temple stones, the sphinx and the pyramids.
Mesh SceneryMesh(MeshId id);
// Limbs, torsos, heads, clothes and headwear of the cast, in figure units (a figure is about
// 1.8 tall).
Mesh PartMesh(MeshId id);

}  // namespace render
