// characters.cpp: the run's character templates and the menu's display models.
// Depends on: characters.h, tuning.h, engine, physics, game (runner, camera, shop).
#include "content/characters.h"

#include <memory>

#include "content/tuning.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "game/camera/camera_field_of_view.h"
#include "game/runner/player.h"
#include "game/runner/swipes.h"
#include "game/shop/spin_players.h"
#include "physics/character_body.h"

namespace content {

namespace {

// Clips are shared by every character: one sound set for the whole cast. The crash has a voice
// of its own, so a coin taken in the crash's frame cannot silence it; coins climb a scale
// through a line.
struct RunnerSounds {
  engine::AudioClipPtr jump = engine::MakeClip("jump", 0.25f);
  engine::AudioClipPtr turn = engine::MakeClip("whoosh", 0.3f);
  engine::AudioClipPtr roll = engine::MakeClip("roll", 0.3f);
  engine::AudioClipPtr gold = engine::MakeClip("coin", 0.3f, engine::ClipMix::RisingLine);
  engine::AudioClipPtr death = engine::MakeClip("death", 1.2f, engine::ClipMix::OwnVoice);
  engine::AudioClipPtr ankh = engine::MakeClip("ankh chime", 0.8f);
};

const RunnerSounds& Sounds() {
  static const RunnerSounds sounds;
  return sounds;
}

void BuildRunner(engine::GameObject& root, int index) {
  namespace t = tuning;
  // The camera rig finds the runner by this name, whichever character it is.
  root.name = "DEFAULT BOY";
  root.tag = "Player";
  root.AddChild(kLooks[static_cast<std::size_t>(index)]);

  // The pivot is at the feet, so the body's centre is half its height up.
  auto& body = root.AddComponent<physics::CharacterBody>();
  body.height = t::kRunnerHeight;
  body.radius = t::kRunnerRadius;
  body.center = engine::Vec3(0.0f, t::kRunnerHeight * 0.5f, 0.0f);
  body.stepOffset = t::kRunnerStepOffset;
  body.skinWidth = t::kRunnerSkinWidth;

  root.AddComponent<engine::Animator>();
  auto& moves = root.AddComponent<engine::AudioSource>();

  auto& runner = root.AddComponent<game::Swipes>();
  runner.isGameover = false;  // runs the moment the run controller makes it
  runner.forwardSpeed = 0.0f;
  runner.maxSpeed = t::kRunnerMaxSpeed;
  runner.accelaration = t::kRunnerAcceleration;
  runner.audioSource = moves;
  runner.jumpClip = Sounds().jump;
  runner.turnClip = Sounds().turn;
  runner.rollClip = Sounds().roll;

  // Pickups on a source of their own, so a coin does not cut a jump's sound short.
  engine::GameObject& pickups = root.AddChild("Pickup Sounds");
  auto& pickupSource = pickups.AddComponent<engine::AudioSource>();
  engine::GameObject& sparkle = root.AddChild("Gold Sparkle");
  auto& effect = sparkle.AddComponent<engine::ParticleEffect>();
  effect.effect = "sparkle";

  auto& contacts = root.AddComponent<game::Player>();
  contacts.audioSource = pickupSource;
  contacts.takeGold_ps = effect;
  contacts.playerTakeGold = Sounds().gold;
  contacts.playerDeath = Sounds().death;
  contacts.playerAnkh = Sounds().ankh;

  // On the runner because only the runner's body passes through the tunnels' volumes.
  root.AddComponent<game::CameraFieldOfView>();
}

}  // namespace

engine::TemplatePtr RunCharacter(int index) {
  // Facing +z, the running direction: the runner steers along its own axes.
  return engine::MakeTemplate(
      "DEFAULT BOY", [index](engine::GameObject& root) { BuildRunner(root, index); },
      engine::Vec3(0.0f, tuning::kRunnerStartHeight, 0.0f));
}

std::string SpacedName(const std::string& look) {
  std::string out;
  for (std::size_t i = 0; i < look.size(); ++i) {
    if (i > 0 && look[i] >= 'A' && look[i] <= 'Z') out += ' ';
    out += look[i];
  }
  return out;
}

std::string CharacterName(int index) {
  return SpacedName(kLooks[static_cast<std::size_t>(index >= 0 && index < kCharacterCount ? index : 0)]);
}

engine::GameObject& MenuCharacter(engine::GameObject& parent, int index) {
  const std::string& look = kLooks[static_cast<std::size_t>(index)];
  engine::GameObject& model = parent.AddChild("Menu " + look);
  model.AddChild(look);
  model.AddComponent<engine::Animator>();
  auto& spin = model.AddComponent<game::SpinPlayers>();
  spin.speed = tuning::kSpinPerStep;
  model.SetActive(false);
  return model;
}

}  // namespace content
