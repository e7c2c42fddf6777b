// scene_view.cpp: the view of scene_view.h.
// Depends on: scene_view.h.
#include "render/view/scene_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace render {
namespace {

using engine::Vec3;

// The desert floor lies a little below the causeway's top, so the way reads as raised.
constexpr float kRunGroundY = -0.45f;

bool Shown(const engine::GameObject& o) { return o.activeInHierarchy() && !o.IsDestroyPending(); }

}  // namespace

float SceneView::FogAt(Vec3 p) const {
  return 1.0f - std::exp(-fogDensity * std::max(glm::distance(p, eye) - fogStart, 0.0f));
}

bool SceneView::ToScreen(Vec3 p, engine::Vec2& out) const {
  const Vec3 d = p - eye;
  const float depth = glm::dot(d, forward);
  if (depth <= 1e-4f) return false;
  out.x = 0.5f + 0.5f * glm::dot(d, right) / (depth * tanHalfX);
  out.y = 0.5f + 0.5f * glm::dot(d, up) / (depth * tanHalf);
  return true;
}

bool MakeSceneView(engine::Engine& engine, int width, int height, SceneView& view) {
  const engine::Camera* camera = engine.MainCamera();
  if (!camera) return false;
  const engine::Transform& t = camera->transform();
  const engine::Quat turn = t.rotation();
  view.eye = t.position();
  view.forward = glm::normalize(turn * engine::kForward);
  view.up = glm::normalize(turn * engine::kUp);
  view.right = glm::normalize(turn * engine::kRight);
  view.fieldOfView = glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f));
  view.tanHalf = std::tan(view.fieldOfView * 0.5f);
  view.aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
  view.tanHalfX = view.tanHalf * view.aspect;
  view.farPlane = std::max(camera->farPlane, 1.0f);

  // Is the run's way out? Then the desert lies a little below it; the menu stands on it.
  view.groundY = 0.0f;
  for (const auto& owned : engine.objects())
    if (owned->name == "Floor" && Shown(*owned)) {
      view.groundY = kRunGroundY;
      break;
    }

  // Depth along the view where the lower edge and the middle of the picture meet the ground.
  auto groundDepth = [&](Vec3 ray) {
    const float fall = -ray.y;
    return fall > 1e-4f ? (view.eye.y - view.groundY) / fall : std::numeric_limits<float>::max();
  };
  view.lowEdge = groundDepth(view.forward - view.up * view.tanHalf);
  const float focus = groundDepth(view.forward);

  // Fog: the level's when it is on, else a faint haze of the horizon's colour; either way it
  // thickens from the camera's focus on, since the long lens looks from a hundred units off.
  const engine::RenderSettings& settings = engine.renderSettings();
  const SkyColors sky = SkyOf(engine);
  view.fogColor = settings.fog ? Vec3(settings.fogColor) : sky.horizon;
  view.fogDensity = settings.fog ? std::max(settings.fogDensity, 0.0f) : 0.0025f;
  view.drawDistance = std::min(view.farPlane, 1200.0f);
  if (view.fogDensity > 0.0f)
    view.drawDistance = std::min(view.drawDistance, std::min(focus, 400.0f) + 5.0f / view.fogDensity);
  view.fogStart = std::clamp(focus, 0.05f, (view.drawDistance + 50.0f) * 0.5f);
  return true;
}

SkyColors SkyOf(engine::Engine& engine) {
  const engine::MaterialPtr& sky = engine.renderSettings().skybox;
  if (!sky) return {engine::Vec3(0.22f, 0.47f, 0.86f), engine::Vec3(0.90f, 0.82f, 0.66f)};
  return {engine::Vec3(sky->color), engine::Vec3(sky->secondColor)};
}

}  // namespace render
