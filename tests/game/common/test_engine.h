// test_engine.h: a fresh engine for one test, with an application data directory of its own
// in a temporary folder that is removed afterwards, so nothing carries over between tests.
// Depends on: engine/engine.h, the C++ and POSIX standard libraries.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"

namespace game::test {

class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ankh-common-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Members in this order: the folder outlives the engine that may write into it.
struct TestEngine {
  TempDirectory dataDirectory;
  engine::Engine e{Config(dataDirectory.path())};

  static engine::EngineConfig Config(const std::string& directory) {
    engine::EngineConfig config;
    config.seed = 7;
    config.dataDirectory = directory;
    return config;
  }
};

constexpr double kFrame = 1.0 / 60.0;

}  // namespace game::test
