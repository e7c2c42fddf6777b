// ui_looks.cpp: the sprite catalogue of ui_looks.h: a table of the sprites known by their whole
// name, then the kinds of the shops' sprites, whose names carry a look or a dance.
// Depends on: ui_looks.h, view/model_choice.h (the looks' order).
#include "render/ui_looks.h"

#include <cstdlib>

#include "render/view/model_choice.h"

namespace render {
namespace {

using engine::Said;
using engine::UiWords;
using engine::Vec3;

// The palette: lapis, turquoise, malachite, gold, terracotta.
const Vec3 kLapis(0.16f, 0.32f, 0.72f), kTurquoise(0.10f, 0.62f, 0.64f), kGreen(0.20f, 0.66f, 0.36f);
const Vec3 kGold(0.93f, 0.68f, 0.18f), kTerracotta(0.78f, 0.30f, 0.18f), kPurple(0.50f, 0.30f, 0.70f);
const Vec3 kStone(0.93f, 0.84f, 0.64f), kGrey(0.52f, 0.50f, 0.47f);
const Vec3 kTagBrown(0.18f, 0.12f, 0.07f), kHintDark(0.08f, 0.06f, 0.04f);

// substr clamps the length, so a name shorter than the prefix just compares unequal. Ends has to
// check the size first, because its subtraction is unsigned and would wrap.
bool Starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool Ends(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(s.size() - p.size()) == p; }
bool Has(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

int LookIndex(std::string_view look) {
  for (int i = 0; i < kLookCount; ++i)
    if (kLookNames[i] == look) return i;
  return -1;
}

// The figure's colour of each look, in the looks' order.
Vec3 LookTint(int index) {
  static const Vec3 tints[kLookCount] = {
      Vec3(0.30f, 0.60f, 0.95f), Vec3(0.95f, 0.50f, 0.70f), Vec3(0.20f, 0.40f, 0.85f),
      Vec3(0.85f, 0.20f, 0.18f), Vec3(0.96f, 0.94f, 0.86f), Vec3(0.98f, 0.76f, 0.20f),
      Vec3(0.80f, 0.15f, 0.35f), Vec3(0.88f, 0.90f, 0.98f), Vec3(0.12f, 0.14f, 0.18f)};
  return index >= 0 ? tints[index] : Vec3(1.0f);
}

// Sets the four fields that nearly every sprite needs and leaves the rest at Look's defaults;
// LookFor fills in further ones case by case.
Look Plain(Shape shape, Vec3 colour, std::optional<Icon> icon, std::string label) {
  Look look;
  look.shape = shape;
  look.colour = colour;
  look.icon = icon;
  look.label = std::move(label);
  return look;
}

// A sprite known by its whole name; its label (and a hint's second line) is the levels' word for
// that name.
struct NamedLook {
  std::string_view sprite;
  Shape shape;
  Vec3 colour;
  std::optional<Icon> icon;
  std::optional<Icon> trailingIcon = std::nullopt;
  HintMove hint = HintMove::None;
};

const NamedLook kNamedLooks[] = {
    // The menu view.
    {"Best Scores Button", Shape::Button, kGold, Icon::Pyramid},
    {"Missions Button", Shape::Button, kTerracotta, Icon::Check},
    {"Play Button", Shape::Button, kGreen, Icon::Play},
    {"Daily Run Button", Shape::Button, kGold, Icon::Sun},
    {"Characters Button", Shape::Button, kLapis, Icon::Figure},
    {"Dances Button", Shape::Button, kPurple, Icon::Note},
    {"Settings Button", Shape::RoundButton, kLapis, Icon::Gear},
    {"Reward Gold Button", Shape::Button, kTurquoise, Icon::Video, Icon::Coin},
    {"Reward Key Button", Shape::Button, kTurquoise, Icon::Video, Icon::Ankh},
    {"Portrait Left Button", Shape::RoundButton, kGold, Icon::ArrowLeft},
    {"Portrait Right Button", Shape::RoundButton, kGold, Icon::ArrowRight},
    // The run. Continue costs one key; without one it is greyed and says so.
    {"Pause Button", Shape::RoundButton, kLapis, Icon::Pause},
    {"Resume Button", Shape::Button, kGreen, Icon::Play},
    {"Back To Menu Button", Shape::Button, kLapis, Icon::Home},
    {"Try Again Button", Shape::Button, kGold, Icon::Retry},
    {"Share Button", Shape::Button, kPurple, std::nullopt},
    {"Continue With Key Button", Shape::Button, kTurquoise, std::nullopt, Icon::Ankh},
    {"Continue Without Key Button", Shape::Button, kGrey, std::nullopt, Icon::Ankh},
    // With no key, one for watching an advert, as the menu's reward button says it.
    {"Key For Advert Button", Shape::Button, kTurquoise, Icon::Video, Icon::Ankh},
    // The first runs' hints, one for each move.
    {"Sideways Hint", Shape::Hint, kHintDark, Icon::Fingertip, std::nullopt, HintMove::Sideways},
    {"Jump Hint", Shape::Hint, kHintDark, Icon::Fingertip, std::nullopt, HintMove::Up},
    {"Roll Hint", Shape::Hint, kHintDark, Icon::Fingertip, std::nullopt, HintMove::Down},
};

// The settings' switches, known by a word of their names ("*Sound*" in the words).
struct SwitchLook {
  std::string_view word, key;
  Vec3 colour;
  Icon icon;
};

const SwitchLook kSwitchLooks[] = {
    {"Hints", "*Hints*", kGold, Icon::Fingertip},
    {"Sound", "*Sound*", kLapis, Icon::Speaker},
    {"Music", "*Music*", kPurple, Icon::Note},
    {"Picture", "*Picture*", kTerracotta, Icon::Sun},
    {"Vibration", "*Vibration*", kTurquoise, Icon::Ankh},
    {"Motion", "*Motion*", kGold, Icon::Pyramid},
};

std::optional<Look> NamedLookFor(std::string_view s, const UiWords& words) {
  for (const NamedLook& named : kNamedLooks) {
    if (named.sprite != s) continue;
    Look look = Plain(named.shape, named.colour, named.icon, Said(words.labels, s));
    look.trailingIcon = named.trailingIcon;
    look.hint = named.hint;
    if (named.shape == Shape::Hint) look.caption = Said(words.captions, s);
    return look;
  }
  return std::nullopt;
}

// A portrait of a look: its head and shoulders, in the look's colour where it has no picture.
Look PortraitOf(std::string_view look) {
  Look portrait = Plain(Shape::Portrait, kLapis, Icon::Figure, "");
  portrait.portrait = LookIndex(look);
  portrait.iconTint = LookTint(portrait.portrait);
  return portrait;
}

// The character shop, its purchase question and the prompts: the controls, each look's tile,
// its select tag, price tag and the mark of the one in use, and the portraits.
std::optional<Look> CharacterShopLook(std::string_view s, const UiWords& words) {
  // Closing a panel: a round cross in its corner; closing a prompt: a plain OK.
  if (Starts(s, "Close ") && Has(s, "Prompt"))
    return Plain(Shape::Button, kLapis, std::nullopt, Said(words.labels, "Close * Prompt Button"));
  if (Starts(s, "Close ")) return Plain(Shape::RoundButton, kTerracotta, Icon::Close, "");
  if (Starts(s, "Yes ")) return Plain(Shape::Button, kGreen, Icon::Coin, Said(words.labels, "Yes * Button"));
  if (Starts(s, "No ")) return Plain(Shape::Button, kTerracotta, std::nullopt, Said(words.labels, "No * Button"));
  if (Starts(s, "Select ") && Ends(s, " Button")) {
    const std::string_view name = s.substr(7, s.size() - 14);
    const int index = LookIndex(name);
    Look look = Plain(Shape::Tile, kStone, Icon::Figure, Said(words.lookNames, name));
    look.iconTint = LookTint(index);
    look.portrait = index;
    look.lockKey = "Price Tag " + std::string(name);
    return look;
  }
  if (Starts(s, "Select Tag ")) {
    Look look = Plain(Shape::Button, kGreen, std::nullopt, Said(words.labels, "Select Tag *"));
    look.lockKey = "Price Tag " + std::string(s.substr(11));
    look.markKey = "Selected Mark " + std::string(s.substr(11));
    return look;
  }
  // Round the tile of the character in use, with a badge where the others say "SELECT".
  if (Starts(s, "Selected Mark "))
    return Plain(Shape::Mark, kGreen, Icon::Check, Said(words.labels, "Selected Mark *"));
  if (Starts(s, "Price Tag ")) {
    Look look = Plain(Shape::PriceTag, kTagBrown, Icon::Coin, "");
    const auto price = words.lookPrices.find(s.substr(10));
    look.price = price != words.lookPrices.end() ? price->second : 0;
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
  if (Starts(s, "Offer ")) return PortraitOf(s.substr(6));
  if (Starts(s, "Portrait ")) {
    Look look = PortraitOf(s.substr(9));
    look.caption = Said(words.lookNames, s.substr(9));
    return look;
  }
  return std::nullopt;
}

// The dance shop: "<Look> Dance One Button" and its price tag.
std::optional<Look> DanceShopLook(std::string_view s, const UiWords& words) {
  if (!Has(s, " Dance ")) return std::nullopt;
  if (Ends(s, " Price Tag")) {
    Look look = Plain(Shape::PriceTag, kTagBrown, Icon::Coin, std::to_string(words.dancePrice));
    look.price = words.dancePrice;
    return look;
  }
  if (!Ends(s, " Button")) return std::nullopt;
  const std::string_view key = s.substr(0, s.size() - 7);  // "<Look> Dance One"
  const std::size_t dance = key.find(" Dance ");
  const bool second = Ends(key, "Two");
  Look look = Plain(Shape::Tile, kStone, Icon::Note,
                    Said(words.labels, Ends(key, "One") ? "* Dance One Button" : "* Dance Two Button"));
  const int owner = LookIndex(key.substr(0, dance));
  look.iconTint = LookTint(owner);
  // Two dances a look, from the default girl on, as the shop lists them.
  if (owner >= 1) look.dance = 2 * (owner - 1) + (second ? 1 : 0);
  look.caption = Said(words.lookNames, key.substr(0, dance));
  look.lockKey = std::string(key) + " Price Tag";
  return look;
}

}  // namespace

Look LookFor(std::string_view s, const UiWords& words) {
  if (std::optional<Look> look = NamedLookFor(s, words)) return *look;
  if (std::optional<Look> look = CharacterShopLook(s, words)) return *look;
  if (std::optional<Look> look = DanceShopLook(s, words)) return *look;
  for (const SwitchLook& toggle : kSwitchLooks)
    if (Has(s, toggle.word)) return Plain(Shape::Button, toggle.colour, toggle.icon, Said(words.labels, toggle.key));
  return Look{};
}

// Decides from the names of the sprites now shown. Without a markKey the answer is yes, even if a
// lockKey is set. With one, as on "SELECT", the sprite is drawn only when neither its price tag
// nor its mark is in the set.
bool Drawn(const Look& look, const std::set<std::string, std::less<>>& shown) {
  if (look.markKey.empty()) return true;
  return !shown.count(look.lockKey) && !shown.count(look.markKey);
}

}  // namespace render
