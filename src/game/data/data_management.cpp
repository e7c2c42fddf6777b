#include "game/data/data_management.h"

#include "engine/diagnostics.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/common/persistent_singleton.h"
#include "game/data/nrbf.h"
#include "game/data/save_file.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace game {
namespace {

BoolArray FirstStartPlayers() {
  BoolArray players = MakeBoolArray(DataManagement::kPlayerCount);
  (*players)[0] = true;
  (*players)[1] = true;
  return players;
}

// Short arrays are padded with false so that every character and dance index is safe; longer
// ones are kept whole, so nothing another program stored is lost.
void PadTo(const BoolArray& array, std::size_t count) {
  if (array->size() < count) array->resize(count, false);
}

std::int32_t KnownOrDefault(std::int32_t index, std::size_t count) {
  return index >= 0 && static_cast<std::size_t>(index) < count ? index : 0;
}

}  // namespace

DataManagement::DataManagement() = default;
DataManagement::~DataManagement() = default;

void DataManagement::OnCreate() {
  Singleton();
  InitializeTheGame();
}

void DataManagement::Singleton() { ClaimPersistentSingleton(instance, *this); }

void DataManagement::InitializeTheGame() {
  Load();
  if (gameData) {
    isGameStartedFromFirstTime = gameData->GetIsGameStartedFromFirstTime();
    if (!isGameStartedFromFirstTime) {
      RepairArrays();
      isGameStartedFromMenu = gameData->GetIsGameStartedFromMenu();
      players = gameData->GetPlayers();
      selectedPlayers = gameData->GetSelectedPlayers();
      coinScore = gameData->GetCoinScore();
      ankhKey = gameData->GetAnkhKeys();
      playerScore = gameData->GetPlayerScore();
      dances = gameData->GetDances();
      selectedDances = gameData->GetSelectedDances();
      return;
    }
  } else {
    isGameStartedFromFirstTime = true;
  }

  // First start.
  isGameStartedFromFirstTime = false;
  players = FirstStartPlayers();
  dances = MakeBoolArray(kDanceCount);
  gameData = std::make_shared<GameDataManager>();
  gameData->SetIsGameStartedFromFirstTime(isGameStartedFromFirstTime);
  gameData->SetIsGameStartedFromMenu(isGameStartedFromMenu);
  gameData->SetPlayers(players);
  gameData->SetSelectedPlayers(selectedPlayers);
  gameData->SetCoinScore(coinScore);
  gameData->SetAnkhKeys(ankhKey);
  gameData->SetPlayerScore(playerScore);
  gameData->SetDances(dances);
  gameData->SetSelectedDances(selectedDances);
  // With another game on the folder the file may be read halfway through its write: it is that
  // game's to set aside, not this one's.
  if (!unusableFile_.empty() && !gameObject().IsDestroyPending() && !engine().DataReadOnly())
    SetAsideUnusableFile(true);
  Save();
  Load();
}

// A file that is there but cannot be used may still be someone's progress: it is moved aside
// for the save tool before first-start progress is written, or, when it cannot be moved, kept
// where it is and never saved over.
void DataManagement::SetAsideUnusableFile(bool atStart) {
  const std::string path = SavePath();
  const std::optional<std::string> kept = SetAside(path);
  const std::string why = errno == EEXIST ? "no free name to move it to" : std::strerror(errno);
  keepOffTheFile_ = !kept;
  const std::string outcome =
      atStart ? kept ? "kept as " + *kept + ", starting from first-start progress"
                     : "left where it is (" + why + "), playing from first-start progress without saving"
      : kept  ? "kept as " + *kept + ", saving the progress afresh"
              : "left where it is (" + why + "), playing on without saving";
  engine::Diagnostic("save", OneLine(path + ": " + unusableFile_ + "; " + outcome));
}

// Something put at the save's path while the game runs that is not a file of ours (a pipe, a
// device, a socket, a folder) is never replaced: it is moved aside as one found at the start
// would be. True when it was, and the save may be tried again at once.
bool DataManagement::SetAsideWhatIsInTheWay() {
  const std::optional<std::string> what = InTheWay(SavePath());
  if (!what) return false;
  unusableFile_ = *what;
  SetAsideUnusableFile(false);
  return !keepOffTheFile_;
}

void DataManagement::RepairArrays() {
  // Before anyone takes a reference to the arrays: the record and the store share them.
  if (!gameData->GetPlayers()) gameData->SetPlayers(FirstStartPlayers());
  if (!gameData->GetDances()) gameData->SetDances(MakeBoolArray(kDanceCount));
  PadTo(gameData->GetPlayers(), kPlayerCount);
  PadTo(gameData->GetDances(), kDanceCount);
}

