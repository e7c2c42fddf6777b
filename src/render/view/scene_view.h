// scene_view.h: the picture's view of one engine state, worked out without GL: the main camera's
// eye and axes, the lens for the screen's shape, the desert floor's height, the fog and the draw
// distance, the runner it frames, and the sky's colours and the sun. The sky and scene passes
// draw through it and the app's measuring mode measures it, so the figures are the picture's.
//
// The camera's field of view spans the screen's narrower side: the vertical in landscape (as
// the camera means it), the horizontal in portrait, so a phone held upright sees as much of the
// way across as a landscape screen of the same lens sees up and down. The picture eases what
// the camera does in one frame: a new field of view, a lane change, the rise of a jump.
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
  float fogStart = 0.0f;         // distance from the eye where the fog begins
  float drawDistance = 1000.0f;  // along the view; nothing further is drawn
  float lowEdge = 1000.0f;       // depth where the picture's lower edge meets the ground
  // The runner the camera follows, when one is running in the picture: the fog is measured from
  // it, and whatever stands behind its back (z below cutZ) may be cut away.
  bool hasRunner = false;
  engine::Vec3 runner{0.0f};  // its feet
  float cutZ = -1e30f;

  float Depth(engine::Vec3 p) const { return glm::dot(p - eye, forward); }
  // 0 where nothing is fogged, 1 where the fog hides everything (as the scene shader has it).
  float FogAt(engine::Vec3 p) const;
  // Where `p` lands in the picture: x from the left and y from the bottom edge, 0 to 1 inside;
  // false when it lies behind the eye.
  bool ToScreen(engine::Vec3 p, engine::Vec2& out) const;
};

// The lens of a field of view of `degrees` on a screen of `aspect` (width / height): the tangents
// of half its vertical and horizontal angles.
struct Lens {
  float tanHalfY, tanHalfX;
};
Lens LensFor(float degrees, float aspect);

// What the picture remembers from frame to frame to ease the camera's sudden moves. One per
// picture (the renderer's, the measuring mode's for each size); a fresh one, or one that has
// not seen a frame for a while, starts where the camera is.
class ViewEasing {
 public:
  // Starts a frame at game time `now`.
  void Begin(double now);
  // The eased field of view, in degrees, for the camera's `degrees`.
  float Lens(float degrees);
  // The eased eye for the camera's place `target`: eased across, never up or along the way.
  engine::Vec3 Eye(engine::Vec3 target);

 private:
  float Share(float seconds) const;  // of the way to go, covered this frame

  float dt_ = 0.0f;
  bool fresh_ = true;
  bool started_ = false;
  double last_ = 0.0;
  engine::Vec3 eye_{0.0f};
  float tanHalf_ = 0.0f;
};

// False when the engine has no main camera. Without `easing` the view is the camera's own.
bool MakeSceneView(engine::Engine& engine, int width, int height, SceneView& view, ViewEasing* easing = nullptr);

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
