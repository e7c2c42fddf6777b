// singletons.cpp: the objects both levels carry. The later copies of the persistent ones
// remove themselves when a second level loads, so building them in every level is safe and
// lets either level open first.
// Depends on: singletons.h, game (data, ads, common, input, flow).
#include "content/singletons.h"

#include "engine/audio.h"
#include "game/ads/ad_controller_new.h"
#include "game/common/audio_manager.h"
#include "game/data/best_scores.h"
#include "game/data/daily_run.h"
#include "game/data/data_management.h"
#include "game/data/missions.h"
#include "game/flow/daily_run_watch.h"
#include "game/input/swipes_controller.h"

namespace content {

void AddSingletons(engine::Engine& engine) {
  engine.CreateObject("Data Management").AddComponent<game::DataManagement>();
  engine.CreateObject("Best Scores").AddComponent<game::BestScores>();
  engine.CreateObject("Missions").AddComponent<game::Missions>();
  engine::GameObject& daily = engine.CreateObject("Daily Run");
  daily.AddComponent<game::DailyRun>();
  daily.AddComponent<game::DailyRunWatch>();
  engine.CreateObject("Ads Controller").AddComponent<game::AdControllerNew>();

  engine::GameObject& audio = engine.CreateObject("Audio Manager");
  auto& clicks = audio.AddComponent<game::AudioManager>();
  clicks.audioSource = audio.AddComponent<engine::AudioSource>();
  clicks.clickClip = engine::MakeClip("click", 0.1f);

  engine.CreateObject("SwipeController").AddComponent<game::SwipesController>();
}

}  // namespace content
