// skies.h: the skies a run draws one of at random: gradients from zenith to horizon.
// Depends on: engine (render settings).
#pragma once

#include <vector>

#include "engine/render_settings.h"

namespace content {

std::vector<engine::MaterialPtr> Skies();

}  // namespace content
