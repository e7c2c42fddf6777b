// render_settings.h: what the game sets about the picture: the sky material, fog, and the
// cameras with their fields of view. The renderer reads it after each frame.
// Depends on: component.h, math.h.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// A material as the game names it; the renderer decides how it looks from these values.
struct Material {
  std::string name;
  Vec4 color{1.0f};        // main colour (for a sky: the zenith)
  Vec4 secondColor{1.0f};  // second colour (for a sky: the horizon)
};
using MaterialPtr = std::shared_ptr<const Material>;

inline MaterialPtr MakeMaterial(std::string name, Vec4 color, Vec4 secondColor = Vec4(1.0f)) {
  return std::make_shared<const Material>(Material{std::move(name), color, secondColor});
}

struct RenderSettings {
  MaterialPtr skybox;
  bool fog = false;
  Vec4 fogColor{0.85f, 0.75f, 0.6f, 1.0f};
  float fogDensity = 0.01f;
};

// A camera looks along its object's +z with its object's up. The main camera is the active
// camera created first (Engine::MainCamera).
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.1f;
  float farPlane = 1000.0f;
};

}  // namespace engine
