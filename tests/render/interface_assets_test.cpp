// The interface's font atlas and icon atlas, built on the CPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/temp_directory.h"
#include "render/icons.h"
#include "render/interface_pass.h"
#include "render/mip_chain.h"
#include "render/models.h"
#include "render/portraits.h"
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
  const int width = font.atlasWidth(), height = font.atlasHeight();
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * height);
  const Vec2 middle = (quads[0].uv0 + quads[0].uv1) * 0.5f;
  const int x = static_cast<int>(quads[0].uv0.x * width) + 2, y = static_cast<int>(middle.y * height);
  EXPECT_LT(pixels[static_cast<std::size_t>(y * width + x)], 100);
}

// The atlas baked at build time comes back exactly as baked; a damaged file (or a font given in
// its place) is refused with its reason rather than drawn from.
TEST(TextAtlas, TheBakedFileComesBackAsBakedAndADamagedOneIsRefused) {
  render::TextAtlas baked;
  std::string error;
  std::string font = render::kDefaultFontPath;
  if (!baked.Bake(font, error) && !baked.Bake(font = render::kFallbackFontPath, error)) GTEST_SKIP() << error;
  const ankhtest::TempDirectory dir("ankh-glyphs");
  ASSERT_TRUE(baked.Save(dir / "game.glyphs", error)) << error;
  render::TextAtlas loaded;
  ASSERT_TRUE(loaded.Load(dir / "game.glyphs", error)) << error;
  EXPECT_EQ(loaded.pixels(), baked.pixels());
  EXPECT_EQ(loaded.atlasHeight(), baked.atlasHeight());
  EXPECT_EQ(loaded.capHeight(), baked.capHeight());
  for (const char* text : {"AVATAR", " 12", "Best Runs: 4,096!"}) {
    EXPECT_EQ(loaded.Measure(text, 40.0f), baked.Measure(text, 40.0f)) << text;  // kerning too
    std::vector<render::GlyphQuad> a, b;
    baked.Layout(text, 40.0f, Vec2(3.0f, 5.0f), a);
    loaded.Layout(text, 40.0f, Vec2(3.0f, 5.0f), b);
    ASSERT_EQ(a.size(), b.size()) << text;
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].p0, b[i].p0) << text;
      EXPECT_EQ(a[i].uv1, b[i].uv1) << text;
    }
  }
  // Cut short, or one byte too many: refused, and the atlas is left as it was.
  const std::uintmax_t size = std::filesystem::file_size(dir / "game.glyphs");
  for (std::uintmax_t cut : {size - 1, std::uintmax_t{20}, size + 1}) {
    std::filesystem::copy_file(dir / "game.glyphs", dir / "damaged.glyphs",
                               std::filesystem::copy_options::overwrite_existing);
    if (cut > size) {
      std::ofstream(dir / "damaged.glyphs", std::ios::binary | std::ios::app) << 'x';
    } else {
      std::filesystem::resize_file(dir / "damaged.glyphs", cut);
    }
    render::TextAtlas damaged;
    error.clear();
    EXPECT_FALSE(damaged.Load(dir / "damaged.glyphs", error)) << cut;
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_FALSE(damaged.baked());
  }
  render::TextAtlas fromFont;
  EXPECT_FALSE(fromFont.Load(font, error));
  EXPECT_FALSE(fromFont.baked());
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
    // Painted alone (the page's app icons) it is the atlas's cell, and at twice the size the
    // same shape: as large a share of it is covered.
    const std::vector<std::uint8_t> alone = render::PaintIcon(static_cast<render::Icon>(i), cell);
    bool same = true;
    for (int y = 0; y < cell && same; ++y)
      same = std::equal(alone.begin() + y * cell * 4, alone.begin() + (y + 1) * cell * 4,
                        atlas.rgba.begin() + (static_cast<std::ptrdiff_t>(y0 + y) * atlas.width + x0) * 4);
    EXPECT_TRUE(same);
    const std::vector<std::uint8_t> twice = render::PaintIcon(static_cast<render::Icon>(i), 2 * cell);
    int inkTwice = 0;
    for (std::size_t at = 3; at < twice.size(); at += 4) inkTwice += twice[at] > 128;
    EXPECT_NEAR(inkTwice / 4.0, ink, ink * 0.05);
  }
}

