// ground_pieces_test.cpp: a floor cell cut around covered rectangles leaves pieces that cover
// exactly what nothing else covers: no gap where sand should show, no pixel shaded twice.
#include <gtest/gtest.h>

#include <vector>

#include "render/view/ground_pieces.h"

namespace {

using render::GroundRect;

struct Case {
  const char* name;
  std::vector<GroundRect> covered;
  std::size_t pieces;  // how many the cell is cut into
};

bool Inside(const GroundRect& r, float x, float z) { return x > r.x0 && x < r.x1 && z > r.z0 && z < r.z1; }

TEST(GroundPieces, CoverExactlyWhatTheCoveredRectanglesLeave) {
  const GroundRect cell{0.0f, 0.0f, 50.0f, 50.0f};
  const Case cases[] = {
      {"nothing covered", {}, 1},
      {"a causeway beside it", {{-4.0f, -100.0f, -0.5f, 200.0f}}, 1},
      {"a causeway through it", {{20.0f, -100.0f, 28.0f, 200.0f}}, 2},
      {"a causeway on its edge", {{-4.0f, -100.0f, 4.0f, 200.0f}}, 1},
      {"a causeway ending in it", {{20.0f, -100.0f, 28.0f, 30.0f}}, 3},
      {"two floors end to end", {{20.0f, -100.0f, 28.0f, 30.0f}, {20.0f, 30.0f, 28.0f, 270.0f}}, 2},
      {"two floors with a gap", {{20.0f, -100.0f, 28.0f, 10.0f}, {20.0f, 15.0f, 28.0f, 270.0f}}, 3},
      {"floors of two widths, overlapping", {{20.0f, -100.0f, 28.0f, 20.0f}, {18.0f, 10.0f, 30.0f, 90.0f}}, 4},
      {"all of it", {{-10.0f, -10.0f, 60.0f, 60.0f}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<GroundRect> pieces;
    render::UncoveredPieces(cell, c.covered, pieces);
    EXPECT_EQ(pieces.size(), c.pieces);
    // Every point of the cell (off the grid of edges) is under exactly one piece or covered,
    // and never both.
    for (float x = 0.1f; x < 50.0f; x += 0.37f)
      for (float z = 0.1f; z < 50.0f; z += 0.41f) {
        int under = 0;
        for (const GroundRect& p : pieces) under += Inside(p, x, z) ? 1 : 0;
        bool covered = false;
        for (const GroundRect& r : c.covered) covered = covered || Inside(r, x, z);
        ASSERT_EQ(under, covered ? 0 : 1) << "at " << x << ", " << z;
      }
    for (const GroundRect& p : pieces) {
      EXPECT_TRUE(p.x0 >= cell.x0 && p.x1 <= cell.x1 && p.z0 >= cell.z0 && p.z1 <= cell.z1);
      EXPECT_TRUE(p.x0 < p.x1 && p.z0 < p.z1);
    }
  }
}

}  // namespace
