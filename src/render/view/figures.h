// figures.h: the cast as parts: each of the nine looks and the mummy is a handful of part
// meshes, each with a matrix from the pose and a tint.
// Depends on: model_choice.h, poses.h.
#pragma once

#include <vector>

#include "render/view/model_choice.h"
#include "render/view/poses.h"

namespace render {

struct FigurePart {
  MeshId mesh;
  engine::Mat4 local;  // in the figure's frame: feet at the origin, facing +z
  engine::Vec4 tint;
};

inline constexpr int kMummyFigure = kLookCount;  // after the nine looks

// Replaces `out` with the parts of figure `who` (a look index, or kMummyFigure) in `pose`.
void BuildFigure(int who, const Pose& pose, std::vector<FigurePart>& out);

}  // namespace render
