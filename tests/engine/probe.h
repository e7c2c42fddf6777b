// probe.h: a component that writes down every call the engine makes into it, and a fresh
// engine per test. The engine tests read the recorded order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace enginetest {

inline constexpr double kFrame = 1.0 / 60.0;

using Calls = std::vector<std::string>;

class Probe : public engine::Component {
 public:
  Probe(std::string id, Calls* calls) : id_(std::move(id)), calls_(calls) {}
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnPhysicsStep() override { Note("physics"); }
  void OnFrame() override { Note("frame"); }
  void OnAfterFrame() override { Note("after"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnTriggerEnter(engine::Collider& other) override { Note("enter " + other.gameObject().name); }
  void OnTriggerExit(engine::Collider& other) override { Note("exit " + other.gameObject().name); }
  void Note(const std::string& what) { calls_->push_back(id_ + ":" + what); }

 private:
  std::string id_;
  Calls* calls_;
};

inline engine::EngineConfig TestConfig() {
  engine::EngineConfig config;
  config.seed = 7;
  config.dataDirectory = testing::TempDir() + "ankh-engine-tests";
  return config;
}

// Only the calls of one kind, e.g. Only(calls, "frame").
inline Calls Only(const Calls& calls, const std::string& what) {
  Calls out;
  for (const auto& c : calls)
    if (c.size() >= what.size() && c.compare(c.size() - what.size(), what.size(), what) == 0) out.push_back(c);
  return out;
}

}  // namespace enginetest
