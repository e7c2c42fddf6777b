// run_ui.h: the run's interface: gold, score and key labels, the pause button, the pause panel
// (resume, back) and the game-over panel (continue, try again, back). The same screens serve
// the "Gameplay" level and the menu's own run; only who handles the buttons differs, and both
// controllers name their handlers alike.
// Depends on: widgets.h, engine.
#pragma once

#include "content/widgets.h"
#include "engine/game_object.h"
#include "engine/widgets.h"

namespace content {

struct RunUi {
  engine::Text* coinText = nullptr;
  engine::Text* scoreText = nullptr;
  engine::Text* ankhText = nullptr;
  engine::GameObject* pausePanel = nullptr;
  engine::GameObject* gameOverPanel = nullptr;
  engine::GameObject* continueControl = nullptr;
};

template <class Handlers>
RunUi BuildRunUi(engine::GameObject& canvas, Handlers& handlers) {
  using engine::Vec2;
  const Vec2 topLeft(0.0f, 1.0f), topRight(1.0f, 1.0f), centre(0.5f, 0.5f);
  RunUi ui;
  ui.coinText = &Label(canvas, "Gold Label", topLeft, Vec2(220.0f, -80.0f), " 0");
  ui.scoreText = &Label(canvas, "Score Label", Vec2(0.5f, 1.0f), Vec2(0.0f, -80.0f), " 0");
  ui.ankhText = &Label(canvas, "Key Label", topLeft, Vec2(220.0f, -180.0f), " 0");
  BoundButton(canvas, "Pause Button", topRight, Vec2(-120.0f, -120.0f), handlers, &Handlers::OpenPausePanel)
      .rect.size = kRoundButtonSize;

  engine::GameObject& pause = Panel(canvas, "Pause Panel");
  BoundButton(pause, "Resume Button", centre, Vec2(0.0f, 100.0f), handlers, &Handlers::ResumeGame);
  BoundButton(pause, "Back To Menu Button", centre, Vec2(0.0f, -100.0f), handlers, &Handlers::GoBack);
  ui.pausePanel = &pause;

  engine::GameObject& over = Panel(canvas, "Game Over Panel");
  Label(over, "Game Over Title", centre, Vec2(0.0f, 400.0f), "GAME OVER");
  engine::Button& resume = BoundButton(over, "Continue With Key Button", centre, Vec2(0.0f, 150.0f),
                                       handlers, &Handlers::ContinueButton);
  BoundButton(over, "Try Again Button", centre, Vec2(0.0f, -50.0f), handlers, &Handlers::TryAgainButton);
  BoundButton(over, "Back To Menu Button", centre, Vec2(0.0f, -250.0f), handlers, &Handlers::GoBack);
  ui.gameOverPanel = &over;
  ui.continueControl = &resume.gameObject();
  return ui;
}

}  // namespace content
