// interface_painter.h: the whole interface of one engine state as vertices, on the CPU: every
// shown widget in creation order (panels as a dimmed screen with a papyrus plate around their
// centred contents, buttons and tiles by their sprite's look, pressed ones pushed in, the
// cast's pictures on the shop's tiles and portraits, the mark of the character in use, a first
// run's hint with its finger on a loop of unscaled time, labels in the distance-field font),
// then the house banner and, over everything, a full-screen house advert with its countdown
// and close control. The walk is here; the plates, the hints and the adverts are painted by
// plates_painter.h, hint_painter.h and advert_painter.h, all with one brush (brush.h).
// Depends on: engine, screen_layout.h, ui_words.h, text_atlas.h, icons.h, ui_batch.h.
#pragma once

#include "engine/engine.h"
#include "engine/screen_layout.h"
#include "engine/ui_words.h"
#include "render/icons.h"
#include "render/text_atlas.h"
#include "render/ui_batch.h"

namespace render {

// What a label covers on the screen: a counter's chip (gold, keys) as wide as its number needs,
// the score's line, else its placed rectangle.
engine::PixelRect LabelInk(const engine::Text& text, const engine::PixelRect& placed, float scale,
                           const TextAtlas& font);

// The words and prices on the widgets are the levels' `words`.
void PaintInterface(engine::Engine& engine, const engine::CanvasFit& fit, const TextAtlas& font, const IconAtlas& icons,
                    const engine::UiWords& words, UiBatch& batch);

}  // namespace render
