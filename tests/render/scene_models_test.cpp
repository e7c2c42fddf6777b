// scene_models_test.cpp: the model table against the real levels, and the meshes themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "content/characters.h"
#include "content/level_fixture.h"
#include "content/tuning.h"
#include "physics/colliders.h"
#include "render/models.h"
#include "render/view/figures.h"

namespace {

using engine::Vec3;
using render::MeshId;
using render::ModelKind;

// What the player must see: every solid collider, and the pickups, pillars and tunnels
// among the triggers (the other triggers are bookkeeping volumes).
bool MustBeSeen(const engine::GameObject& o, const physics::PhysicsCollider& c) {
  if (!c.isTrigger) return true;
  return o.tag == "Gold" || o.tag == "Ankh" || o.tag == "Obstacle" || o.tag == "Tunnel";
}

bool HasModel(const engine::GameObject& o) {
  if (render::ModelFor(o).kind != ModelKind::None) return true;
  return std::any_of(o.children().begin(), o.children().end(),
                     [](const engine::GameObject* c) { return render::ModelFor(*c).kind != ModelKind::None; });
}

struct SceneModels : contenttest::LevelTest {};

TEST_F(SceneModels, EveryObjectThePlayerMustSeeHasAModelInBothLevels) {
  // The menu's run stays unbuilt until play; its own stage has the cast and the temple.
  const std::vector<ModelKind> runKinds = {
      ModelKind::Track, ModelKind::Tunnel,    ModelKind::Pillar, ModelKind::LowWall, ModelKind::Lintel, ModelKind::Coin,
      ModelKind::Ankh,  ModelKind::Character, ModelKind::Mummy,  ModelKind::Obelisk, ModelKind::Palm};
  const std::vector<ModelKind> menuKinds = {ModelKind::Character, ModelKind::TempleGate, ModelKind::Sphinx,
                                            ModelKind::Obelisk};
  for (const char* level : {"Gameplay", "Menu"}) {
    SCOPED_TRACE(level);
    Open(level);
    Frames(3 * contenttest::kFramesPerSecond);  // gold and scenery come in over the first seconds
    std::set<ModelKind> kinds;
    for (engine::GameObject* o : Objects()) {
      const ModelKind kind = render::ModelFor(*o).kind;
      if (kind != ModelKind::None) kinds.insert(kind);
      for (const auto& component : o->components()) {
        const auto* collider = dynamic_cast<const physics::PhysicsCollider*>(component.get());
        if (collider && MustBeSeen(*o, *collider)) {
          EXPECT_TRUE(HasModel(*o)) << o->name << " (" << o->tag << ")";
        }
      }
    }
    // The table matches what the content really names, not only what it might.
    for (ModelKind k : std::string_view(level) == "Menu" ? menuKinds : runKinds)
      EXPECT_TRUE(kinds.count(k)) << "no object of model kind " << static_cast<int>(k);
  }
}

TEST_F(SceneModels, TheNineLooksAreNineDifferentFigures) {
  std::set<std::vector<std::tuple<int, float, float, float>>> figures;
  for (int i = 0; i < content::kCharacterCount; ++i) {
    engine::GameObject& look = e->CreateObject(content::kLooks[static_cast<std::size_t>(i)]);
    EXPECT_EQ(render::ModelFor(look), (render::ModelChoice{ModelKind::Character, i})) << look.name;
    std::vector<render::FigurePart> parts;
    render::BuildFigure(i, render::Pose{}, parts);
    std::vector<std::tuple<int, float, float, float>> key;
    for (const auto& p : parts) key.emplace_back(static_cast<int>(p.mesh), p.tint.r, p.tint.g, p.tint.b);
    figures.insert(key);
  }
  EXPECT_EQ(figures.size(), static_cast<std::size_t>(content::kCharacterCount));
}

// Positions rounded so that shared corners of neighbouring faces compare equal.
std::tuple<long, long, long> Key(Vec3 p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST(SceneMeshes, SolidMeshesAreClosedWithOutwardNormalsAndSaneBounds) {
  // The ground, the causeway's top and the shadow disc are open surfaces seen from above.
  const std::set<MeshId> open = {MeshId::Track, MeshId::Ground, MeshId::GroundCell, MeshId::Shadow};
  for (int i = 0; i < render::kMeshCount; ++i) {
    const auto id = static_cast<MeshId>(i);
    const render::Mesh mesh = render::BuildMesh(id);
    SCOPED_TRACE(i);
    ASSERT_FALSE(mesh.empty());
    ASSERT_EQ(mesh.size() % 3, 0u);
    Vec3 low(1e9f), high(-1e9f);
    float volume = 0.0f;
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (std::size_t t = 0; t < mesh.size(); t += 3) {
      const Vec3 a = mesh[t].position, b = mesh[t + 1].position, c = mesh[t + 2].position;
      // The stored normal agrees with the winding.
      const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
      EXPECT_GT(glm::dot(n, mesh[t].normal), 0.99f) << "triangle " << t / 3;
      volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
      for (int k = 0; k < 3; ++k) {
        const Vec3 p = mesh[t + static_cast<std::size_t>(k)].position;
        low = glm::min(low, p);
        high = glm::max(high, p);
        ++edges[{Key(p), Key(mesh[t + static_cast<std::size_t>((k + 1) % 3)].position)}];
      }
    }
    EXPECT_TRUE(std::isfinite(low.x + low.y + low.z + high.x + high.y + high.z));
    EXPECT_LT(glm::length(high - low), 2500.0f);  // the ground plane is the largest
    if (open.count(id)) continue;
    // Closed: every edge is met once the other way round. Outward: the volume is positive.
    int unmatched = 0;
    for (const auto& [edge, count] : edges) {
      const auto back = edges.find({edge.second, edge.first});
      if (back == edges.end() || back->second != count) ++unmatched;
    }
    EXPECT_EQ(unmatched, 0);
    EXPECT_GT(volume, 0.0f);
  }
  // A few measures the game depends on.
  auto bounds = [](MeshId id) {
    Vec3 low(1e9f), high(-1e9f);
    for (const auto& v : render::BuildMesh(id)) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
    }
    return std::pair{low, high};
  };
  const auto [pillarLow, pillarHigh] = bounds(MeshId::Pillar);
  EXPECT_NEAR(pillarLow.y, 0.0f, 0.01f);
  EXPECT_NEAR(pillarHigh.y, 7.0f, 0.05f);  // as tall as the pillar's volume
  EXPECT_LE(pillarHigh.x, 0.7f);
  // The barrier looks as high as its volume, the lintel reaches to the top of its own.
  EXPECT_NEAR(bounds(MeshId::LowWall).second.y, content::tuning::kBarrierHeight, 0.01f);
  EXPECT_NEAR(bounds(MeshId::Lintel).second.y, content::tuning::kBeamTop, 0.01f);
  const auto [coinLow, coinHigh] = bounds(MeshId::Coin);
  EXPECT_LE(coinHigh.y, 0.36f);             // no bigger than the pickup's sphere
  EXPECT_LE(coinHigh.z - coinLow.z, 0.2f);  // a disc on its edge, facing along z
  const auto [trackLow, trackHigh] = bounds(MeshId::Track);
  EXPECT_NEAR(trackHigh.x - trackLow.x, 9.0f, 0.01f);
  EXPECT_NEAR(trackHigh.z - trackLow.z, 240.0f, 0.01f);
  const auto [tunnelLow, tunnelHigh] = bounds(MeshId::Tunnel);
  EXPECT_GT(tunnelHigh.y, 6.0f);  // over the tunnel's 6-high volume
}

}  // namespace