std::int32_t DataManagement::SelectedCharacter() const { return KnownOrDefault(selectedPlayers, kPlayerCount); }

std::int32_t DataManagement::SelectedDance() const { return KnownOrDefault(selectedDances, kDanceCount); }

std::string DataManagement::SavePath() const { return engine().DataDirectory() + "/DataManagement.data"; }

void DataManagement::Save() {
  if (!gameData) return;
  // A store that removed itself as a duplicate reads but never writes: the live store's
  // progress may not be on disk yet, and first-start values must not replace it. Nor does one
  // whose folder another game holds: that game's progress is the one on disk.
  if (gameObject().IsDestroyPending() || keepOffTheFile_ || engine().DataReadOnly()) return;
  gameData->SetIsGameStartedFromFirstTime(isGameStartedFromFirstTime);
  gameData->SetIsGameStartedFromMenu(isGameStartedFromMenu);
  // The arrays are shared with the record, so they are handed over only when the store holds
  // others: a copy of a shared pointer every frame is no news and costs its counting.
  if (gameData->GetPlayers() != players) gameData->SetPlayers(players);
  gameData->SetSelectedPlayers(selectedPlayers);
  gameData->SetPlayerScore(playerScore);
  gameData->SetCoinScore(coinScore);
  gameData->SetAnkhKeys(ankhKey);
  gameData->SetSelectedDances(selectedDances);
  if (gameData->GetDances() != dances) gameData->SetDances(dances);
  nrbf::Write(*gameData, buffer_);
  if (!file_) file_ = std::make_unique<SaveFile>(SavePath());
  // The directory may have been removed from outside: make it again and try once more. A save
  // put off after an earlier failure is no news.
  bool saved = file_->Write(buffer_.data(), buffer_.size());
  if (!saved && file_->waiting()) return;
  if (!saved && SetAsideWhatIsInTheWay()) saved = file_->Write(buffer_.data(), buffer_.size());
  if (keepOffTheFile_) return;  // told when it could not be moved
  // A folder that cannot be made is the reason to tell, not the temporary file's missing folder.
  int why = 0;
  if (!saved) {
    if (engine().EnsureDataDirectory()) saved = file_->Write(buffer_.data(), buffer_.size());
    else why = errno;
  }
  if (why == 0) why = file_->error();
  saveFailing_ = !saved;
  // The player hears of it once, with the folder and the reason; the game plays on and keeps
  // trying, and the next save that works puts everything on disk.
  if (saveFailing_ && !toldSaveFailing_) {
    toldSaveFailing_ = true;
    engine::Diagnostic("save", OneLine(engine().DataDirectory() + ": progress cannot be saved (" + std::strerror(why) +
                                       "); playing on, and saving again once the folder takes it"));
  }
}

bool DataManagement::ProgressSaved() const { return !keepOffTheFile_ && !saveFailing_; }

void DataManagement::Load() {
  unusableFile_.clear();
  if (savePath_.empty()) savePath_ = SavePath();
  // Read into the room the last load left: a load then costs little more than the file's read.
  FileRead read;
  read.bytes.swap(readBuffer_);
  ReadRegularFile(savePath_, kMaxSaveBytes, read);
  UseWhatWasRead(read);
  readBuffer_.swap(read.bytes);
}

void DataManagement::UseWhatWasRead(const FileRead& read) {
  // On any failure the record stays as it was; only a missing or empty file holds nothing.
  if (read.status == FileRead::Status::Missing) return;
  if (read.status == FileRead::Status::Unusable) {
    unusableFile_ = read.problem;
    return;
  }
  // The record the load before this one replaced is filled again when nothing holds it any more.
  nrbf::Decoded decoded = nrbf::Read(read.bytes.data(), read.bytes.size(), std::move(spareRecord_));
  switch (decoded.status) {
    case nrbf::Status::Record:
      spareRecord_ = std::move(gameData);
      gameData = std::move(decoded.record);
      break;
    case nrbf::Status::Null: spareRecord_ = std::move(gameData); break;
    case nrbf::Status::OtherClass: unusableFile_ = "holds a record of another class"; break;
    case nrbf::Status::Undecodable:
      if (!read.bytes.empty()) unusableFile_ = "is not a save that decodes";
      break;
  }
}

}  // namespace game
