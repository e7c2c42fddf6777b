// web_storage.h: the game's data folder in the browser, kept in IndexedDB.
//
// The folder is an IndexedDB-backed file system mounted at kDataDirectory. The page reads it
// from storage once, before the game starts (the game must not read its save earlier), and
// from then on StorageSync copies it back whenever a file in it has changed: the save file is
// rewritten every frame with mostly the same bytes, so what decides is the folder's contents,
// looked at a few times a second, never a sync per frame. The page's own script copies it back
// at once when the page is hidden or left (web/pre.js).
// Depends on: the web compiler's file system (IDBFS); nothing of the game.
#pragma once

#include <cstdint>
#include <string>

namespace web {

inline constexpr const char* kDataDirectory = "/persistent";

// Mounts the folder and reads it from storage, then calls `ready` (false: storage could not be
// read, the folder starts empty and the game still runs). Returns at once.
void MountStorage(void (*ready)(bool ok));

// A hash of the names and bytes of the folder's files, to tell when it changed.
std::uint64_t FolderFingerprint(const std::string& directory);

class StorageSync {
 public:
  // How often the folder is looked at; a change reaches storage within this and one sync.
  static constexpr double kCheckSeconds = 0.25;

  explicit StorageSync(std::string directory);
  // Once a frame, with the page's clock in seconds.
  void Poll(double now);
  // Copies the folder to storage now (the game has stopped, or the page goes away).
  void SyncNow();
  int syncsStarted() const { return syncsStarted_; }

 private:
  std::string directory_;
  double nextCheck_ = 0.0;
  std::uint64_t stored_ = 0;  // the fingerprint storage holds, as far as we know
  int syncsStarted_ = 0;
};

}  // namespace web