// The atlas painted ahead, or kept from an earlier visit, is what the interface pass takes, once;
// pixels not of the atlas's size are refused, and the pass then paints its own.
TEST(IconAtlas, TheAtlasTakenIsTheOnePaintedOrKeptAheadAndOnlyOnce) {
  const render::IconAtlas painted = render::PaintIconAtlasAhead();
  const render::IconAtlas taken = render::TakeIconAtlas();
  EXPECT_EQ(taken.rgba, painted.rgba);
  EXPECT_EQ(taken.width, painted.width);
  EXPECT_EQ(taken.height, painted.height);

  std::vector<std::uint8_t> kept(painted.rgba.size(), 7);
  EXPECT_TRUE(render::KeepIconAtlasAhead(kept));
  EXPECT_EQ(render::TakeIconAtlas().rgba, kept);
  EXPECT_EQ(render::TakeIconAtlas().rgba, painted.rgba);  // nothing ahead: painted afresh

  for (const std::size_t size : {std::size_t{0}, painted.rgba.size() - 4, painted.rgba.size() + 4}) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(render::KeepIconAtlasAhead(std::vector<std::uint8_t>(size, 7)));
    EXPECT_EQ(render::TakeIconAtlas().rgba, painted.rgba);
  }
}

// What a cell of the atlas holds: how much is covered, whether anything touches its edges or
// is not premultiplied, and its mean colour where covered.
struct CellInk {
  int covered = 0, edge = 0, notPremultiplied = 0;
  engine::Vec3 mean{0.0f};
};
CellInk InkOf(const render::IconAtlas& atlas, const render::IconAtlas::Cell& cell) {
  CellInk ink;
  for (int y = 0; y < cell.size; ++y)
    for (int x = 0; x < cell.size; ++x) {
      const std::uint8_t* px = &atlas.rgba[(static_cast<std::size_t>(cell.y + y) * atlas.width + cell.x + x) * 4];
      if (px[3] > 128) {
        ++ink.covered;
        ink.mean += engine::Vec3(px[0], px[1], px[2]) / static_cast<float>(px[3]);
      }
      if ((x < 2 || y < 2 || x >= cell.size - 2 || y >= cell.size - 2) && px[3] > 0) ++ink.edge;
      if (px[0] > px[3] || px[1] > px[3] || px[2] > px[3]) ++ink.notPremultiplied;
    }
  if (ink.covered) ink.mean /= static_cast<float>(ink.covered);
  return ink;
}

// The share of two same-sized cells' pixels that differ clearly.
double Difference(const render::IconAtlas& atlas, const render::IconAtlas::Cell& a, const render::IconAtlas::Cell& b) {
  int differ = 0;
  for (int y = 0; y < a.size; ++y)
    for (int x = 0; x < a.size; ++x) {
      const std::uint8_t* p = &atlas.rgba[(static_cast<std::size_t>(a.y + y) * atlas.width + a.x + x) * 4];
      const std::uint8_t* q = &atlas.rgba[(static_cast<std::size_t>(b.y + y) * atlas.width + b.x + x) * 4];
      int d = 0;
      for (int c = 0; c < 4; ++c) d += std::abs(p[c] - q[c]);
      if (d > 60) ++differ;
    }
  return static_cast<double>(differ) / (a.size * a.size);
}

