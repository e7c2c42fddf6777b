// The interface's font atlas and icon atlas, built on the CPU.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "render/icons.h"
#include "render/interface_pass.h"
#include "render/text_atlas.h"

namespace rendertest {
namespace {

using engine::Vec2;

TEST(TextAtlas, LaysOutEveryCharacterItIsGiven) {
  render::TextAtlas font;
  std::string error;
  if (!font.Bake(render::kDefaultFontPath, error) && !font.Bake(render::kFallbackFontPath, error))
    GTEST_SKIP() << error;
  const float px = 40.0f;
  // The leading space of " 12" takes room; a minus sign is drawn.
  EXPECT_NEAR(font.Measure(" 12", px) - font.Measure("12", px), font.Measure(" ", px), 0.01f);
  EXPECT_GT(font.Measure(" ", px), 0.0f);
  std::vector<render::GlyphQuad> quads;
  font.Layout(" 12", px, Vec2(100.0f, 50.0f), quads);
  ASSERT_EQ(quads.size(), 2u);  // the space has nothing to draw
  EXPECT_GT(quads[0].p0.x, 100.0f + font.Measure(" ", px) * 0.5f);
  quads.clear();
  font.Layout("-7", px, Vec2(0.0f), quads);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_LT(quads[0].p1.x, quads[1].p1.x);
  // The quads sit on the baseline at the size asked for, and scale with it.
  quads.clear();
  font.Layout("H", px, Vec2(0.0f), quads);
  ASSERT_EQ(quads.size(), 1u);
  const float padding = render::TextAtlas::kPadding * px / render::TextAtlas::kBakePixels;
  EXPECT_NEAR(quads[0].p0.y + padding, 0.0f, 1.5f);
  EXPECT_NEAR(quads[0].p1.y - padding, font.capHeight() * px, 1.5f);
  EXPECT_NEAR(font.Measure("ANKH", 2.0f * px), 2.0f * font.Measure("ANKH", px), 0.01f);
  EXPECT_EQ(font.Measure("\t\x7f", px), 0.0f);  // not baked: skipped
  // The distance field: inside a glyph is above the edge's value, the padding below it.
  const auto& pixels = font.pixels();
  const int size = font.atlasSize();
  const Vec2 middle = (quads[0].uv0 + quads[0].uv1) * 0.5f;
  const int x = static_cast<int>(quads[0].uv0.x * size) + 2, y = static_cast<int>(middle.y * size);
  EXPECT_LT(pixels[static_cast<std::size_t>(y * size + x)], 100);
}

TEST(IconAtlas, EveryIconIsDrawnInsideItsOwnCell) {
  const render::IconAtlas atlas = render::BuildIconAtlas();
  const int cell = render::IconAtlas::kCell;
  for (int i = 0; i < render::kIconCount; ++i) {
    SCOPED_TRACE(i);
    const Vec2 uv0 = atlas.uv0(static_cast<render::Icon>(i));
    const int x0 = static_cast<int>(uv0.x * atlas.width), y0 = static_cast<int>(uv0.y * atlas.height);
    int ink = 0, edge = 0, notPremultiplied = 0;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        const std::uint8_t* px = &atlas.rgba[(static_cast<std::size_t>(y0 + y) * atlas.width + x0 + x) * 4];
        if (px[3] > 128) ++ink;
        if ((x < 2 || y < 2 || x >= cell - 2 || y >= cell - 2) && px[3] > 0) ++edge;
        if (px[0] > px[3] || px[1] > px[3] || px[2] > px[3]) ++notPremultiplied;
      }
    EXPECT_GT(ink, cell * cell / 20);  // a shape, not a speck
    EXPECT_EQ(edge, 0);                // room to filter without bleeding into a neighbour
    EXPECT_EQ(notPremultiplied, 0);
  }
}

}  // namespace
}  // namespace rendertest
