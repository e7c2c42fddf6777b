// save_json.h: the saved record as JSON text and back, for the ankh-save tool. The float is
// carried exactly: a shortest decimal for people and its 32-bit pattern for everything else.
// Depends on: game/data/game_data_manager.h (nlohmann-json inside the .cpp only).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/game_data_manager.h"

namespace ankh_save {

// One object, the nine members in the save file's order with "playerScoreBits" after
// "playerScore", two-space indented, ending in a newline.
std::string ToJson(const game::GameDataManager& record);

// The record the text describes, or nullopt with a one-line reason in `error`.
std::optional<game::GameDataManager> FromJson(std::string_view text, std::string& error);

// The shortest decimal that reads back as the same float ("-0.0" keeps the sign as JSON);
// only for finite values.
std::string ShortestDecimal(float value);
// "0x3fc00000": always eight lower-case digits.
std::string BitsHex(std::uint32_t bits);

}  // namespace ankh_save
