// kept_file.h: a small file the game keeps beside the save and writes whole when it changes
// (the best scores, the settings). Nothing a session earned may be lost because one write
// failed: what could not be written waits and is written again as the save is, until it is on
// disk.
// Depends on: save_file.h (RetryGate, ReplaceFileWhole, InTheWay, SetAside), engine diagnostics.
#pragma once

#include <functional>
#include <string>

#include "game/data/save_file.h"

namespace game {

class KeptFile {
 public:
  // Writes `bytes` as the whole file at `path`; false on failure with errno set.
  using Writer = std::function<bool(const std::string& path, const std::string& bytes)>;

  // `what` names the file in messages ("the best scores"); `prepare` runs before every write
  // (making the folder again, say) and a false from it is a failed write.
  KeptFile(std::string path, std::string what, std::function<bool()> prepare = {}, FileClock now = &SteadyNow);

  // The file is to hold `bytes` from now on: written at once unless an earlier failure's wait
  // is still on, when Retry writes it. A failure is told once on standard error, the first;
  // something at the path that is not a file of ours (InTheWay) is moved aside (SetAside), told
  // in one line, and the write made at once. When it cannot be moved it stays, and the file is
  // not written while it is there.
  void Keep(std::string bytes);
  // Writes what is waiting once its wait is over; nothing when nothing waits. Call it often.
  void Retry();
  // Nothing is waiting: the file on disk holds the last contents kept.
  bool saved() const { return !pending_; }
  const std::string& path() const { return path_; }

  // What writes the file: ReplaceFileWhole unless a test puts a failing one in.
  Writer writer;

 private:
  void Attempt();
  bool WriteOnce();

  std::string path_, what_;
  std::function<bool()> prepare_;
  RetryGate gate_;
  std::string bytes_;
  bool pending_ = false;
  bool toldFailing_ = false;
};

// What reading a kept file at the start found. A file that is there and that `accept` does not
// take (it cannot be read, or its text is not what the game writes) is unreadable, and is moved
// aside whole; where it cannot be moved it stays, and nothing may be written over it.
struct KeptRead {
  bool unreadable = false;
  bool keptInPlace = false;
};
// Sweeps what writers killed before their rename left, reads the file at `path` (at most
// `maxBytes`) and hands its text to `accept`. `lookOnly` (a game that keeps nothing in the
// folder) changes nothing on disk: no sweep, and an unreadable file stays where it is.
KeptRead ReadKeptFile(const std::string& path, std::size_t maxBytes, bool lookOnly,
                      const std::function<bool(const std::string& text)>& accept);

}  // namespace game
