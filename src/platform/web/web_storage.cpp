// web_storage.cpp: the IndexedDB-backed data folder of web_storage.h.
// Depends on: web_storage.h, emscripten (EM_JS, the file system's syncfs).
#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace web {
namespace {

// clang-format off
EM_JS(void, ankh_mount_storage, (const char* directory), {
  var path = UTF8ToString(directory);
  try { FS.mkdir(path); } catch (e) {}
  FS.mount(IDBFS, {}, path);
  Module.ankhDataDirectory = path;
  FS.syncfs(true, function(error) {
    if (error) console.error('ankh-runner: storage: cannot read saved data: ' + error);
    Module.ankhStorageReady = true;
    Module._ankh_storage_mounted(error ? 0 : 1);
  });
});

// Copies the folder to IndexedDB; web/pre.js keeps the count and logs failures.
EM_JS(void, ankh_sync_storage, (), {
  if (Module.ankhSyncStorage) Module.ankhSyncStorage('game');
});
// clang-format on

void (*readyCallback)(bool) = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void ankh_storage_mounted(int ok) {
  if (readyCallback) readyCallback(ok != 0);
}

void MountStorage(void (*ready)(bool ok)) {
  readyCallback = ready;
  ankh_mount_storage(kDataDirectory);
}

std::uint64_t FolderFingerprint(const std::string& directory) {
  // FNV-1a over each regular file's name and bytes, in name order.
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&](const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      hash ^= static_cast<unsigned char>(data[i]);
      hash *= 1099511628211ull;
    }
  };
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error))
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    mix(name.data(), name.size() + 1);
    // Read with stdio: the stream library and its locales were a tenth of game.wasm.
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
      char chunk[4096];
      for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) mix(chunk, n);
      std::fclose(in);
    }
    const char end = '\0';
    mix(&end, 1);
  }
  return hash;
}

StorageSync::StorageSync(std::string directory)
    : directory_(std::move(directory)), stored_(FolderFingerprint(directory_)) {}

void StorageSync::Poll(double now) {
  if (now < nextCheck_) return;
  nextCheck_ = now + kCheckSeconds;
  const std::uint64_t current = FolderFingerprint(directory_);
  if (current == stored_) return;
  stored_ = current;
  ++syncsStarted_;
  ankh_sync_storage();
}

void StorageSync::SyncNow() {
  stored_ = FolderFingerprint(directory_);
  ++syncsStarted_;
  ankh_sync_storage();
}

}  // namespace web
