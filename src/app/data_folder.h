// data_folder.h: the data folder a run keeps its progress in: the one --data-dir names, or a
// fresh temporary one (headless runs, screenshots, measuring) that goes when the run ends
// unless --keep-data asks for it to stay; and the lock that keeps it to one game at a time.
// Depends on: options.h, session.h (the temporary folder), POSIX flock in the .cpp.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"

namespace app {

// The lock file a game holds in its data folder for as long as it plays.
inline constexpr const char* kLockFileName = "ankh-runner.lock";

// Why a folder given as --data-dir cannot hold a run's progress, in words ("does not exist",
// "is not a folder", "cannot be written to (Permission denied)"); empty when it can.
std::string DataFolderProblem(const std::string& path);

// An exclusive flock on the folder's lock file, held until this goes. Two games that both saved
// into one folder would each write over the other's progress; the second to come finds the
// lock taken and is to play without keeping anything there. A folder where no lock file can be
// opened (none can be made in it, or something other than a plain file is at its name) is not
// taken to be in use: nothing is locked, and the game plays as it would without a lock. The file
// stays when the lock goes: removing it would let a game that opened it lock a file nobody sees.
class DataFolderLock {
 public:
  explicit DataFolderLock(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Another game holds the folder.
  bool inUse() const { return inUse_; }

 private:
  int fd_ = -1;
  bool inUse_ = false;
};

class RunDataFolder {
 public:
  // The options' --data-dir, locked for the run, or a fresh temporary folder (empty path when
  // none can be made), which no other game can know of.
  explicit RunDataFolder(const Options& options);
  // Removes the temporary folder and everything in it, unless it is to be kept.
  ~RunDataFolder();
  RunDataFolder(const RunDataFolder&) = delete;
  RunDataFolder& operator=(const RunDataFolder&) = delete;

  const std::string& path() const { return path_; }
  bool temporary() const { return temporary_; }
  // Another game holds the given folder: this run is to keep nothing in it.
  bool inUse() const { return lock_ && lock_->inUse(); }

 private:
  std::string path_;
  bool temporary_ = false;
  bool keep_ = false;
  std::unique_ptr<DataFolderLock> lock_;
};

}  // namespace app
