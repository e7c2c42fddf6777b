// scene_director.h: drives a session to a screenshot's scene by fixed frames, none of them
// drawn; buttons are pressed through the player's own input, where they are on a screen of the
// picture's size.
// Depends on: session.h, options.h, player_input.h.
#pragma once

#include <map>
#include <string>

#include "app/options.h"
#include "app/player_input.h"
#include "app/session.h"

namespace app {

class SceneDirector {
 public:
  SceneDirector(Session& session, const WindowOptions& options);

  // Whether the scene's run is played by the autopilot (the others are driven by presses).
  static bool UsesAutopilot(ShotScene scene);
  // Plays to the scene; false (having said why) when it cannot be reached.
  bool Play();

 private:
  static constexpr long kMaxWaitFrames = 600;
  static constexpr long kMaxRunFrames = 120 * 60;
  static constexpr int kBestRunsPlayed = 3;

  static double DefaultSeconds(ShotScene scene);

  // Each scene's way there; `frames` is how long it is watched once reached.
  bool PlayPause(long frames);
  bool PlayMenuPanel(long frames);
  bool PlayAdvert(long frames);
  bool PlayBestRuns(long frames);
  bool PlayPurchase(long frames);
  bool PlayHint(long frames);
  bool PlayDancer(long frames);
  bool PlayMissionDone(long frames);
  bool PlayMagnet(long frames);
  bool PlayCrash(long frames);
  bool PlayGameOver(long frames);

  // The menu up; the menu up and its play button pressed, a run begun nobody steers.
  bool ToMenu();
  bool ToRun();
  // Gold earned with the rewarded-gold button, as a player could, until the store holds `price`.
  bool EarnGold(int price);

  bool HintShown() const;
  static int Gold();
  bool Fail(const char* why);
  bool AdvertUp();

  void Step();
  void Frames(long n);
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
  bool Press(const char* name);

  Session& session_;
  const WindowOptions& options_;
  PlayerInput input_;
  std::map<std::string, engine::Vec2> pressedAt_;
  long frame_ = 0;
};

}  // namespace app
