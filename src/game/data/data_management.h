// data_management.h: the store of the player's progress, a persistent singleton on the scene
// object "Data Management".
//
// Its public fields are the live progress; other parts of the game read and change them and
// call Save() when a change is to be kept. The store reads the save file once, when it is
// created, and builds first-start progress when there is no usable file; a file that is there
// but cannot be used is moved aside first, or left alone and never saved over. Save() runs every
// frame of a run, so it writes through SaveFile: in place when the length is unchanged, beside
// and renamed otherwise, and a killed process always leaves the old or the new record. A save
// that fails is told once on standard error, with the folder and the reason; the game plays on.
// When another game holds the data folder (the engine's DataReadOnly()), the store reads the
// file and neither writes it nor moves it aside.
// Something put at the path while the game runs that is not a file (a pipe, a device, a folder)
// is never replaced: it is moved aside as one found at the start is, and the record saved anew.
// Depends on: engine (component, game object), game_data_manager.h, nrbf.h, save_file.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/data/game_data_manager.h"

namespace game {

class SaveFile;
struct FileRead;

class DataManagement : public engine::Component {
 public:
  DataManagement();
  ~DataManagement() override;

  static inline engine::Ref<DataManagement> instance;

 private:
  std::shared_ptr<GameDataManager> gameData;

 public:
  bool isGameStartedFromFirstTime = false;
  bool isGameStartedFromMenu = false;
  BoolArray players;
  std::int32_t selectedPlayers = 0;
  std::int32_t coinScore = 0;
  float playerScore = 0.0f;
  std::int32_t ankhKey = 0;
  BoolArray dances;
  std::int32_t selectedDances = 0;

  static constexpr std::size_t kPlayerCount = 9;
  static constexpr std::size_t kDanceCount = 16;
  // A record is a few hundred bytes; a larger file is not read as one.
  static constexpr std::size_t kMaxSaveBytes = std::size_t{1} << 20;

  void OnCreate() override;

  // Writes the live fields to the save file. Every error is swallowed: the game goes on.
  void Save();
  // Reads the save file into the record only; the live fields are not touched. On any
  // failure the record stays as it was.
  void Load();

  // The character and the dance that the game plays and shows: the stored index when this
  // build has it, else the default, 0 (a save from another build or edited by hand may hold any
  // number). The stored fields stay as they are until the player selects.
  std::int32_t SelectedCharacter() const;
  std::int32_t SelectedDance() const;

  std::string SavePath() const;
  // False while the last save failed, or when a file that cannot be used is kept from being
  // saved over: the progress on disk is then not the live one.
  bool ProgressSaved() const;
  const std::shared_ptr<GameDataManager>& record() const { return gameData; }

 private:
  void Singleton();
  void InitializeTheGame();
  void SetAsideUnusableFile(bool atStart);
  bool SetAsideWhatIsInTheWay();
  void RepairArrays();
  void UseWhatWasRead(const FileRead& read);

  std::unique_ptr<SaveFile> file_;
  std::vector<std::uint8_t> buffer_;
  std::vector<std::uint8_t> readBuffer_;          // the last load's room, kept for the next
  std::shared_ptr<GameDataManager> spareRecord_;  // the record the last load replaced
  std::string savePath_;                          // made by the first load
  std::string unusableFile_;                      // what the last Load found wrong with a file that is there
  bool keepOffTheFile_ = false;                   // an unusable file could not be moved aside: never save over it
  bool saveFailing_ = false;                      // the last save that was tried failed
  bool toldSaveFailing_ = false;                  // the player has been told, once
};

}  // namespace game
