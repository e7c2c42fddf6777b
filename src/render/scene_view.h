// scene_view.h: what the sky and the scene passes share: the main camera's eye and axes, the
// sun, and the sky's two colours.
// Depends on: engine.
#pragma once

#include "engine/engine.h"

namespace render {

struct SceneView {
  engine::Vec3 eye{0.0f}, forward{0.0f, 0.0f, 1.0f}, up{0.0f, 1.0f, 0.0f}, right{1.0f, 0.0f, 0.0f};
  float fieldOfView = 1.0f;  // vertical, radians
  float tanHalf = 0.5f;      // of the vertical field of view
  float aspect = 1.0f;
  float farPlane = 1000.0f;
};

// False when the engine has no main camera.
bool MakeSceneView(engine::Engine& engine, int width, int height, SceneView& view);

// Towards the light: high, from the right and from behind the running direction, so the
// camera behind the runner sees lit sides.
inline const engine::Vec3 kToSun = glm::normalize(engine::Vec3(0.45f, 0.8f, -0.4f));
// Where the sun's disc is drawn: low ahead and to the right, where the menu's camera sees it.
// (The light's own direction is behind that camera; a sky seen against the light reads best.)
inline const engine::Vec3 kSunDisc = glm::normalize(engine::Vec3(0.55f, 0.22f, 1.0f));

struct SkyColors {
  engine::Vec3 zenith, horizon;
};
// The level's sky material, or a clear noon when it set none.
SkyColors SkyOf(engine::Engine& engine);

}  // namespace render
