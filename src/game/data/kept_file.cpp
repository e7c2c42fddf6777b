// kept_file.cpp: the kept small files' writes and their retries (kept_file.h).
// Depends on: kept_file.h, save_file.h, engine/diagnostics.h.
#include "game/data/kept_file.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/diagnostics.h"

namespace game {

KeptFile::KeptFile(std::string path, std::string what, std::function<bool()> prepare, FileClock now)
    : writer([](const std::string& p, const std::string& b) { return ReplaceFileWhole(p, b); }),
      path_(std::move(path)),
      what_(std::move(what)),
      prepare_(std::move(prepare)),
      gate_(path_, now) {}

void KeptFile::Keep(std::string bytes) {
  bytes_ = std::move(bytes);
  pending_ = true;
  Attempt();
}

void KeptFile::Retry() {
  if (pending_) Attempt();
}

bool KeptFile::WriteOnce() {
  errno = 0;
  return (!prepare_ || prepare_()) && writer(path_, bytes_);
}

void KeptFile::Attempt() {
  if (!gate_.MayTry()) return;
  bool written = WriteOnce();
  int error = errno;
  // A pipe, a device or a folder put where the file goes is someone's: moved aside whole, as a
  // save that cannot be used is, and the file written in its place. One that cannot be moved is
  // told of once, as a failure is.
  if (!written) {
    if (const std::optional<std::string> what = InTheWay(path_)) {
      const std::optional<std::string> kept = SetAside(path_);
      error = errno;
      if (kept) {
        engine::Diagnostic("save",
                           OneLine(path_ + ": " + *what + "; kept as " + *kept + ", saving " + what_ + " afresh"));
        written = WriteOnce();
        error = errno;
      } else if (!toldFailing_) {
        toldFailing_ = true;
        const std::string why = error == EEXIST ? "no free name to move it to" : std::strerror(error);
        engine::Diagnostic("save", OneLine(path_ + ": " + *what + "; left where it is (" + why + "), and " + what_ +
                                           " are not saved over it"));
      }
    }
  }
  if (written) {
    pending_ = false;
    gate_.Succeeded();
    return;
  }
  gate_.Failed();
  if (toldFailing_) return;
  toldFailing_ = true;
  engine::Diagnostic(
      "save", OneLine(FolderOf(path_) + ": " + what_ + " cannot be saved (" + std::strerror(error != 0 ? error : EIO) +
                      "); playing on, and saving them again once the folder takes them"));
}

KeptRead ReadKeptFile(const std::string& path, std::size_t maxBytes, bool lookOnly,
                      const std::function<bool(const std::string& text)>& accept) {
  KeptRead kept;
  if (!lookOnly) SweepTemporaries(path);
  const FileRead read = ReadRegularFile(path, maxBytes);
  if (read.status == FileRead::Status::Missing) return kept;  // none yet
  if (read.status == FileRead::Status::Read && accept(std::string(read.bytes.begin(), read.bytes.end()))) return kept;
  kept.unreadable = true;
  kept.keptInPlace = lookOnly || !SetAside(path).has_value();
  return kept;
}

}  // namespace game
