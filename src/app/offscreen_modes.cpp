// offscreen_modes.cpp: screenshots of chosen scenes and the render benchmark, drawn into a
// framebuffer of their own in the window host's GL context (offscreen_modes.h).
// Depends on: GL ES 3.0, render (renderer, the floor frame, the hints' loop), session.h, data_folder.h,
// player_input.h, the menu controller (whether it is up, the prices), the data store (the gold),
// engine/local_ad_service.h, stb_image_write.
#include "app/offscreen_modes.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "app/offscreen_target.h"
#include "app/player_input.h"
#include "app/session.h"
#include "content/characters.h"
#include "content/scarab_magnet.h"
#include "engine/local_ad_service.h"
#include "game/data/data_management.h"
#include "game/flow/menu_scene.h"
#include "game/runner/swipes.h"
#include "game/shop/dances_manager.h"
#include "game/world/gold_object_pooler.h"
#include "render/floor_frame.h"
#include "render/ui_looks.h"

namespace app {
namespace {

using engine::Vec2;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool WriteScreenshot(const std::string& path, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads bottom row first; a PNG starts at the top. The picture is opaque whatever the
  // interface left in the alpha channel.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

bool MenuReady() {
  game::MenuScene* menu = game::MenuScene::instance.get();
  return menu && menu->started();
}

const char* const kHintNames[] = {"Sideways Hint", "Jump Hint", "Roll Hint"};

// Drives a session to a screenshot's scene by fixed frames, none of them drawn; buttons are
// pressed through the player's own input, where they are on a screen of the picture's size.
class SceneDirector {
 public:
  SceneDirector(Session& session, const WindowOptions& options)
      : session_(session), options_(options), input_(session.engine()) {
    input_.SetScreen(options.width, options.height);
  }

  static double DefaultSeconds(ShotScene scene) {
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
  static bool UsesAutopilot(ShotScene scene) {
    return scene == ShotScene::Run || scene == ShotScene::Pause || scene == ShotScene::MissionDone;
  }

  // Plays to the scene; false (having said why) when it cannot be reached.
  bool Play() {
    const double seconds = options_.screenshotSeconds.value_or(DefaultSeconds(options_.scene));
    const long frames = std::max(1L, static_cast<long>(std::llround(seconds / session_.FrameSeconds())));
    switch (options_.scene) {
      case ShotScene::Menu:
      case ShotScene::Run: Frames(frames); return true;
      case ShotScene::Pause:
        Frames(frames);
        // The pause control's panel, without its interstitial advert over the picture.
        if (!PauseRunningRun(session_.engine())) return Fail("no run was going to pause");
        return true;
      case ShotScene::Characters:
      case ShotScene::Dances:
      case ShotScene::Settings:
      case ShotScene::Missions: {
        if (!StepUntil(MenuReady, kMaxWaitFrames)) return Fail("the menu never came up");
        const long before = frame_;
        const char* button = options_.scene == ShotScene::Characters ? "Characters Button"
                             : options_.scene == ShotScene::Dances   ? "Dances Button"
                             : options_.scene == ShotScene::Missions ? "Missions Button"
                                                                     : "Settings Button";
        if (!Press(button)) return false;
        Frames(std::max(frames - before, 2L));
        return true;
      }
      case ShotScene::Advert: {
        // The rewarded advert for gold, once the house service has it ready, N seconds in.
        if (!StepUntil(MenuReady, kMaxWaitFrames)) return Fail("the menu never came up");
        engine::AdService& ads = session_.engine().ads();
        if (!StepUntil([&] { return ads.IsReady(engine::LocalAdService::kRewarded); }, kMaxWaitFrames))
          return Fail("the rewarded advert never became ready");
        if (!Press("Reward Gold Button")) return false;
        if (!AdvertUp()) return Fail("no advert came up");
        Frames(frames);
        if (!AdvertUp()) return Fail("the advert went away");
        return true;
      }
      case ShotScene::BestRuns: {
        // A few runs nobody steers, each ended by a pillar and tried again (which runs the next
        // at once), the last one left by the menu button, then the panel.
        if (!StepUntil(MenuReady, kMaxWaitFrames)) return Fail("the menu never came up");
        if (!Press("Play Button")) return false;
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
          if (!StepUntil(MenuReady, kMaxWaitFrames)) return Fail("the menu never came up");
        }
        if (!StepUntil(MenuReady, kMaxWaitFrames)) return Fail("the menu never came up");
        const long before = frame_;
        if (!Press("Best Scores Button")) return false;
        Frames(std::max(frames - (frame_ - before), 2L));
        return true;
      }
      case ShotScene::Purchase: {
        // Boy Nems's price earned with the rewarded-gold button, as a player could (each press
        // grants its gold, an advert or none), then his tile pressed: the question.
        if (!StepUntil(MenuReady, kMaxWaitFrames)) return Fail("the menu never came up");
        constexpr int kBoyNems = 2;
        for (int press = 0; Gold() < game::MenuScene::kPrices[kBoyNems]; ++press) {
          if (press > 1000) return Fail("the rewarded-gold button gave no gold");
          if (!Press("Reward Gold Button")) return false;
          if (!StepUntil([&] { return !AdvertUp(); }, kMaxWaitFrames)) return Fail("an advert stayed up");
        }
        if (!Press("Characters Button") || !Press("Select BoyNems Button")) return false;
        Frames(std::max(frames, 2L));
        if (!session_.engine().FindByName("Purchase Panel")) return Fail("no purchase question came up");
        return true;
      }
      case ShotScene::Hint: {
        // A run nobody steers on fresh settings: every move's hint is due, the first when a
        // pillar comes into view. The picture waits for the finger to be mid-swipe.
        if (!StepUntil(MenuReady, kMaxWaitFrames)) return Fail("the menu never came up");
        if (!Press("Play Button")) return false;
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
      case ShotScene::Dancer: {
        // The save's selected dance bought in the shop, as a player would, its gold earned with
        // the rewarded-gold button where the save has too little; the panel closed again, the
        // dancer N seconds into it.
        if (!StepUntil(MenuReady, kMaxWaitFrames)) return Fail("the menu never came up");
        const game::DataManagement* store = game::DataManagement::instance.get();
        if (!store || !store->dances) return Fail("no progress store");
        const int dance = store->SelectedDance();
        if ((*store->dances)[static_cast<std::size_t>(dance)]) return Fail("the selected dance is bought already");
        for (int press = 0; Gold() < game::DancesManager::kDancePrice; ++press) {
          if (press > 1000) return Fail("the rewarded-gold button gave no gold");
          if (!Press("Reward Gold Button")) return false;
          if (!StepUntil([&] { return !AdvertUp(); }, kMaxWaitFrames)) return Fail("an advert stayed up");
        }
        const std::string tile = content::kLooks[static_cast<std::size_t>(1 + dance / 2)] +
                                 (dance % 2 ? " Dance Two Button" : " Dance One Button");
        if (!Press("Dances Button") || !Press(tile.c_str()) || !Press("Yes Dance Button") ||
            !Press("Close Dances Button"))
          return false;
        if (!(*store->dances)[static_cast<std::size_t>(dance)]) return Fail("the dance was not bought");
        Frames(frames);
        return true;
      }
      case ShotScene::MissionDone: {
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
      case ShotScene::Magnet: {
        // A run nobody steers: a line of coins in the next lane, the scarab just ahead in the
        // runner's own; the picture N seconds after it was taken, the coins on their way in.
        if (!StepUntil(MenuReady, kMaxWaitFrames)) return Fail("the menu never came up");
        if (!Press("Play Button")) return false;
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
      case ShotScene::Crash:
        if (!StepUntil(MenuReady, kMaxWaitFrames)) return Fail("the menu never came up");
        if (!Press("Play Button")) return false;
        if (!StepUntil([&] { return session_.engine().viewCues().crashSerial > 0; }, kMaxRunFrames))
          return Fail("the run did not end");
        Frames(frames);
        return true;
      case ShotScene::GameOver:
        if (!StepUntil(MenuReady, kMaxWaitFrames)) return Fail("the menu never came up");
        if (!Press("Play Button")) return false;
        // Nobody steers: the runner keeps to its lane until a shuttling pillar meets it.
        if (!StepUntil(GameOverShown, kMaxRunFrames)) return Fail("the run did not end");
        Frames(frames);
        if (!GameOverShown()) return Fail("the game-over panel went away");
        return true;
    }
    return false;
  }

 private:
  static constexpr long kMaxWaitFrames = 600;
  static constexpr long kMaxRunFrames = 120 * 60;
  static constexpr int kBestRunsPlayed = 3;

  bool HintShown() const {
    for (const char* name : kHintNames)
      if (session_.engine().FindByName(name)) return true;
    return false;
  }
  static int Gold() {
    const game::DataManagement* store = game::DataManagement::instance.get();
    return store ? store->coinScore : 0;
  }

  bool Fail(const char* why) {
    std::fprintf(stderr, "ankh-runner: scene %s: %s\n", SceneName(options_.scene), why);
    return false;
  }

  bool AdvertUp() {
    auto* house = dynamic_cast<engine::LocalAdService*>(&session_.engine().ads());
    return house && house->advert();
  }

  void Step() {
    // House adverts are closed as soon as they let themselves be, as a player would (but for
    // the scene that shows one).
    if (auto* house = dynamic_cast<engine::LocalAdService*>(&session_.engine().ads());
        house && house->advert() && house->advert()->closable && !UsesAutopilot(options_.scene) &&
        options_.scene != ShotScene::Advert)
      house->Close();
    session_.Step();
    ++frame_;
  }
  void Frames(long n) {
    for (long i = 0; i < n; ++i) Step();
  }
  template <class Done>
  bool StepUntil(Done done, long limit) {
    for (long i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // A click on the named button where it is on the screen: the press and release a player's
  // finger makes, found by the same hit test.
  bool Press(const char* name) {
    engine::GameObject* target = session_.engine().FindByName(name);
    if (!target) return Fail((std::string("no button ") + name).c_str());
    // Where it was found last, while it is still there (a probe of the whole screen is slow).
    Vec2 at;
    if (const auto known = pressedAt_.find(name);
        known != pressedAt_.end() && input_.ButtonAt(known->second) == target) {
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

  Session& session_;
  const WindowOptions& options_;
  PlayerInput input_;
  std::map<std::string, Vec2> pressedAt_;
  long frame_ = 0;
};

}  // namespace

int RunScreenshot(render::Renderer& renderer, const Options& options, const WindowOptions& window) {
  OffscreenTarget target(window.width, window.height);
  if (!target.complete()) {
    std::fprintf(stderr, "ankh-runner: cannot make a %dx%d framebuffer\n", window.width, window.height);
    return 1;
  }
  // Screenshots play on a fresh save, leaving the player's alone.
  Options o = options;
  // A run's autopilot is the human-like one unless the perfect one is asked for (a late moment of
  // a run that never ends).
  o.bot = !SceneDirector::UsesAutopilot(window.scene) ? BotSkill::None
          : options.bot == BotSkill::Perfect          ? BotSkill::Perfect
                                                      : BotSkill::Human;
  const RunDataFolder folder(options);  // a temporary one goes when the session has
  Session session(o, folder.path(), o.seed.value_or(1), folder.inUse());
  session.Start();
  SceneDirector director(session, window);
  const auto t0 = Clock::now();
  const bool reached = director.Play();
  const auto t1 = Clock::now();
  renderer.Draw(session.engine(), target.width(), target.height());
  glFinish();
  const auto t2 = Clock::now();
  if (!reached) return 1;
  std::printf("ankh-runner: scene %s after %llu frames (%.0f ms to play them, %.1f ms to draw the last)\n",
              SceneName(window.scene), static_cast<unsigned long long>(session.engine().FrameCount()),
              1000.0 * Seconds(t1 - t0), 1000.0 * Seconds(t2 - t1));
  if (!WriteScreenshot(window.screenshotPath, target.width(), target.height())) {
    std::fprintf(stderr, "ankh-runner: cannot write %s\n", window.screenshotPath.c_str());
    return 1;
  }
  std::printf("ankh-runner: wrote %s (%dx%d)\n", window.screenshotPath.c_str(), target.width(), target.height());
  return 0;
}

// The value a share q of the values are at or below (the median at 0.5).
double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  const auto at = values.begin() + static_cast<long>(std::lround(q * static_cast<double>(values.size() - 1)));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

// Times the scene's frames (a run on the autopilot, or the menu) at the asked size: drawing (to
// the end of glFinish) and the engine's frame without drawing, each frame both, so the figures
// are of the same play.
int RunBench(render::Renderer& renderer, const Options& options, const WindowOptions& window) {
  const int width = window.width, height = window.height;
  const bool run = window.scene == ShotScene::Run;
  constexpr int kWarmUpFrames = 90;  // onto the track, and the driver's first-use costs
  constexpr int kFrames = 300;
  constexpr double kTargetMs = 16.0;
  OffscreenTarget target(width, height);
  if (!target.complete()) {
    std::fprintf(stderr, "ankh-runner: cannot make a %dx%d framebuffer\n", width, height);
    return 1;
  }
  Options o = options;
  o.bot = run ? BotSkill::Human : BotSkill::None;
  const RunDataFolder folder(options);  // a temporary one goes when the session has
  Session session(o, folder.path(), o.seed.value_or(1), folder.inUse());
  session.Start();
  // The floor, frame by frame beside the scene (each first on every other frame), so that the
  // figures are a ratio to what this rasteriser and framebuffer cost at the least.
  render::FloorFrame floor;
  std::string error;
  if (!floor.Init(error)) {
    std::fprintf(stderr, "ankh-runner: cannot build the floor's program: %s\n", error.c_str());
    return 1;
  }
  const auto timeFloor = [&] {
    const auto t0 = Clock::now();
    floor.Draw(width, height);
    glFinish();
    return 1000.0 * Seconds(Clock::now() - t0);
  };
  std::vector<double> draw, simulate, floorTimes, ratios;
  for (int i = 0; i < kWarmUpFrames + kFrames; ++i) {
    const bool floorFirst = i % 2 == 1;
    const double floorBefore = floorFirst ? timeFloor() : 0.0;
    const auto t0 = Clock::now();
    session.Step();
    const auto t1 = Clock::now();
    renderer.Draw(session.engine(), width, height);
    glFinish();
    const auto t2 = Clock::now();
    const double floorMs = floorFirst ? floorBefore : timeFloor();
    if (i < kWarmUpFrames) continue;
    simulate.push_back(1000.0 * Seconds(t1 - t0));
    draw.push_back(1000.0 * Seconds(t2 - t1));
    floorTimes.push_back(floorMs);
    ratios.push_back(draw.back() / floorMs);
  }
  // The floor is what it says only if it covered the picture: every pixel is read back.
  floor.Draw(width, height);
  glFinish();
  const long floorPixels = render::FloorFrame::PixelsOfTheFloor(width, height);
  if (floorPixels != static_cast<long>(width) * height) {
    std::fprintf(stderr, "ankh-runner: the floor covered %ld of %dx%d pixels\n", floorPixels, width, height);
    return 1;
  }
  // Then where the drawing goes: frames of the same play, each pass finished before the next.
  constexpr int kBreakdownFrames = 100;
  std::vector<double> sky, scene, widgets;
  for (int i = 0; i < kBreakdownFrames; ++i) {
    session.Step();
    render::PassTimes times;
    renderer.Draw(session.engine(), width, height, &times);
    sky.push_back(times.sky);
    scene.push_back(times.scene);
    widgets.push_back(times.interface);
  }
  const double drawMs = Percentile(draw, 0.5), simulateMs = Percentile(simulate, 0.5);
  const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("ankh-runner: bench-render %dx%d, %d frames of %s\n", width, height, kFrames, run ? "a run" : "the menu");
  std::printf("  renderer           %s (LP_NUM_THREADS=%s)\n", rendererName ? rendererName : "?",
              threads ? threads : "unset");
  const double floorMs = Percentile(floorTimes, 0.5), floorP99 = Percentile(floorTimes, 0.99);
  std::printf("  draw + glFinish    median %.2f ms, p99 %.2f ms\n", drawMs, Percentile(draw, 0.99));
  std::printf(
      "  floor              median %.2f ms, p99 %.2f ms (a clear and one opaque quad over all %ld pixels,\n"
      "                     in the same framebuffer, frame by frame beside the scene)\n",
      floorMs, floorP99, floorPixels);
  std::printf("  draw / floor       %.2f (medians), %.2f (p99s), %.2f (median of each frame's ratio)\n",
              drawMs / floorMs, Percentile(draw, 0.99) / floorP99, Percentile(ratios, 0.5));
  std::printf(
      "  of which          clear and sky %.2f ms, scene %.2f ms, interface %.2f ms\n"
      "                     (medians of %d more frames, each pass finished before the next)\n",
      Percentile(sky, 0.5), Percentile(scene, 0.5), Percentile(widgets, 0.5), kBreakdownFrames);
  std::printf("  simulation         median %.2f ms, p99 %.2f ms\n", simulateMs, Percentile(simulate, 0.99));
  std::printf("  frame              %.2f ms: %s the %.0f ms target\n", drawMs + simulateMs,
              drawMs + simulateMs <= kTargetMs ? "within" : "over", kTargetMs);
  return 0;
}

}  // namespace app
