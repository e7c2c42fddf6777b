// player_controller.cpp: the keyboard slide and gold drop.
// Depends on: player_controller.h, engine/engine.h, game/world/gold_object_pooler.h.
#include "game/runner/alternatives/player_controller.h"

#include "engine/engine.h"
#include "game/world/gold_object_pooler.h"

namespace game {

void PlayerController::OnFrame() {
  engine::Transform& t = transform();
  const engine::Input& input = engine().input();

  // Clamped before this frame's move, so the object may stand up to one frame's slide beyond
  // the range until the next frame pulls it back.
  engine::Vec3 position = t.position();
  if (position.x < -xRange) {
    position.x = -xRange;
    t.SetPosition(position);
  }
  if (position.x > xRange) {
    position.x = xRange;
    t.SetPosition(position);
  }

  horizontalInput = input.GetAxis("Horizontal");
  t.Translate(engine::kRight * (horizontalInput * speed * DeltaTime()));

  if (input.GetKeyDown(engine::Key::Space)) {
    // A level without a gold pool simply drops nothing.
    GoldObjectPooler* pool = GoldObjectPooler::SharedInstance.get();
    if (!pool) return;
    if (engine::GameObject* gold = pool->GetPooledObject()) {
      gold->SetActive(true);
      gold->transform().SetPosition(t.position());
    }
  }
}

}  // namespace game
