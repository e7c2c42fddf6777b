// run_ui.h: the run's interface: gold, score and key labels, the pause button, the first runs'
// hints, the pause panel (resume, back) and the game-over panel (the run's summary; continue,
// or a key for an advert in its place, try again, back, share). The same screens serve the
// "Gameplay" level and the menu's own run; only who handles the buttons differs, and both
// controllers name their handlers alike. SHARE asks its ShareRequest, which the session, keeping
// the run's challenge, answers (app/challenge_recorder.h).
// Depends on: widgets.h, move_hints.h, best_sting.h, engine.
#pragma once

#include <functional>

#include "content/best_sting.h"
#include "content/mission_watch.h"
#include "content/move_hints.h"
#include "content/widgets.h"
#include "engine/game_object.h"
#include "engine/widgets.h"
#include "game/flow/revive_offer.h"
#include "game/flow/run_summary.h"

namespace content {

// The game-over panel's SHARE: what it does is the host's, which sets `share`.
class ShareRequest : public engine::Component {
 public:
  std::function<void()> share;
  void Share() {
    if (share) share();
  }
};

struct RunUi {
  engine::Text* coinText = nullptr;
  engine::Text* scoreText = nullptr;
  engine::Text* ankhText = nullptr;
  engine::GameObject* pausePanel = nullptr;
  engine::GameObject* gameOverPanel = nullptr;
  engine::GameObject* continueControl = nullptr;
  engine::Button* continueButton = nullptr;
  engine::Button* reviveButton = nullptr;  // a key for an advert, over the continue control
  // The summary on the game-over panel.
  engine::Text* runScore = nullptr;
  engine::Text* runGold = nullptr;
  engine::Text* runKeys = nullptr;
  engine::Text* bestScore = nullptr;
  engine::GameObject* newBest = nullptr;
  // The missions: a notice over the run when one is done, and the summary's line.
  engine::Text* missionNotice = nullptr;
  engine::Text* missionLine = nullptr;
  engine::Text* magnetTime = nullptr;  // the scarab's seconds left
};

// The missions' watcher, on `host`, which must start with the run.
inline MissionWatch& AddMissionWatch(engine::GameObject& host, const RunUi& ui) {
  auto& watch = host.AddComponent<MissionWatch>();
  watch.notice = ui.missionNotice->gameObject();
  watch.noticeText = *ui.missionNotice;
  watch.summaryText = *ui.missionLine;
  watch.magnetText = *ui.magnetTime;
  return watch;
}

// The summary's watcher and the key offered for an advert, on `host`, which must start with the
// run (the run controller's object).
inline game::RunSummary& AddRunSummary(engine::GameObject& host, const RunUi& ui) {
  auto& summary = host.AddComponent<game::RunSummary>();
  summary.gameOverPanel = *ui.gameOverPanel;
  summary.scoreText = *ui.runScore;
  summary.goldText = *ui.runGold;
  summary.keysText = *ui.runKeys;
  summary.bestText = *ui.bestScore;
  summary.newBestMark = *ui.newBest;
  summary.continueButton = *ui.continueButton;
  auto& revive = host.AddComponent<game::ReviveOffer>();
  revive.gameOverPanel = *ui.gameOverPanel;
  revive.offer = ui.reviveButton->gameObject();
  revive.showContinueButton = *ui.continueControl;
  revive.summary = summary;
  ui.reviveButton->onClick.AddConfigured(revive, &game::ReviveOffer::KeyForAdvert);
  if (!ui.newBest->GetComponent<BestSting>()) {
    auto& sting = ui.newBest->AddComponent<BestSting>();
    sting.audioSource = ui.newBest->AddComponent<engine::AudioSource>();
    sting.clip = engine::MakeClip("best score", 1.4f);
  }
  return summary;
}

// The three hints low on the screen, under the runner's feet either way up (a share of the
// screen's height: the runner stands higher in portrait), hidden until one is due.
inline void AddMoveHints(engine::GameObject& canvas) {
  auto& hints = canvas.AddComponent<MoveHints>();
  const char* names[kMoveCount] = {"Sideways Hint", "Jump Hint", "Roll Hint"};
  for (int i = 0; i < kMoveCount; ++i) {
    engine::Image& hint =
        Picture(canvas, names[i], engine::Vec2(0.5f, 0.11f), engine::Vec2(0.0f), engine::Vec2(760.0f, 220.0f));
    hint.gameObject().SetActive(false);
    hints.hints[static_cast<std::size_t>(i)] = hint.gameObject();
  }
}

template <class Handlers>
RunUi BuildRunUi(engine::GameObject& canvas, Handlers& handlers) {
  using engine::Vec2;
  const Vec2 topLeft(0.0f, 1.0f), topRight(1.0f, 1.0f), centre(0.5f, 0.5f);
  RunUi ui;
  ui.coinText = &Label(canvas, "Gold Label", topLeft, Vec2(220.0f, -80.0f), " 0");
  ui.scoreText = &Label(canvas, "Score Label", Vec2(0.5f, 1.0f), Vec2(0.0f, -80.0f), " 0");
  ui.ankhText = &Label(canvas, "Key Label", topLeft, Vec2(220.0f, -180.0f), " 0");
  BoundButton(canvas, "Pause Button", topRight, Vec2(-120.0f, -120.0f), handlers, &Handlers::OpenPausePanel).rect.size =
      kRoundButtonSize;
  AddMoveHints(canvas);
  ui.missionNotice = &Label(canvas, "Mission Notice", Vec2(0.5f, 1.0f), Vec2(0.0f, -300.0f));
  ui.missionNotice->rect.size = Vec2(1000.0f, 90.0f);
  ui.missionNotice->fontSize = 40.0f;
  ui.missionNotice->gameObject().SetActive(false);
  ui.magnetTime = &Label(canvas, "Magnet Time Label", topRight, Vec2(-220.0f, -420.0f));
  ui.magnetTime->gameObject().SetActive(false);

  engine::GameObject& pause = Panel(canvas, "Pause Panel");
  BoundButton(pause, "Resume Button", centre, Vec2(0.0f, 100.0f), handlers, &Handlers::ResumeGame);
  BoundButton(pause, "Back To Menu Button", centre, Vec2(0.0f, -100.0f), handlers, &Handlers::GoBack);
  ui.pausePanel = &pause;

  engine::GameObject& over = Panel(canvas, "Game Over Panel");
  Label(over, "Game Over Title", centre, Vec2(0.0f, 600.0f), "GAME OVER");
  ui.runScore = &Label(over, "Run Score Text", centre, Vec2(0.0f, 450.0f), "0");
  ui.runScore->fontSize = 110.0f;
  ui.newBest = &Label(over, "New Best Title", centre, Vec2(0.0f, 335.0f), "NEW BEST!").gameObject();
  ui.newBest->SetActive(false);
  ui.bestScore = &Label(over, "Best Score Text", centre, Vec2(0.0f, 250.0f), "BEST 0");
  ui.runGold = &Label(over, "Run Gold Label", centre, Vec2(-130.0f, 140.0f), "+0");
  ui.runKeys = &Label(over, "Run Key Label", centre, Vec2(170.0f, 140.0f), "+0");
  // Under the title: below the score the buttons grow on a landscape screen and take the room.
  ui.missionLine = &Label(over, "Run Missions Text", centre, Vec2(0.0f, 524.0f));
  ui.missionLine->rect.size = Vec2(1000.0f, 44.0f);
  ui.missionLine->fontSize = 34.0f;
  engine::Button& resume =
      BoundButton(over, "Continue With Key Button", centre, Vec2(0.0f, -20.0f), handlers, &Handlers::ContinueButton);
  // After the continue control, so that it lies over it (it is shown only when that is not).
  ui.reviveButton = &MakeButton(over, "Key For Advert Button", centre, Vec2(0.0f, -20.0f));
  ui.reviveButton->gameObject().SetActive(false);
  BoundButton(over, "Try Again Button", centre, Vec2(0.0f, -230.0f), handlers, &Handlers::TryAgainButton);
  // MENU and SHARE side by side under TRY AGAIN, far enough apart that they keep apart either
  // way up, grown or not.
  BoundButton(over, "Back To Menu Button", centre, Vec2(-280.0f, -440.0f), handlers, &Handlers::GoBack);
  engine::Button& share = MakeButton(over, "Share Button", centre, Vec2(280.0f, -440.0f));
  share.onClick.AddConfigured(share.gameObject().AddComponent<ShareRequest>(), &ShareRequest::Share);
  ui.gameOverPanel = &over;
  ui.continueControl = &resume.gameObject();
  ui.continueButton = &resume;
  return ui;
}

}  // namespace content
