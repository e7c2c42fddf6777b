// sky_colour.h: the sky's colour along a view ray, written once: the same lines are compiled
// here as C++ (for choosing the sky's grids, sky_grid.h) and handed to the shaders as GLSL (the
// sky itself, and the scene's fog where it hides something against the sky).
// Depends on: scene_view.h (the sun's disc, the sky's colours), glm.
#pragma once

#include "render/view/scene_view.h"

namespace render {

// The gradient from the horizon to the zenith by the ray's height, the sun's glow and disc, and
// the haze of the fog's colour where the desert meets the sky. The ray may be of any length.
engine::Vec3 SkyColourOf(engine::Vec3 ray, const SkyColors& sky, engine::Vec3 fogColor);

// The same as GLSL: `vec3 SkyColour(highp vec3 ray)` and the uniforms it reads (uZenith,
// uHorizon, uSunDisc, uFogColor), for a shader whose floats are highp.
const char* SkyColourShader();

}  // namespace render
