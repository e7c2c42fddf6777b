// ground_pieces.h: the desert floor without what the causeway hides. The floor is drawn first,
// under everything, and in a run held upright the causeway covers most of it below the horizon:
// the software rasteriser would shade those pixels twice. The floor's cells are cut around the
// causeway's footprints, and what is left of each is drawn.
// Depends on: nothing.
#pragma once

#include <span>
#include <vector>

namespace render {

// A rectangle on the ground: x from x0 to x1, z from z0 to z1.
struct GroundRect {
  float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
};

// Appends to `out` rectangles that together cover what of `cell` no rectangle of `covered`
// covers, without overlapping each other or any of `covered`; nothing when they cover it all.
// The cell comes back whole when nothing covers any of it.
void UncoveredPieces(const GroundRect& cell, std::span<const GroundRect> covered, std::vector<GroundRect>& out);

}  // namespace render
