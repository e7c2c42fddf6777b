// test_engine.h: a fresh engine for one test, with an application data directory of its own
// in a temporary folder that is removed afterwards, so nothing carries over between tests.
// Depends on: engine/engine.h, common/temp_directory.h.
#pragma once

#include <string>

#include "common/temp_directory.h"
#include "engine/engine.h"

namespace game::test {

using ankhtest::TempDirectory;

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