TEST(SceneMeshes, SharedCornersDrawTheSameTrianglesWithFewerCorners) {
  // Each mesh after the last, as the scene pass lays them in one buffer.
  render::Mesh corners;
  std::vector<std::uint32_t> indices;
  std::size_t vertices = 0;
  for (int i = 0; i < render::kMeshCount; ++i) {
    SCOPED_TRACE(i);
    const render::Mesh mesh = render::BuildMesh(static_cast<MeshId>(i));
    const std::size_t first = indices.size();
    render::ShareCorners(mesh, corners, indices);
    ASSERT_EQ(indices.size() - first, mesh.size());
    for (std::size_t k = 0; k < mesh.size(); ++k) {
      ASSERT_LT(indices[first + k], corners.size());
      const render::MeshVertex& v = corners[indices[first + k]];
      ASSERT_TRUE(v.position == mesh[k].position && v.normal == mesh[k].normal && v.color == mesh[k].color);
    }
    vertices += mesh.size();
  }
  // A flat quad's two triangles share two of their corners, so at most two thirds are left.
  EXPECT_LE(corners.size() * 3, vertices * 2);
  // A box is 24 corners: four a face.
  render::Mesh box, boxCorners;
  std::vector<std::uint32_t> boxIndices;
  render::AddBox(box, Vec3(0.0f), Vec3(1.0f), render::Rgb(10, 20, 30));
  render::ShareCorners(box, boxCorners, boxIndices);
  EXPECT_EQ(boxCorners.size(), 24u);
}
