// ui_looks.cpp: the sprite catalogue of ui_looks.h.
// Depends on: ui_looks.h, content/characters.h (the looks), game/flow/menu_scene.h and
// game/shop/dances_manager.h (their prices; constants only).
#include "render/ui_looks.h"

#include <cctype>
#include <cstdlib>

#include "content/characters.h"
#include "game/flow/menu_scene.h"
#include "game/shop/dances_manager.h"

namespace render {
namespace {

using engine::Vec3;

// The palette: lapis, turquoise, malachite, gold, terracotta.
const Vec3 kLapis(0.16f, 0.32f, 0.72f), kTurquoise(0.10f, 0.62f, 0.64f), kGreen(0.20f, 0.66f, 0.36f);
const Vec3 kGold(0.93f, 0.68f, 0.18f), kTerracotta(0.78f, 0.30f, 0.18f), kPurple(0.50f, 0.30f, 0.70f);
const Vec3 kStone(0.93f, 0.84f, 0.64f);

bool Starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool Ends(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(s.size() - p.size()) == p; }
bool Has(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

int LookIndex(std::string_view look) {
  for (int i = 0; i < content::kCharacterCount; ++i)
    if (content::kLooks[static_cast<std::size_t>(i)] == look) return i;
  return -1;
}

// The figure's colour of each look, in the looks' order.
Vec3 LookTint(int index) {
  static const Vec3 tints[content::kCharacterCount] = {
      Vec3(0.30f, 0.60f, 0.95f), Vec3(0.95f, 0.50f, 0.70f), Vec3(0.20f, 0.40f, 0.85f),
      Vec3(0.85f, 0.20f, 0.18f), Vec3(0.96f, 0.94f, 0.86f), Vec3(0.98f, 0.76f, 0.20f),
      Vec3(0.80f, 0.15f, 0.35f), Vec3(0.88f, 0.90f, 0.98f), Vec3(0.12f, 0.14f, 0.18f)};
  return index >= 0 ? tints[index] : Vec3(1.0f);
}

Look Plain(Shape shape, Vec3 colour, std::optional<Icon> icon, std::string label) {
  Look look;
  look.shape = shape;
  look.colour = colour;
  look.icon = icon;
  look.label = std::move(label);
  return look;
}

}  // namespace

std::string DisplayName(std::string_view look) { return content::SpacedName(std::string(look)); }

Look LookFor(std::string_view s) {
  // The menu view.
  if (s == "Best Scores Button") return Plain(Shape::Button, kGold, Icon::Pyramid, "BEST RUNS");
  if (s == "Missions Button") return Plain(Shape::Button, kTerracotta, Icon::Check, "MISSIONS");
  if (s == "Play Button") return Plain(Shape::Button, kGreen, Icon::Play, "PLAY");
  if (s == "Daily Run Button") return Plain(Shape::Button, kGold, Icon::Sun, "DAILY RUN");
  if (s == "Characters Button") return Plain(Shape::Button, kLapis, Icon::Figure, "HEROES");
  if (s == "Dances Button") return Plain(Shape::Button, kPurple, Icon::Note, "DANCES");
  if (s == "Settings Button") return Plain(Shape::RoundButton, kLapis, Icon::Gear, "");
  if (s == "Reward Gold Button" || s == "Reward Key Button") {
    const bool gold = s == "Reward Gold Button";
    std::string amount = "+";
    amount += std::to_string(gold ? game::MenuScene::kRewardGold : 1);
    Look look = Plain(Shape::Button, kTurquoise, Icon::Video, amount);
    look.trailingIcon = gold ? Icon::Coin : Icon::Ankh;
    return look;
  }
  // Closing a panel: a round cross in its corner; closing a prompt: a plain OK.
  if (Starts(s, "Close ") && Has(s, "Prompt")) return Plain(Shape::Button, kLapis, std::nullopt, "OK");
  if (Starts(s, "Close ")) return Plain(Shape::RoundButton, kTerracotta, Icon::Close, "");
  if (s == "Portrait Left Button") return Plain(Shape::RoundButton, kGold, Icon::ArrowLeft, "");
  if (s == "Portrait Right Button") return Plain(Shape::RoundButton, kGold, Icon::ArrowRight, "");
  if (Starts(s, "Yes ")) return Plain(Shape::Button, kGreen, Icon::Coin, "BUY");
  if (Starts(s, "No ")) return Plain(Shape::Button, kTerracotta, std::nullopt, "NO");

  // The character shop.
  if (Starts(s, "Select ") && Ends(s, " Button")) {
    const std::string_view name = s.substr(7, s.size() - 14);
    const int index = LookIndex(name);
    Look look = Plain(Shape::Tile, kStone, Icon::Figure, DisplayName(name));
    look.iconTint = LookTint(index);
    look.portrait = index;
    look.lockKey = "Price Tag " + std::string(name);
    return look;
  }
  if (Starts(s, "Select Tag ")) {
    Look look = Plain(Shape::Button, kGreen, std::nullopt, "SELECT");
    look.lockKey = "Price Tag " + std::string(s.substr(11));
    look.markKey = "Selected Mark " + std::string(s.substr(11));
    return look;
  }
  // Round the tile of the character in use, with a badge where the others say "SELECT".
  if (Starts(s, "Selected Mark ")) return Plain(Shape::Mark, kGreen, Icon::Check, "IN USE");
  if (Starts(s, "Price Tag ")) {
    Look look = Plain(Shape::PriceTag, Vec3(0.18f, 0.12f, 0.07f), Icon::Coin, "");
    const int index = LookIndex(s.substr(10));
    look.price = index >= 0 ? game::MenuScene::kPrices[index] : 0;
    look.label = std::to_string(look.price);
    return look;
  }
  // What a purchase question offers: the character's head and shoulders, the dance's dancer.
  if (Starts(s, "Offer Dance ")) {
    Look look = Plain(Shape::Portrait, kPurple, Icon::Note, "");
    const std::string_view number = s.substr(12);
    look.dance = number.size() == 1 || number.size() == 2 ? std::atoi(std::string(number).c_str()) : -1;
    return look;
  }
  if (Starts(s, "Offer ")) {
    Look look = Plain(Shape::Portrait, kLapis, Icon::Figure, "");
    look.portrait = LookIndex(s.substr(6));
    look.iconTint = LookTint(look.portrait);
    return look;
  }
  if (Starts(s, "Portrait ")) {
    const std::string_view name = s.substr(9);
    Look look = Plain(Shape::Portrait, kLapis, Icon::Figure, "");
    look.iconTint = LookTint(LookIndex(name));
    look.portrait = LookIndex(name);
    look.caption = DisplayName(name);
    return look;
  }

  // The dance shop: "<Look> Dance One Button" and its price tag.
  if (Has(s, " Dance ") && Ends(s, " Price Tag")) {
    Look look =
        Plain(Shape::PriceTag, Vec3(0.18f, 0.12f, 0.07f), Icon::Coin, std::to_string(game::DancesManager::kDancePrice));
    look.price = game::DancesManager::kDancePrice;
    return look;
  }
  if (Has(s, " Dance ") && Ends(s, " Button")) {
    const std::string_view key = s.substr(0, s.size() - 7);  // "<Look> Dance One"
    const std::size_t dance = key.find(" Dance ");
    Look look = Plain(Shape::Tile, kStone, Icon::Note, Ends(key, "One") ? "DANCE 1" : "DANCE 2");
    const int owner = LookIndex(key.substr(0, dance));
    look.iconTint = LookTint(owner);
    // Two dances a look, from the default girl on, as the shop lists them.
    if (owner >= 1) look.dance = 2 * (owner - 1) + (Ends(key, "Two") ? 1 : 0);
    look.caption = DisplayName(key.substr(0, dance));
    look.lockKey = std::string(key) + " Price Tag";
    return look;
  }

  // The run.
  if (s == "Pause Button") return Plain(Shape::RoundButton, kLapis, Icon::Pause, "");
  if (s == "Resume Button") return Plain(Shape::Button, kGreen, Icon::Play, "RESUME");
  if (s == "Back To Menu Button") return Plain(Shape::Button, kLapis, Icon::Home, "MENU");
  if (s == "Try Again Button") return Plain(Shape::Button, kGold, Icon::Retry, "TRY AGAIN");
  if (s == "Share Button") return Plain(Shape::Button, kPurple, std::nullopt, "SHARE");
  // Continue costs one key; without one it is greyed and says so.
  if (s == "Continue With Key Button") {
    Look look = Plain(Shape::Button, kTurquoise, std::nullopt, "CONTINUE  1");
    look.trailingIcon = Icon::Ankh;
    return look;
  }
  if (s == "Continue Without Key Button") {
    Look look = Plain(Shape::Button, Vec3(0.52f, 0.50f, 0.47f), std::nullopt, "NO KEYS");
    look.trailingIcon = Icon::Ankh;
    return look;
  }

  // With no key, one for watching an advert, as the menu's reward button says it.
  if (s == "Key For Advert Button") {
    Look look = Plain(Shape::Button, kTurquoise, Icon::Video, "+1");
    look.trailingIcon = Icon::Ankh;
    return look;
  }

  // The first runs' hints, one for each move.
  if (s == "Sideways Hint" || s == "Jump Hint" || s == "Roll Hint") {
    Look look = Plain(Shape::Hint, Vec3(0.08f, 0.06f, 0.04f), Icon::Fingertip, "");
    look.hint = s == "Sideways Hint" ? HintMove::Sideways : s == "Jump Hint" ? HintMove::Up : HintMove::Down;
    look.label = s == "Sideways Hint" ? "SWIPE LEFT OR RIGHT" : s == "Jump Hint" ? "SWIPE UP" : "SWIPE DOWN";
    look.caption = s == "Sideways Hint" ? "to change lane" : s == "Jump Hint" ? "to jump" : "to roll";
    return look;
  }

  // Settings toggles.
  if (Has(s, "Hints")) return Plain(Shape::Button, kGold, Icon::Fingertip, "HINTS");
  if (Has(s, "Sound")) return Plain(Shape::Button, kLapis, Icon::Speaker, "SOUND");
  if (Has(s, "Music")) return Plain(Shape::Button, kPurple, Icon::Note, "MUSIC");
  if (Has(s, "Picture")) return Plain(Shape::Button, kTerracotta, Icon::Sun, "PICTURE");
  if (Has(s, "Vibration")) return Plain(Shape::Button, kTurquoise, Icon::Ankh, "VIBRATION");
  if (Has(s, "Motion")) return Plain(Shape::Button, kGold, Icon::Pyramid, "MOTION");
  return Look{};
}

bool Drawn(const Look& look, const std::set<std::string, std::less<>>& shown) {
  if (look.markKey.empty()) return true;
  return !shown.count(look.lockKey) && !shown.count(look.markKey);
}

std::string PanelTitle(std::string_view panel) {
  if (panel == "Pause Panel") return "PAUSED";
  if (panel == "Players Selection Panel") return "HEROES";
  if (panel == "Dance Panel") return "DANCES";
  if (panel == "Best Scores Panel") return "BEST RUNS";
  if (panel == "Missions Panel") return "MISSIONS";
  return "";
}

}  // namespace render
