// level_fixture.h: an engine with the game's levels, a fresh data directory and the scripted
// advertising service (no house advert ever covers the screen), opened on the first level.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/temp_directory.h"
#include "content/levels.h"
#include "engine/engine.h"
#include "engine/scripted_ad_service.h"
#include "engine/widgets.h"
#include "game/common/audio_manager.h"

namespace contenttest {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerSecond = 60;

struct LevelTest : testing::Test {
  ankhtest::TempDirectory folder{"ankh-content"};
  std::string dir = folder.path();
  std::unique_ptr<engine::Engine> e;

  void SetUp() override {
    // Emptied again for each case of a test that steps through cases.
    std::filesystem::remove_all(dir);
    engine::EngineConfig config;
    config.dataDirectory = dir;
    config.adService = [](engine::Engine&) { return std::make_unique<engine::ScriptedAdService>(); };
    e = std::make_unique<engine::Engine>(config);
    content::RegisterLevels(*e);
    e->LoadLevelNow(content::kFirstLevel);
  }
  void TearDown() override {
    e.reset();
    std::filesystem::remove_all(dir);
  }
  void Frames(int n) { e->RunFrames(n, kFrame); }
  void Open(const char* level) {
    e->LoadLevelNow(level);
    Frames(1);
  }
  void Click(engine::GameObject& button) {
    e->input().QueuePointer(button, engine::PointerEvent::Click);
    Frames(1);
  }
  // A finger's swipe: press, a move past the threshold, release, a frame each.
  void Swipe(engine::Vec2 direction) {
    const engine::Vec2 centre(540.0f, 960.0f), end = centre + direction * 150.0f;
    e->input().MouseDown(centre);
    Frames(1);
    e->input().MouseMove(end);
    Frames(1);
    e->input().MouseUp(end);
    Frames(1);
  }
  // Every object of the scene, hidden ones included.
  std::vector<engine::GameObject*> Objects() const {
    std::vector<engine::GameObject*> all;
    for (const auto& o : e->objects())
      if (o->live() && !o->IsDestroyPending()) all.push_back(o.get());
    return all;
  }
  engine::GameObject* Named(const std::string& name) const {
    for (engine::GameObject* o : Objects())
      if (o->name == name) return o;
    return nullptr;
  }
  // What a switch's label says ("Sound: On").
  std::string LabelOf(const char* button) const {
    engine::GameObject* label = Named(std::string(button) + " Label");
    return label ? label->GetComponent<engine::Text>()->text : "(no label)";
  }
  // The click sounds played so far.
  std::uint64_t Clicks() const { return game::AudioManager::instance->audioSource->playSerial(); }
};

}  // namespace contenttest
