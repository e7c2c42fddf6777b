// scene_view.cpp: the camera and sky helpers of scene_view.h.
// Depends on: scene_view.h.
#include "render/scene_view.h"

#include <algorithm>
#include <cmath>

namespace render {

// Fills `view` from the main camera's position and rotation. Without a main camera it returns
// false before writing anything, so `view` keeps what the caller had in it.
bool MakeSceneView(engine::Engine& engine, int width, int height, SceneView& view) {
  const engine::Camera* camera = engine.MainCamera();
  if (!camera) return false;
  const engine::Transform& t = camera->transform();
  const engine::Quat turn = t.rotation();
  view.eye = t.position();
  view.forward = glm::normalize(turn * engine::kForward);
  view.up = glm::normalize(turn * engine::kUp);
  view.right = glm::normalize(turn * engine::kRight);
  // Clamped in degrees, before the conversion, so the half angle stays below 90 and its tangent
  // finite and positive: 60 degrees gives a `tanHalf` of about 0.577.
  view.fieldOfView = glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f));
  view.tanHalf = std::tan(view.fieldOfView * 0.5f);
  // A side of zero counts as 1, which keeps the division defined.
  view.aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
  view.farPlane = std::max(camera->farPlane, 1.0f);
  return true;
}

SkyColors SkyOf(engine::Engine& engine) {
  const engine::MaterialPtr& sky = engine.renderSettings().skybox;
  // Both returns fill SkyColors by position: zenith first, then horizon.
  if (!sky) return {engine::Vec3(0.22f, 0.47f, 0.86f), engine::Vec3(0.90f, 0.82f, 0.66f)};
  return {engine::Vec3(sky->color), engine::Vec3(sky->secondColor)};
}

}  // namespace render
