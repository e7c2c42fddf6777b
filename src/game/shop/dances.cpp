// dances.cpp: the dance requests.
// Depends on: dances.h, engine/game_object.h.
#include "game/shop/dances.h"

#include "engine/game_object.h"

namespace game {
namespace {

constexpr std::string_view kFirstDance = "IsDancing";
constexpr std::string_view kSecondDance = "IsBellyDancing";

}  // namespace

void Dances::OnCreate() {
  instance = this;
  anim = gameObject().GetComponent<engine::Animator>();
}

void Dances::DefaultGirlDanceOne() { Play(kFirstDance, kSecondDance); }
void Dances::DefaultGirlDanceTwo() { Play(kSecondDance, kFirstDance); }
void Dances::BoyNemsDanceOne() { Play(kFirstDance, kSecondDance); }
void Dances::BoyNemslDanceTwo() { Play(kSecondDance, kFirstDance); }

void Dances::Play(std::string_view on, std::string_view off) {
  // A model without a state machine still counts as the dancer; it simply does not move.
  engine::Animator* animator = anim.get();
  if (!animator) return;
  animator->SetBool(on, true);
  animator->SetBool(off, false);
}

}  // namespace game
