// ghost_test.cpp: a challenge's ghost, played from the sender's swipes alone, is where the
// sender's runner was, frame for frame, and touches nothing of the run.
// Depends on: app/session.h, app/challenge_recorder.h, common/temp_directory.h, game (runner, ghost).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/challenge_recorder.h"
#include "app/session.h"
#include "common/temp_directory.h"
#include "engine/widgets.h"
#include "game/runner/ghost_runner.h"
#include "game/runner/swipes.h"

namespace apptest {
namespace {

struct Played {
  app::Challenge run;
  std::string toBeat;                       // the label under the run's score
  std::vector<engine::Vec3> runner, ghost;  // after each running frame
};

// Two minutes of the perfect autopilot on a fixed course, with `ghost` beside it if given.
Played Play(const app::Challenge* ghost) {
  ankhtest::TempDirectory folder("ankh-ghost");
  app::Options options;
  options.headless = true;
  options.seconds = 125.0;
  options.bot = app::BotSkill::Perfect;
  app::Session session(options, folder.path(), 77);
  session.Start();
  session.engine().FixCourse(77);
  app::ChallengeRecorder recorder;
  Played played;
  // Made on the menu, before the run: the ghost starts with the run's first frame.
  if (ghost) app::AddGhost(session.engine(), *ghost, ghost->frames);
  const auto frames = static_cast<long>(options.seconds / session.FrameSeconds());
  for (long i = 0; i < frames; ++i) {
    session.Step();
    recorder.Observe(session.engine(), static_cast<float>(session.FrameSeconds()));
    const game::Swipes* runner = game::Swipes::instance.get();
    if (!runner || runner->isGameover) continue;
    played.runner.push_back(runner->transform().position());
    if (const game::GhostRunner* g = game::GhostRunner::instance.get()) played.ghost.push_back(g->state().position);
  }
  played.run = recorder.run();
  if (const engine::GameObject* label = session.engine().FindByName("Score To Beat Label"))
    played.toBeat = label->GetComponent<engine::Text>()->text;
  return played;
}

TEST(Ghost, FollowsTheSendersRunFrameForFrameFromItsSwipesAlone) {
  const Played sender = Play(nullptr);
  ASSERT_GT(sender.runner.size(), 7200u);  // two minutes of running
  ASSERT_GT(sender.run.moves.size(), 20u);
  const Played beside = Play(&sender.run);
  EXPECT_EQ(sender.toBeat, "");
  EXPECT_EQ(beside.toBeat, "TO BEAT " + std::to_string(sender.run.scoreToBeat));
  ASSERT_EQ(beside.runner.size(), sender.runner.size());  // the ghost changed nothing of the run
  ASSERT_GE(beside.ghost.size(), 7200u);
  float worst = 0.0f;
  for (std::size_t f = 0; f < 7200; ++f) {
    ASSERT_NEAR(beside.ghost[f].x, sender.runner[f].x, 1e-3f) << "frame " << f;
    ASSERT_NEAR(beside.ghost[f].y, sender.runner[f].y, 1e-3f) << "frame " << f;
    ASSERT_NEAR(beside.ghost[f].z, sender.runner[f].z, 1e-3f) << "frame " << f;
    worst = std::max(worst, glm::length(beside.ghost[f] - sender.runner[f]));
  }
  // Jumps, rolls and lane changes all came in it, and the world was moved back along the way.
  for (const auto way : {app::ChallengeMove::Way::Left, app::ChallengeMove::Way::Right, app::ChallengeMove::Way::Up})
    EXPECT_TRUE(std::any_of(sender.run.moves.begin(), sender.run.moves.end(),
                            [way](const app::ChallengeMove& m) { return m.way == way; }));
  RecordProperty("worstDistance", std::to_string(worst));
  RecordProperty("zAt7200", std::to_string(beside.ghost[7199].z - sender.runner[7199].z));
}

// SHARE on the game-over panel gives the run just ended as a challenge, the code the summary
// reads back: printed as one line unless the host takes it.
TEST(Ghost, ShareGivesTheEndedRunsCode) {
  ankhtest::TempDirectory folder("ankh-share");
  app::Options options;
  options.headless = true;
  options.bot = app::BotSkill::Human;
  app::Session session(options, folder.path(), 9);
  session.Start();
  engine::Button* share = nullptr;
  for (int i = 0; i < 60 * 600 && !share; ++i) {
    session.Step();
    engine::GameObject* shown = session.engine().FindByName("Share Button");
    if (shown && shown->activeInHierarchy()) share = shown->GetComponent<engine::Button>();
  }
  ASSERT_NE(share, nullptr) << "no game over in ten minutes";
  const std::string code = session.Finish().challenge;
  const app::DecodedChallenge run = app::DecodeChallenge(code, app::BuildId());
  ASSERT_TRUE(run.challenge) << run.error;
  EXPECT_GT(run.challenge->frames, 60u);

  testing::internal::CaptureStdout();
  share->Click();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "challenge: " + code + "\n");
  std::vector<std::string> given;
  session.onShare = [&given](const std::string& c) { given.push_back(c); };
  share->Click();
  EXPECT_EQ(given, std::vector<std::string>{code});
}

}  // namespace
}  // namespace apptest
