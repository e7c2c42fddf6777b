// scene_director.cpp: the screenshot scenes' ways there (scene_director.h).
// Depends on: scene_director.h, host_frame.h, render/ui_looks.h (the hints' loop), the menu
// controller (whether it is up, the prices), the data store (the gold, the dances), the dances'
// price, the scarab and the gold pool, the runner, engine/local_ad_service.h.
#include "app/scene_director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/host_frame.h"
#include "content/characters.h"
#include "content/scarab_magnet.h"
#include "engine/local_ad_service.h"
#include "game/data/data_management.h"
#include "game/flow/menu_scene.h"
#include "game/runner/swipes.h"
#include "game/shop/dances_manager.h"
#include "game/world/gold_object_pooler.h"
#include "render/ui_looks.h"

namespace app {
namespace {

using engine::Vec2;

bool MenuReady() {
  game::MenuScene* menu = game::MenuScene::instance.get();
  return menu && menu->started();
}

const char* const kHintNames[] = {"Sideways Hint", "Jump Hint", "Roll Hint"};

}  // namespace

SceneDirector::SceneDirector(Session& session, const WindowOptions& options)
    : session_(session), options_(options), input_(session.engine()) {
  input_.SetScreen(options.width, options.height);
}

double SceneDirector::DefaultSeconds(ShotScene scene) {
  switch (scene) {
    case ShotScene::Run:
    case ShotScene::Pause: return 3.0;
    case ShotScene::GameOver: return 1.0;     // after the beat, once its panel is up
    case ShotScene::Advert: return 2.0;       // into the advert's countdown
    case ShotScene::Hint: return 0.5;         // after the hint came up, then mid-swipe
    case ShotScene::MissionDone: return 0.5;  // the notice just up
    case ShotScene::Magnet: return 0.15;      // the coins in flight
    case ShotScene::Crash: return 0.05;       // three frames after the contact: shaken, flashing
    default: return 1.0;
  }
}

bool SceneDirector::UsesAutopilot(ShotScene scene) {
  return scene == ShotScene::Run || scene == ShotScene::Pause || scene == ShotScene::MissionDone;
}

bool SceneDirector::Play() {
  const double seconds = options_.screenshotSeconds.value_or(DefaultSeconds(options_.scene));
  const long frames = std::max(1L, static_cast<long>(std::llround(seconds / session_.FrameSeconds())));
  switch (options_.scene) {
    case ShotScene::Menu:
    case ShotScene::Run: Frames(frames); return true;
    case ShotScene::Pause: return PlayPause(frames);
    case ShotScene::Characters:
    case ShotScene::Dances:
    case ShotScene::Settings:
    case ShotScene::Missions: return PlayMenuPanel(frames);
    case ShotScene::Advert: return PlayAdvert(frames);
    case ShotScene::BestRuns: return PlayBestRuns(frames);
    case ShotScene::Purchase: return PlayPurchase(frames);
    case ShotScene::Hint: return PlayHint(frames);
    case ShotScene::Dancer: return PlayDancer(frames);
    case ShotScene::MissionDone: return PlayMissionDone(frames);
    case ShotScene::Magnet: return PlayMagnet(frames);
    case ShotScene::Crash: return PlayCrash(frames);
    case ShotScene::GameOver: return PlayGameOver(frames);
  }
  return false;
}

bool SceneDirector::PlayPause(long frames) {
  Frames(frames);
  // The pause control's panel, without its interstitial advert over the picture.
  if (!PauseRunningRun(session_.engine())) return Fail("no run was going to pause");
  return true;
}

bool SceneDirector::PlayMenuPanel(long frames) {
  if (!ToMenu()) return false;
  const long before = frame_;
  const char* button = options_.scene == ShotScene::Characters ? "Characters Button"
                       : options_.scene == ShotScene::Dances   ? "Dances Button"
                       : options_.scene == ShotScene::Missions ? "Missions Button"
                                                               : "Settings Button";
  if (!Press(button)) return false;
  Frames(std::max(frames - before, 2L));
  return true;
}

bool SceneDirector::PlayAdvert(long frames) {
  // The rewarded advert for gold, once the house service has it ready, N seconds in.
  if (!ToMenu()) return false;
  engine::AdService& ads = session_.engine().ads();
  if (!StepUntil([&] { return ads.IsReady(engine::LocalAdService::kRewarded); }, kMaxWaitFrames))
    return Fail("the rewarded advert never became ready");
  if (!Press("Reward Gold Button")) return false;
  if (!AdvertUp()) return Fail("no advert came up");
  Frames(frames);
  if (!AdvertUp()) return Fail("the advert went away");
  return true;
}

bool SceneDirector::PlayBestRuns(long frames) {
  // A few runs nobody steers, each ended by a pillar and tried again (which runs the next at
  // once), the last one left by the menu button, then the panel.
  if (!ToRun()) return false;
  for (int run = 0; run < kBestRunsPlayed; ++run) {
    if (!StepUntil(GameOverShown, kMaxRunFrames)) return Fail("the run did not end");
    const char* next = run + 1 < kBestRunsPlayed ? "Try Again Button" : "Back To Menu Button";
    // Pressed once the beat and any interstitial are over, until the panel has gone.
    for (int tries = 0; GameOverShown(); ++tries) {
      if (tries == 10) return Fail("the game-over panel stayed");
      if (!StepUntil([&] { return !session_.engine().InBeat() && !AdvertUp(); }, kMaxWaitFrames))
        return Fail("the game-over panel never came up");
      if (!Press(next)) return false;
    }
    if (!ToMenu()) return false;
  }
  if (!ToMenu()) return false;
  const long before = frame_;
  if (!Press("Best Scores Button")) return false;
  Frames(std::max(frames - (frame_ - before), 2L));
  return true;
}

bool SceneDirector::PlayPurchase(long frames) {
  // Boy Nems's price earned with the rewarded-gold button, then his tile pressed: the question.
  constexpr int kBoyNems = 2;
  if (!ToMenu() || !EarnGold(game::MenuScene::kPrices[kBoyNems])) return false;
  if (!Press("Characters Button") || !Press("Select BoyNems Button")) return false;
  Frames(std::max(frames, 2L));
  if (!session_.engine().FindByName("Purchase Panel")) return Fail("no purchase question came up");
  return true;
}

bool SceneDirector::PlayHint(long frames) {
  // A run nobody steers on fresh settings: every move's hint is due, the first when a pillar
  // comes into view. The picture waits for the finger to be mid-swipe.
  if (!ToRun()) return false;
  if (!StepUntil([&] { return HintShown(); }, kMaxRunFrames)) return Fail("no hint came up");
  Frames(frames);
  const auto midSwipe = [&] {
    const double loop = render::kHintLoopSeconds;
    const double phase = std::fmod(session_.engine().UnscaledTime(), loop) / loop;
    return phase >= 0.42 && phase < 0.5;
  };
  if (!StepUntil(midSwipe, kMaxWaitFrames) || !HintShown()) return Fail("the hint went away");
  return true;
}

bool SceneDirector::PlayDancer(long frames) {
  // The save's selected dance bought in the shop, as a player would, its gold earned with the
  // rewarded-gold button where the save has too little; the panel closed again, the dancer N
  // seconds into it.
  if (!ToMenu()) return false;
  const game::DataManagement* store = game::DataManagement::instance.get();
  if (!store || !store->dances) return Fail("no progress store");
  const int dance = store->SelectedDance();
  if ((*store->dances)[static_cast<std::size_t>(dance)]) return Fail("the selected dance is bought already");
  if (!EarnGold(game::DancesManager::kDancePrice)) return false;
  const std::string tile = content::kLooks[static_cast<std::size_t>(1 + dance / 2)] +
                           (dance % 2 ? " Dance Two Button" : " Dance One Button");
  if (!Press("Dances Button") || !Press(tile.c_str()) || !Press("Yes Dance Button") || !Press("Close Dances Button"))
    return false;
  if (!(*store->dances)[static_cast<std::size_t>(dance)]) return Fail("the dance was not bought");
  Frames(frames);
  return true;
}

bool SceneDirector::PlayMissionDone(long frames) {
  // The autopilot plays until a mission is done and its notice is up, N seconds on.
  const auto told = [&] {
    const engine::GameObject* notice = session_.engine().FindByName("Mission Notice");
    return notice && notice->activeInHierarchy();
  };
  if (!StepUntil(told, kMaxRunFrames * 3)) return Fail("no mission was done");
  Frames(frames);
  if (!told()) return Fail("the notice went away");
  return true;
}

bool SceneDirector::PlayMagnet(long frames) {
  // A run nobody steers: a line of coins in the next lane, the scarab just ahead in the
  // runner's own; the picture N seconds after it was taken, the coins on their way in.
  if (!ToRun()) return false;
  Frames(60);
  content::ScarabMagnet* magnet = content::ScarabMagnet::instance.get();
  game::GoldObjectPooler* pool = game::GoldObjectPooler::SharedInstance.get();
  const game::Swipes* runner = game::Swipes::instance.get();
  if (!magnet || !pool || !runner) return Fail("no run with a scarab");
  magnet->laysAhead = false;
  const engine::Vec3 at = runner->transform().position();
  for (const auto& group : pool->pooledObjects)
    if (group && !group->activeSelf() && group->name.find("Line") != std::string::npos) {
      group->transform().SetPosition(engine::Vec3(-2.5f, 0.0f, at.z + 3.0f));
      group->SetActive(true);
      break;
    }
  magnet->Lay(at + engine::Vec3(0.0f, 0.9f, 1.2f));
  if (!StepUntil([&] { return magnet->active(); }, kMaxWaitFrames)) return Fail("the scarab was not taken");
  Frames(frames);
  return true;
}

bool SceneDirector::PlayCrash(long frames) {
  if (!ToRun()) return false;
  if (!StepUntil([&] { return session_.engine().viewCues().crashSerial > 0; }, kMaxRunFrames))
    return Fail("the run did not end");
  Frames(frames);
  return true;
}

bool SceneDirector::PlayGameOver(long frames) {
  if (!ToRun()) return false;
  // Nobody steers: the runner keeps to its lane until a shuttling pillar meets it.
  if (!StepUntil(GameOverShown, kMaxRunFrames)) return Fail("the run did not end");
  Frames(frames);
  if (!GameOverShown()) return Fail("the game-over panel went away");
  return true;
}

bool SceneDirector::ToMenu() { return StepUntil(MenuReady, kMaxWaitFrames) || Fail("the menu never came up"); }

bool SceneDirector::ToRun() { return ToMenu() && Press("Play Button"); }

bool SceneDirector::EarnGold(int price) {
  // Each press grants its gold, an advert or none.
  for (int press = 0; Gold() < price; ++press) {
    if (press > 1000) return Fail("the rewarded-gold button gave no gold");
    if (!Press("Reward Gold Button")) return false;
    if (!StepUntil([&] { return !AdvertUp(); }, kMaxWaitFrames)) return Fail("an advert stayed up");
  }
  return true;
}

bool SceneDirector::HintShown() const {
  for (const char* name : kHintNames)
    if (session_.engine().FindByName(name)) return true;
  return false;
}

int SceneDirector::Gold() {
  const game::DataManagement* store = game::DataManagement::instance.get();
  return store ? store->coinScore : 0;
}

bool SceneDirector::Fail(const char* why) {
  std::fprintf(stderr, "ankh-runner: scene %s: %s\n", SceneName(options_.scene), why);
  return false;
}

bool SceneDirector::AdvertUp() {
  auto* house = dynamic_cast<engine::LocalAdService*>(&session_.engine().ads());
  return house && house->advert();
}

void SceneDirector::Step() {
  // House adverts are closed as soon as they let themselves be, as a player would (but for the
  // scene that shows one).
  if (auto* house = dynamic_cast<engine::LocalAdService*>(&session_.engine().ads());
      house && house->advert() && house->advert()->closable && !UsesAutopilot(options_.scene) &&
      options_.scene != ShotScene::Advert)
    house->Close();
  HostFrame(session_, FrameTime::Fixed(1), {});
  ++frame_;
}

void SceneDirector::Frames(long n) {
  for (long i = 0; i < n; ++i) Step();
}

bool SceneDirector::Press(const char* name) {
  engine::GameObject* target = session_.engine().FindByName(name);
  if (!target) return Fail((std::string("no button ") + name).c_str());
  // Where it was found last, while it is still there (a probe of the whole screen is slow).
  Vec2 at;
  if (const auto known = pressedAt_.find(name); known != pressedAt_.end() && input_.ButtonAt(known->second) == target) {
    at = known->second;
  } else {
    constexpr float kProbe = 8.0f;
    Vec2 sum(0.0f);
    int hits = 0;
    for (float y = kProbe * 0.5f; y < static_cast<float>(options_.height); y += kProbe)
      for (float x = kProbe * 0.5f; x < static_cast<float>(options_.width); x += kProbe)
        if (input_.ButtonAt(Vec2(x, y)) == target) {
          sum = sum + Vec2(x, y);
          ++hits;
        }
    if (hits == 0) return Fail((std::string(name) + " is nowhere to be pressed").c_str());
    at = sum * (1.0f / static_cast<float>(hits));
    pressedAt_[name] = at;
  }
  input_.PointerDown(at);
  Step();
  input_.PointerUp(at);
  Step();
  return true;
}

}  // namespace app
