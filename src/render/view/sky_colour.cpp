// sky_colour.cpp: the sky's colour of sky_colour.h, in C++ and as the shaders' text.
// Depends on: sky_colour.h, glm.
#include "render/view/sky_colour.h"

namespace render {
namespace {

// The sum, in the words GLSL and glm share. Its inputs: `ray`, and the uniforms uZenith,
// uHorizon, uSunDisc (towards the sun's disc) and uFogColor. The shaders run it in highp: the sun's
// disc is a hair's width of the cosine away from 1. The last line hazes the fogged desert into
// the sky in the fog's own colour, not in a seam.
#define ANKH_SKY_COLOUR                                                       \
  vec3 d = normalize(ray);                                                    \
  float up = clamp(d.y, 0.0f, 1.0f);                                          \
  vec3 sky = mix(uHorizon, uZenith, sqrt(up));                                \
  float s = max(dot(d, uSunDisc), 0.0f);                                      \
  vec3 warm = vec3(1.0f, 0.82f, 0.55f);                                       \
  sky += warm * (0.45f * pow(s, 24.0f) + 0.22f * pow(s, 5.0f) * (1.0f - up)); \
  sky = mix(sky, vec3(1.0f, 0.97f, 0.86f), smoothstep(0.9982f, 0.9988f, s));  \
  return mix(sky, uFogColor, 1.0f - smoothstep(0.0f, 0.015f, d.y));

#define ANKH_TEXT(...) #__VA_ARGS__
#define ANKH_EXPANDED_TEXT(...) ANKH_TEXT(__VA_ARGS__)

const char* kSkyColourShader =
    "\nuniform vec3 uZenith;\nuniform vec3 uHorizon;\nuniform vec3 uSunDisc;\nuniform vec3 uFogColor;\n"
    "vec3 SkyColour(highp vec3 ray) {\n  " ANKH_EXPANDED_TEXT(ANKH_SKY_COLOUR) "\n}\n";

}  // namespace

engine::Vec3 SkyColourOf(engine::Vec3 ray, const SkyColors& colours, engine::Vec3 fogColor) {
  using namespace glm;
  const vec3 uZenith = colours.zenith, uHorizon = colours.horizon, uSunDisc = kSunDisc, uFogColor = fogColor;
  ANKH_SKY_COLOUR
}

const char* SkyColourShader() { return kSkyColourShader; }

}  // namespace render
