// ui_looks.h: what each sprite of the levels looks like: its shape (a button plate, a round
// icon button, a tile of the shop, a price tag, a selection mark, a portrait, a move's hint),
// its colour, icons, picture and label, found from the sprite's name (content names every image
// after its widget). The words and prices on them are the levels' (engine/ui_words.h). Unknown
// names get a plain rounded plate in the widget's colour.
// Depends on: engine/math.h, engine/ui_words.h, icons.h, view/model_choice.h (the looks).
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/ui_words.h"
#include "render/icons.h"

namespace render {

enum class Shape { Fallback, Button, RoundButton, Tile, PriceTag, Mark, Portrait, Hint };

// The move a first-run hint teaches, and so how its finger moves: one loop of pressing,
// sliding, lifting and resting every kHintLoopSeconds of unscaled time.
enum class HintMove { None, Sideways, Up, Down };
inline constexpr double kHintLoopSeconds = 1.5;

struct Look {
  Shape shape = Shape::Fallback;
  engine::Vec3 colour{1.0f};  // the plate's base colour
  std::optional<Icon> icon;   // before the label, or alone
  engine::Vec3 iconTint{1.0f};
  std::string label;                 // on the plate
  std::optional<Icon> trailingIcon;  // after the label
  std::string caption;               // a small second line (a tile's owner)
  std::string lockKey;               // the price tag that, while shown, locks this tile
  std::string markKey;               // the selection mark that, while shown, marks this tile's one
  int price = 0;                     // a price tag's gold
  int portrait = -1;                 // the look whose head and shoulders it shows (icons.h)
  int dance = -1;                    // the dance whose dancer it shows
  HintMove hint = HintMove::None;
};

Look LookFor(std::string_view sprite, const engine::UiWords& words);

// Whether an image is drawn at all, given the sprites shown on the screen: a shop tile's select
// tag is not while its tile is locked (the price is what it offers) or marked as the one
// selected.
bool Drawn(const Look& look, const std::set<std::string, std::less<>>& shownSprites);

}  // namespace render
