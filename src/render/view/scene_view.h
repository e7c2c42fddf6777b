// scene_view.h: the picture's view of one engine state, worked out without GL: the main camera's
// eye and axes, the lens for the screen's shape, the desert floor's height, the fog and the draw
// distance, and the sky's colours and the sun. The sky and scene passes draw through it and the
// app's measuring mode measures it, so the figures are the picture's.
// Depends on: engine, glm.
#pragma once

#include "engine/engine.h"

namespace render {

struct SceneView {
  engine::Vec3 eye{0.0f}, forward{0.0f, 0.0f, 1.0f}, up{0.0f, 1.0f, 0.0f}, right{1.0f, 0.0f, 0.0f};
  float fieldOfView = 1.0f;  // the projection's vertical, radians
  float tanHalf = 0.5f;      // of the vertical field of view
  float tanHalfX = 0.5f;     // of the horizontal field of view
  float aspect = 1.0f;
  float farPlane = 1000.0f;  // the camera's
  float groundY = 0.0f;      // the desert floor's height
  engine::Vec3 fogColor{0.85f, 0.75f, 0.6f};
  float fogDensity = 0.0f;
  float fogStart = 0.0f;        // distance from the eye where the fog begins
  float drawDistance = 1000.0f;  // along the view; nothing further is drawn
  float lowEdge = 1000.0f;       // depth where the picture's lower edge meets the ground

  float Depth(engine::Vec3 p) const { return glm::dot(p - eye, forward); }
  // 0 where nothing is fogged, 1 where the fog hides everything (as the scene shader has it).
  float FogAt(engine::Vec3 p) const;
  // Where `p` lands in the picture: x from the left and y from the bottom edge, 0 to 1 inside;
  // false when it lies behind the eye.
  bool ToScreen(engine::Vec3 p, engine::Vec2& out) const;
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
