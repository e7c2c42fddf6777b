// characters.h: the nine characters, as run templates and as menu display models. Index is the
// character: 0, 1 and 8 are always owned, 2 to 7 are bought. Each copy carries a child named
// after its look, which is what tells the characters apart.
// Depends on: engine.
#pragma once

#include <array>
#include <string>

#include "engine/game_object.h"
#include "engine/template.h"

namespace content {

inline constexpr int kCharacterCount = 9;
inline const std::array<std::string, kCharacterCount> kLooks = {"DefaultBoy",   "DefaultGirl",    "BoyNems",
                                                                "BoyRedCrown",  "BoyWhiteCrown",  "GirlCrown",
                                                                "GirlRedCrown", "GirlWhiteCrown", "Anubis"};

// "BoyRedCrown" as "Boy Red Crown"; a character index outside the list names the default one.
std::string SpacedName(const std::string& look);
std::string CharacterName(int index);

// The runner object of a run: "DEFAULT BOY", tagged "Player", its body its one collider.
engine::TemplatePtr RunCharacter(int index);

// A display model only: no body, runner or contact handler, whose creation would take over the
// class-wide handles the run uses. Made hidden; the menu shows the selected one.
engine::GameObject& MenuCharacter(engine::GameObject& parent, int index);

}  // namespace content
