// challenge_recorder.cpp: a run's swipes by running frame, and the ghost a challenge adds.
// Depends on: challenge_recorder.h, game (runner, swipe detector, gameplay controller, ghost).
#include "app/challenge_recorder.h"

#include <cmath>

#include "app/input_script.h"
#include "app/options.h"

#include "game/flow/gameplay_controller.h"
#include "game/input/swipes_controller.h"
#include "game/runner/ghost_runner.h"
#include "game/runner/swipes.h"

namespace app {

void ChallengeRecorder::Observe(engine::Engine& engine, float dt) {
  const game::Swipes* runner = game::Swipes::instance.get();
  if (!runner) return;
  if (runner != runner_ || runner->HandleSlot() != slot_ || runner->HandleGeneration() != generation_) {
    // A new run: it lays its course from the seed the engine gave it.
    runner_ = runner;
    slot_ = runner->HandleSlot();
    generation_ = runner->HandleGeneration();
    frames_ = 0;
    run_ = Challenge{};
    run_.seed = engine.courseSeed();
  }
  if (dt <= 0.0f || runner->isGameover) return;
  seen_ = true;
  using Way = ChallengeMove::Way;
  const std::pair<bool, Way> swipes[] = {{game::SwipesController::swipeLeft, Way::Left},
                                         {game::SwipesController::swipeRight, Way::Right},
                                         {game::SwipesController::swipeUp, Way::Up},
                                         {game::SwipesController::swipeDown, Way::Down}};
  for (const auto& [swiped, way] : swipes)
    if (swiped && run_.moves.size() < kMaxChallengeMoves) run_.moves.push_back({frames_, way});
  ++frames_;
  run_.frames = frames_;
  if (const game::GameplayController* controller = game::GameplayController::instance.get())
    if (std::isfinite(controller->score) && controller->score >= 0.0f && controller->score < 4.0e9f)
      run_.scoreToBeat = static_cast<std::uint32_t>(std::lround(controller->score));
}

std::string ReadChallenge(Options& options) {
  if (!options.challengeCode) return "";
  DecodedChallenge decoded = DecodeChallenge(*options.challengeCode, BuildId());
  options.challenge = std::move(decoded.challenge);
  return decoded.error;
}

void AddGhost(engine::Engine& engine, const Challenge& challenge, std::uint32_t lastFrame) {
  engine::GameObject& object = engine.CreateObject("Challenge Ghost");
  object.MarkPersistent();
  auto& ghost = object.AddComponent<game::GhostRunner>();
  for (const ChallengeMove& m : challenge.moves)
    ghost.moves.push_back({m.frame, static_cast<game::GhostMove::Way>(m.way)});
  ghost.lastFrame = lastFrame;
}

}  // namespace app
