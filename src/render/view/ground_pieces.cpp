// ground_pieces.cpp: cutting a floor cell around the covered rectangles of ground_pieces.h.
// Depends on: ground_pieces.h.
#include "render/view/ground_pieces.h"

#include <algorithm>
#include <utility>

namespace render {

void UncoveredPieces(const GroundRect& cell, std::span<const GroundRect> covered, std::vector<GroundRect>& out) {
  // The covered rectangles' parts inside the cell.
  std::vector<GroundRect> inside;
  for (const GroundRect& c : covered) {
    const GroundRect r{std::max(c.x0, cell.x0), std::max(c.z0, cell.z0), std::min(c.x1, cell.x1),
                       std::min(c.z1, cell.z1)};
    if (r.x0 < r.x1 && r.z0 < r.z1) inside.push_back(r);
  }
  if (inside.empty()) {
    out.push_back(cell);
    return;
  }
  // Columns between every x where a covered part starts or ends; in each, the z spans that no
  // part covers. A causeway's footprint cuts a cell into a column each side and none over it.
  std::vector<float> xs{cell.x0, cell.x1};
  for (const GroundRect& r : inside) {
    xs.push_back(r.x0);
    xs.push_back(r.x1);
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::vector<std::pair<float, float>> spans;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    const float x0 = xs[i], x1 = xs[i + 1];
    spans.clear();
    for (const GroundRect& r : inside)
      if (r.x0 <= x0 && r.x1 >= x1) spans.emplace_back(r.z0, r.z1);
    std::sort(spans.begin(), spans.end());
    float z = cell.z0;
    for (const auto& [z0, z1] : spans) {
      if (z0 > z) out.push_back({x0, z, x1, z0});
      z = std::max(z, z1);
    }
    if (z < cell.z1) out.push_back({x0, z, x1, cell.z1});
  }
}

}  // namespace render
