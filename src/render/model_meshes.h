// model_meshes.h: the builders behind BuildMesh for the scenery and for the cast's parts.
// Depends on: models.h.
#pragma once

#include "render/models.h"

namespace render {

// Dunes, columns, obelisks, palms, temple stones, the sphinx and the pyramids.
Mesh SceneryMesh(MeshId id);
// Limbs, torsos, heads, clothes and headwear of the cast, in figure units (a figure is about
// 1.8 tall).
Mesh PartMesh(MeshId id);

}  // namespace render