// Each of the nine looks has a head-and-shoulders portrait of its own, rendered from its model,
// and each of the sixteen dances its dancer: inside their cells, premultiplied, and no two alike.
TEST(IconAtlas, EachCharacterAndEachDanceHasAPictureOfItsOwn) {
  const render::IconAtlas atlas = render::BuildIconAtlas();
  std::vector<render::IconAtlas::Cell> cells;
  for (int look = 0; look < render::kLookCount; ++look) cells.push_back(render::IconAtlas::PortraitCell(look));
  for (int dance = 0; dance < render::kDancePictureCount; ++dance) cells.push_back(render::IconAtlas::DanceCell(dance));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i < render::kLookCount ? "portrait " + std::to_string(i)
                                        : "dance " + std::to_string(i - render::kLookCount));
    const render::IconAtlas::Cell& cell = cells[i];
    EXPECT_GE(cell.y, 0);
    EXPECT_LE(cell.y + cell.size, atlas.height);
    EXPECT_LE(cell.x + cell.size, atlas.width);
    const CellInk ink = InkOf(atlas, cell);
    // A figure: a portrait fills much of its circle, a whole dancer less of it.
    EXPECT_GT(ink.covered, cell.size * cell.size / (i < render::kLookCount ? 3 : 8));
    EXPECT_EQ(ink.edge, 0);
    EXPECT_EQ(ink.notPremultiplied, 0);
    for (std::size_t j = 0; j < i; ++j)
      if (cells[j].size == cell.size) {
        EXPECT_GT(Difference(atlas, cells[j], cell), 0.05) << "alike: " << j;
      }
  }
  // No cell overlaps another, icons included.
  std::vector<render::IconAtlas::Cell> all = cells;
  for (int i = 0; i < render::kIconCount; ++i) all.push_back(render::IconAtlas::IconCell(static_cast<render::Icon>(i)));
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const auto& a = all[i];
      const auto& b = all[j];
      EXPECT_FALSE(a.x < b.x + b.size && b.x < a.x + a.size && a.y < b.y + b.size && b.y < a.y + a.size)
          << i << " and " << j;
    }
  // Anubis is the dark one, the default boy's skin warm.
  EXPECT_LT(InkOf(atlas, render::IconAtlas::PortraitCell(8)).mean.r,
            InkOf(atlas, render::IconAtlas::PortraitCell(0)).mean.r);
  // The dances of the shop's table: two a look, from the default girl on.
  EXPECT_EQ(render::DancerLook(0), 1);
  EXPECT_EQ(render::DancerLook(3), 2);
  EXPECT_EQ(render::DancerLook(15), 8);
  EXPECT_TRUE(render::IsSecondDance(5));
  EXPECT_FALSE(render::IsSecondDance(4));
}

// Each texel of the next level is the rounded mean of its own 2 x 2 block, channel by channel
// (alpha too: the atlas is premultiplied), never of a neighbour's.
TEST(MipChain, HalvingAveragesEachBlockOnItsOwn) {
  // 4 x 2 texels: a left block of 0, 10, 20, 31 in every channel and a right block all 255.
  std::vector<std::uint8_t> image(4 * 2 * 4);
  const int left[4] = {0, 10, 20, 31};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      for (int k = 0; k < 4; ++k)
        image[static_cast<std::size_t>((y * 4 + x) * 4 + k)] = static_cast<std::uint8_t>(x < 2 ? left[y * 2 + x] : 255);
  const std::vector<std::uint8_t> half = render::HalveRgba(image, 4, 2);
  ASSERT_EQ(half.size(), 2u * 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(half[static_cast<std::size_t>(k)], 15) << k;  // 61 / 4, rounded
    EXPECT_EQ(half[static_cast<std::size_t>(4 + k)], 255) << k;
  }
  // The icon atlas halves cleanly three times, its cells staying apart.
  const render::IconAtlas atlas = render::BuildIconAtlas();
  std::vector<std::uint8_t> level = atlas.rgba;
  int w = atlas.width, h = atlas.height;
  for (int i = 0; i < 3; ++i, w /= 2, h /= 2) {
    ASSERT_EQ(w % 2 + h % 2, 0) << i;
    level = render::HalveRgba(level, w, h);
  }
  EXPECT_EQ(level.size(), static_cast<std::size_t>(w) * h * 4);
}

}  // namespace
}  // namespace rendertest
