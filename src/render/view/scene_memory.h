// scene_memory.h: what the renderer remembers between frames about the objects it draws:
// where each figure was, how far its run cycle has got, when it last jumped, rolled or
// changed lane, and when each sparkle last went off. It only reads the game: a trigger is
// noticed by its fire count changing, never consumed. Entries of objects that are gone are
// dropped at the end of each frame.
// Depends on: engine (game objects, animator), poses.h.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/animator.h"
#include "engine/game_object.h"
#include "render/view/poses.h"

namespace render {

class SceneMemory {
 public:
  // `now` is the game's scaled time: a paused game holds every figure still.
  void BeginFrame(double now);
  void EndFrame();

  // The motion of a figure standing at `position` this frame, with its animation parameters
  // (may be none). `drawOffsetX` eases lane changes, which the game makes in one frame.
  Motion Figure(const engine::GameObject& root, const engine::Animator* animator, engine::Vec3 position,
                float& drawOffsetX);
  // Seconds since the effect last played, or negative when it is not showing.
  float SparkleAge(const engine::GameObject& object, std::uint64_t playSerial, float lifetime);

  std::size_t size() const { return figures_.size() + sparkles_.size(); }

 private:
  struct FigureState {
    engine::Vec3 last{0.0f};
    double lastTime = 0.0;
    float standingHeight = 0.0f;  // the tallest its body has been
    float speed = 0.0f, laneLean = 0.0f, drawOffsetX = 0.0f, clock = 0.0f;
    double jumpAt = -1.0, rollAt = -1.0, stumbleAt = -1.0, gloatAt = -1.0;
    std::uint64_t runCount = 0, gloatCount = 0;
    std::uint64_t frame = 0;
  };
  struct SparkleState {
    std::uint64_t serial = 0;
    double playedAt = -1.0;
    std::uint64_t frame = 0;
  };
  static std::uint64_t Key(const engine::GameObject& object);

  double now_ = 0.0;
  std::uint64_t frame_ = 0;
  std::unordered_map<std::uint64_t, FigureState> figures_;
  std::unordered_map<std::uint64_t, SparkleState> sparkles_;
};

}  // namespace render
