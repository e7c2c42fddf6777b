// ui_batch_test.cpp: the interface's quads shade no more than what shows: a shadow leaves out
// what the opaque plate over it hides, and a glyph's quad is cut back to the reach of its outline
// and softness without moving what it samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/text_atlas.h"
#include "render/ui_batch.h"

namespace {

using engine::PixelRect;
using engine::Vec2;
using engine::Vec4;

// How many of the batch's triangles cover point p.
int Covering(const std::vector<render::UiVertex>& v, Vec2 p) {
  auto side = [](Vec2 a, Vec2 b, Vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
  int n = 0;
  for (std::size_t t = 0; t + 2 < v.size(); t += 3) {
    const float s0 = side(v[t].position, v[t + 1].position, p), s1 = side(v[t + 1].position, v[t + 2].position, p),
                s2 = side(v[t + 2].position, v[t].position, p);
    if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) ++n;
  }
  return n;
}

// Distance from p to a rounded rectangle's edge, negative inside.
float RoundBox(Vec2 p, const PixelRect& r, float radius) {
  const Vec2 half = r.size() * 0.5f;
  radius = std::min(radius, std::min(half.x, half.y));
  const Vec2 q = glm::abs(p - r.centre()) - half + radius;
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

TEST(UiBatch, AShadowLeavesOutOnlyWhatTheOpaquePlateOverItHides) {
  struct Case {
    PixelRect plate;
    float radius;
  };
  // A round button, a rounded tile, a square one, and a plate too thin to leave anything out.
  const Case cases[] = {{{Vec2(100, 100), Vec2(400, 180)}, 40.0f},
                        {{Vec2(50, 50), Vec2(170, 200)}, 21.0f},
                        {{Vec2(10, 10), Vec2(60, 60)}, 0.0f},
                        {{Vec2(10, 10), Vec2(300, 12)}, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plate.min.x);
    const float blur = 6.0f, drop = 5.0f;
    const PixelRect shadow{c.plate.min - Vec2(0.0f, drop), c.plate.max - Vec2(0.0f, drop)};
    render::UiBatch whole, cut;
    whole.Shadow(shadow, c.radius, blur, Vec4(0, 0, 0, 0.35f));
    cut.Shadow(shadow, c.radius, blur, Vec4(0, 0, 0, 0.35f), c.plate, c.radius);
    int left = 0, kept = 0;
    // Points off the quads' edges, where two triangles would both count.
    for (float y = shadow.min.y - blur - 0.631f; y < shadow.max.y + blur + 1.0f; y += 1.537f)
      for (float x = shadow.min.x - blur - 0.713f; x < shadow.max.x + blur + 1.0f; x += 1.519f) {
        const Vec2 p(x, y);
        const int before = Covering(whole.vertices, p), after = Covering(cut.vertices, p);
        if (before == 0) continue;
        ASSERT_LE(after, 1) << x << ", " << y;
        // Whatever the plate does not cover whole (its smoothed edge, its corners, outside it)
        // keeps its shadow.
        if (after == 0) {
          ++left;
          EXPECT_LT(RoundBox(p, c.plate, c.radius), -0.5f) << x << ", " << y;
        } else {
          ++kept;
        }
      }
    if (c.plate.size().y > 10.0f) {
      EXPECT_GT(left, kept) << "most of the shadow lies under the plate";
    }
  }
}

TEST(UiBatch, AGlyphsQuadIsCutBackToItsReachAndSamplesTheSamePlaces) {
  // A glyph drawn at twice the bake size, its quad 100 pixels square over its atlas cell.
  const float pixels = 2.0f * render::TextAtlas::kBakePixels;
  const render::GlyphQuad glyph{Vec2(0.0f), Vec2(100.0f), Vec2(0.2f, 0.3f), Vec2(0.4f, 0.5f)};
  auto uvAt = [&](Vec2 p) { return glyph.uv0 + (glyph.uv1 - glyph.uv0) * (p / 100.0f); };
  const float margin = static_cast<float>(render::TextAtlas::kPadding) * 2.0f;  // screen pixels
  struct Case {
    render::TextStyle style;
    float reach;  // of the distance range
  };
  const Case cases[] = {{{Vec4(1.0f), Vec4(0.0f), 0.0f, false}, 0.0f},
                        {{Vec4(1.0f), Vec4(0.2f, 0.1f, 0.0f, 1.0f), 0.16f, false}, 0.16f},
                        {{Vec4(1.0f), Vec4(0.0f), 0.3f, false}, 0.0f}};  // an outline with no colour shows nothing
  for (const Case& c : cases) {
    render::UiBatch batch;
    batch.Glyphs({glyph}, pixels, c.style);
    ASSERT_EQ(batch.vertices.size(), 6u);
    const float reachPixels = c.reach / render::TextAtlas::kPerPixel * 2.0f;
    for (const render::UiVertex& v : batch.vertices) {
      // Still the same place in the atlas under every corner.
      EXPECT_NEAR(v.uv.x, uvAt(v.position).x, 1e-5f);
      EXPECT_NEAR(v.uv.y, uvAt(v.position).y, 1e-5f);
      // Cut back, but never into the outline's reach and its smoothed edge.
      const float in =
          std::min(std::min(v.position.x, 100.0f - v.position.x), std::min(v.position.y, 100.0f - v.position.y));
      EXPECT_GT(in, 0.0f);
      EXPECT_LE(in, margin - reachPixels - 1.0f);
    }
  }
  // The shadow's copy reaches further (its spread and softness) and sits below and right.
  render::UiBatch shadowed;
  shadowed.Glyphs({glyph}, pixels, {Vec4(1.0f), Vec4(0.0f), 0.0f, true});
  ASSERT_EQ(shadowed.vertices.size(), 12u);
  const float shadowWidth = shadowed.vertices[1].position.x - shadowed.vertices[0].position.x;
  const float bodyWidth = shadowed.vertices[7].position.x - shadowed.vertices[6].position.x;
  EXPECT_GT(shadowWidth, bodyWidth);
  EXPECT_GT(shadowed.vertices[0].position.x, shadowed.vertices[6].position.x - 100.0f);
}

}  // namespace
