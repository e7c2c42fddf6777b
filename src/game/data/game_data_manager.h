// game_data_manager.h: the saved record of the player's progress.
//
// A plain class, not a component: the store copies its live fields into one of these and the
// save file holds exactly one. The two arrays are shared objects, so that after a load the
// store, the record and the menus that keep them all see the same entries.
// Depends on: game/common/bool_array.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/common/bool_array.h"

namespace game {

class GameDataManager {
 public:
  // The members' names, in the order the save file holds them (the private fields below); the
  // save's format and the save tool's JSON both name them so.
  static constexpr std::size_t kMemberCount = 9;
  static constexpr std::string_view kMemberNames[kMemberCount] = {"isGameStartedFromFirstTime",
                                                                  "isGameStartedFromMenu",
                                                                  "players",
                                                                  "selectedPlayers",
                                                                  "coinScore",
                                                                  "ankhKey",
                                                                  "playerScore",
                                                                  "dances",
                                                                  "selectedDances"};

  void SetIsGameStartedFromFirstTime(bool value) { isGameStartedFromFirstTime = value; }
  bool GetIsGameStartedFromFirstTime() const { return isGameStartedFromFirstTime; }
  void SetIsGameStartedFromMenu(bool value) { isGameStartedFromMenu = value; }
  bool GetIsGameStartedFromMenu() const { return isGameStartedFromMenu; }
  void SetPlayers(BoolArray value) { players = std::move(value); }
  const BoolArray& GetPlayers() const { return players; }
  void SetSelectedPlayers(std::int32_t value) { selectedPlayers = value; }
  std::int32_t GetSelectedPlayers() const { return selectedPlayers; }
  void SetCoinScore(std::int32_t value) { coinScore = value; }
  std::int32_t GetCoinScore() const { return coinScore; }
  void SetAnkhKeys(std::int32_t value) { ankhKey = value; }
  std::int32_t GetAnkhKeys() const { return ankhKey; }
  void SetPlayerScore(float value) { playerScore = value; }
  float GetPlayerScore() const { return playerScore; }
  void SetSelectedDances(std::int32_t value) { selectedDances = value; }
  std::int32_t GetSelectedDances() const { return selectedDances; }
  void SetDances(BoolArray value) { dances = std::move(value); }
  const BoolArray& GetDances() const { return dances; }

 private:
  // In this order in the save file.
  bool isGameStartedFromFirstTime = false;
  bool isGameStartedFromMenu = false;
  BoolArray players;
  std::int32_t selectedPlayers = 0;
  std::int32_t coinScore = 0;
  std::int32_t ankhKey = 0;
  float playerScore = 0.0f;
  BoolArray dances;
  std::int32_t selectedDances = 0;
};

}  // namespace game
