// hint_painter.h: a first run's hint (Shape::Hint): a dark plate low on the screen with a finger
// that presses, slides along the swipe's track, lifts and rests, every kHintLoopSeconds of
// unscaled time, beside the words of what to do and what it is for.
// Depends on: brush.h, ui_looks.h.
#pragma once

#include "engine/screen_layout.h"
#include "render/brush.h"
#include "render/ui_looks.h"

namespace render {

// `now` is the engine's unscaled time, which a pause does not stop.
void PaintHint(Brush& brush, const Look& look, const engine::PixelRect& placed, double now);

}  // namespace render
