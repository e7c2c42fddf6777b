// challenge_recorder.cpp: a run's swipes by running frame, and the ghost a challenge adds.
// Depends on: challenge_recorder.h, game (runner, swipe detector, gameplay controller, ghost).
#include "app/challenge_recorder.h"

#include <cmath>
#include <string>

#include "app/input_script.h"
#include "app/options.h"

#include "content/run_ui.h"
#include "engine/widgets.h"
#include "game/flow/gameplay_controller.h"
#include "game/input/swipes_controller.h"
#include "game/runner/ghost_runner.h"
#include "game/runner/swipes.h"

namespace app {

namespace {

// The score to beat, under the run's score, in each level that shows one.
class ScoreToBeat : public engine::Component {
 public:
  std::uint32_t score = 0;
  void OnFrame() override {
    // While the reference holds, nothing is searched for; once it is empty, each frame looks again
    // until a score label with a parent turns up, so one label is added at a time.
    if (label_) return;
    engine::GameObject* shown = engine().FindByName("Score Label");
    const auto* scoreLabel = shown ? shown->GetComponent<engine::Text>() : nullptr;
    if (!scoreLabel || !shown->parent()) return;
    auto& label = shown->parent()->AddChild("Score To Beat Label").AddComponent<engine::Text>();
    label.rect = scoreLabel->rect;
    label.rect.offset.y -= 80.0f;
    label.fontSize = 40.0f;
    label.text = "TO BEAT " + std::to_string(score);
    label_ = &label;
  }

 private:
  engine::Ref<engine::Text> label_;
};

// Answers each level's SHARE, once it is there, by sharing the last run.
class ShareHook : public engine::Component {
 public:
  const ChallengeRecorder* recorder = nullptr;
  std::function<void(const std::string&)> share;
  void OnFrame() override {
    if (request_) return;
    engine::GameObject* shown = engine().FindByName("Share Button");
    content::ShareRequest* request = shown ? shown->GetComponent<content::ShareRequest>() : nullptr;
    if (!request) return;
    // The run is encoded when this is called, not when the hook is set, so it is the recorder's
    // run at that moment. The closure holds `this`, so the component must outlive any request that
    // can still call it.
    request->share = [this] {
      if (!recorder || !recorder->any() || !share) return;
      if (const std::optional<std::string> code = EncodeChallenge(recorder->run(), BuildId())) share(*code);
    };
    request_ = request;
  }

 private:
  engine::Ref<content::ShareRequest> request_;
};

}  // namespace

// Expects one call after each frame, while the swipe flags still hold what that frame read; a
// skipped call would shift every later move against the running frames.
void ChallengeRecorder::Observe(engine::Engine& engine, float dt) {
  const game::Swipes* runner = game::Swipes::instance.get();
  if (!runner) return;
  // An address can be used again by a later runner, so the handle's slot and generation are
  // compared as well.
  if (runner != runner_ || runner->HandleSlot() != slot_ || runner->HandleGeneration() != generation_) {
    // A new run: it lays its course from the seed the engine gave it.
    runner_ = runner;
    slot_ = runner->HandleSlot();
    generation_ = runner->HandleGeneration();
    frames_ = 0;
    run_ = Challenge{};
    run_.seed = engine.courseSeed();
  }
  // Frames without game time and frames after the game is over are not counted, so the run stays
  // as it ended.
  if (dt <= 0.0f || runner->isGameover) return;
  seen_ = true;
  using Way = ChallengeMove::Way;
  // Two swipes read in one frame are both kept, with the same frame number and in this order.
  const std::pair<bool, Way> swipes[] = {{game::SwipesController::swipeLeft, Way::Left},
                                         {game::SwipesController::swipeRight, Way::Right},
                                         {game::SwipesController::swipeUp, Way::Up},
                                         {game::SwipesController::swipeDown, Way::Down}};
  for (const auto& [swiped, way] : swipes)
    if (swiped && run_.moves.size() < kMaxChallengeMoves) run_.moves.push_back({frames_, way});
  // Counted after the moves are stored: a swipe on the third running frame is kept as frame 2
  // while `frames` becomes 3, so moves stay within the end that EncodeChallenge checks.
  ++frames_;
  run_.frames = frames_;
  // A score that is not finite, is negative or reaches 4.0e9 leaves the earlier figure in place;
  // the bound lies below 2^32, the limit of the field. 41.6 is kept as 42.
  if (const game::GameplayController* controller = game::GameplayController::instance.get())
    if (std::isfinite(controller->score) && controller->score >= 0.0f && controller->score < 4.0e9f)
      run_.scoreToBeat = static_cast<std::uint32_t>(std::lround(controller->score));
}

// An empty result means either that no code was given or that it was read; `options.challenge`
// tells which. A refused code leaves that empty.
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
  // The direction is carried over by its number, so both enums must list the ways in the same
  // order.
  for (const ChallengeMove& m : challenge.moves)
    ghost.moves.push_back({m.frame, static_cast<game::GhostMove::Way>(m.way)});
  ghost.lastFrame = lastFrame;
  object.AddComponent<ScoreToBeat>().score = challenge.scoreToBeat;
}

// Only a pointer to `recorder` is kept, on an object that persists across levels, so the recorder
// must outlive it.
void AddShare(engine::Engine& engine, const ChallengeRecorder& recorder,
              std::function<void(const std::string& code)> share) {
  engine::GameObject& object = engine.CreateObject("Challenge Share");
  object.MarkPersistent();
  auto& hook = object.AddComponent<ShareHook>();
  hook.recorder = &recorder;
  hook.share = std::move(share);
}

}  // namespace app
