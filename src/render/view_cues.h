// view_cues.h: what the picture adds to make the game felt, from the engine's view cues: on a
// fatal contact a short shake of the view (an offset in the view matrix; the camera object
// stays where the game put it) and a warm flash over the scene, both left out when the player
// reduces motion; and, as the runner nears its top speed, streaks of dust rushing past at the
// sides of the picture.
// Depends on: engine (view cues, device settings, time), ui_batch.h.
#pragma once

#include "engine/engine.h"
#include "engine/math.h"
#include "render/ui_batch.h"

namespace render {

inline constexpr double kShakeSeconds = 0.4;
inline constexpr double kFlashSeconds = 0.3;
// The streaks come in from this speed and are whole at the runner's top speed.
inline constexpr float kSpeedFeltFrom = 3.6f;
inline constexpr float kSpeedFull = 4.3f;

// The view-space shift of this frame, in world units (zero with no crash going on).
engine::Vec3 ShakeOffset(engine::Engine& engine);
// How strongly the flash covers the picture now, 0 to 1.
float FlashCover(engine::Engine& engine);
// How much of the speed effect shows, 0 to 1.
float SpeedShare(engine::Engine& engine);

// The flash and the streaks, in pixels of a `width` x `height` picture, under the interface.
void PaintViewCues(engine::Engine& engine, int width, int height, UiBatch& batch);

}  // namespace render
