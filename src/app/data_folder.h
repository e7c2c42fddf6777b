// data_folder.h: the data folder a run keeps its progress in: the one --data-dir names, or a
// fresh temporary one (headless runs, screenshots, measuring) that goes when the run ends
// unless --keep-data asks for it to stay.
// Depends on: options.h, session.h (the temporary folder).
#pragma once

#include <string>

#include "app/options.h"

namespace app {

// Why a folder given as --data-dir cannot hold a run's progress, in words ("does not exist",
// "is not a folder", "cannot be written to (Permission denied)"); empty when it can.
std::string DataFolderProblem(const std::string& path);

class RunDataFolder {
 public:
  // The options' --data-dir, or a fresh temporary folder (empty path when none can be made).
  explicit RunDataFolder(const Options& options);
  // Removes the temporary folder and everything in it, unless it is to be kept.
  ~RunDataFolder();
  RunDataFolder(const RunDataFolder&) = delete;
  RunDataFolder& operator=(const RunDataFolder&) = delete;

  const std::string& path() const { return path_; }
  bool temporary() const { return temporary_; }

 private:
  std::string path_;
  bool temporary_ = false;
  bool keep_ = false;
};

}  // namespace app
