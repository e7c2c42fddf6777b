// plates_painter.h: the interface's plates, each sprite shape's own: a button (rounded, or a
// round icon button) with its icon and label, pressed ones pushed in and disabled ones greyed; a
// shop's tile with its medallion, picture and name, dimmed and locked while it is for sale; a
// price tag; the mark round the character in use; a portrait; a plain plate for a sprite without
// a look; and a panel's papyrus plate with its title.
// Depends on: brush.h, ui_looks.h, engine (widgets).
#pragma once

#include <string>

#include "engine/screen_layout.h"
#include "engine/widgets.h"
#include "render/brush.h"
#include "render/ui_looks.h"

namespace render {

// `ownLabel` is a shown label of the button's own (a toggle's state): then only the icon is
// painted, beside where the label goes, and a label ending in "Off" dims the plate.
void PaintButton(Brush& brush, const Look& look, engine::PixelRect placed, const engine::Text* ownLabel, bool pressed,
                 bool disabled);
void PaintTile(Brush& brush, const Look& look, engine::PixelRect placed, bool pressed, bool locked);
void PaintPriceTag(Brush& brush, const Look& look, const engine::PixelRect& placed);
void PaintMark(Brush& brush, const Look& look, const engine::PixelRect& placed);
void PaintPortrait(Brush& brush, const Look& look, engine::PixelRect placed);
// In the image's own colour.
void PaintPlainPlate(Brush& brush, const engine::Image& image, const engine::PixelRect& placed, bool pressed);
// Around `bounds`, with `title` (if any) along its top.
void PaintPanelPlate(Brush& brush, const engine::PixelRect& bounds, const std::string& title);

}  // namespace render
