// ui_looks.h: what each sprite of the levels looks like: its shape (a button plate, a round
// icon button, a tile of the shop, a price tag, a mark, a portrait), its colour, icons and
// label, found from the sprite's name (content names every image after its widget). Unknown
// names get a plain rounded plate in the widget's colour.
// Depends on: engine/math.h, icons.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "render/icons.h"

namespace render {

enum class Shape { Fallback, Button, RoundButton, Tile, PriceTag, Mark, Portrait };

struct Look {
  Shape shape = Shape::Fallback;
  engine::Vec3 colour{1.0f};          // the plate's base colour
  std::optional<Icon> icon;           // before the label, or alone
  engine::Vec3 iconTint{1.0f};
  std::string label;                  // on the plate
  std::optional<Icon> trailingIcon;   // after the label
  std::string caption;                // a small second line (a tile's owner)
  std::string lockKey;                // the price tag that, while shown, locks this tile
  int price = 0;                      // a price tag's gold
};

Look LookFor(std::string_view sprite);

// The title a panel shows on its plate when it has no title label of its own.
std::string PanelTitle(std::string_view panelName);

// "BoyRedCrown" as "Boy Red Crown".
std::string DisplayName(std::string_view look);

}  // namespace render
