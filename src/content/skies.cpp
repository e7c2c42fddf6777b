// skies.cpp: desert skies at four times of day; colour is the zenith, second colour the
// horizon.
// Depends on: skies.h.
#include "content/skies.h"

namespace content {

std::vector<engine::MaterialPtr> Skies() {
  using engine::Vec4;
  return {
      engine::MakeMaterial("Sky Desert Noon", Vec4(0.20f, 0.45f, 0.85f, 1.0f), Vec4(0.85f, 0.80f, 0.65f, 1.0f)),
      engine::MakeMaterial("Sky Nile Dawn", Vec4(0.35f, 0.40f, 0.70f, 1.0f), Vec4(0.98f, 0.70f, 0.45f, 1.0f)),
      engine::MakeMaterial("Sky Sunset Over Dunes", Vec4(0.30f, 0.15f, 0.40f, 1.0f), Vec4(0.95f, 0.45f, 0.20f, 1.0f)),
      engine::MakeMaterial("Sky Sandstorm", Vec4(0.60f, 0.50f, 0.35f, 1.0f), Vec4(0.85f, 0.70f, 0.45f, 1.0f)),
  };
}

}  // namespace content
