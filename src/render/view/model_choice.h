// model_choice.h: what each scene object looks like. The content names and tags the objects it
// builds; a table turns name or tag into a model (and, for the cast, a look), and each whole
// model is drawn with one of the scene's meshes (models.h builds them). Without GL, so the list
// of what is drawn (drawn_list.h), the frame's instances (scene_instances.h) and the measuring
// mode go by the same table.
// Depends on: engine (game objects).
#pragma once

#include <string_view>

#include "engine/game_object.h"

namespace render {

enum class ModelKind {
  None,
  Track,  // a floor: the sandstone way with its lanes
  Tunnel,
  Pillar,
  LowWall,  // a barrier: jumped
  Lintel,   // a beam over a lane: rolled under
  Coin,
  Ankh,
  Scarab,     // the magnet pickup
  Character,  // one of the nine looks
  Mummy,
  SandDune,
  DuneRange,
  BrokenColumn,
  Obelisk,
  Palm,
  TempleGate,
  Sphinx,
  Gateway,  // a temple gateway across the way: passed through its opening, never over it
};

struct ModelChoice {
  ModelKind kind = ModelKind::None;
  int look = -1;  // for a character: its index in the nine looks
  bool operator==(const ModelChoice&) const = default;
};

inline constexpr int kLookCount = 9;
// The looks in the order of the content's character list.
inline constexpr std::string_view kLookNames[kLookCount] = {"DefaultBoy",   "DefaultGirl",    "BoyNems",
                                                            "BoyRedCrown",  "BoyWhiteCrown",  "GirlCrown",
                                                            "GirlRedCrown", "GirlWhiteCrown", "Anubis"};

// The model an object shows, from its own name and tag only: a character's look is a child
// object named after it, a pillar's stone a child of the obstacle's volume, and so on.
ModelChoice ModelFor(const engine::GameObject& object);

// Every mesh the scene pass holds, each built once.
enum class MeshId {
  // Whole models.
  Track,
  Ground,
  GroundCell,  // one cell of the ground, for laying it out around what hides some of it
  Tunnel,
  Pillar,
  LowWall,
  Lintel,
  Coin,
  Ankh,
  SandDune,
  DuneRange,
  BrokenColumn,
  Obelisk,
  Palm,
  TempleGate,
  TempleWall,
  Sphinx,
  Pyramid,
  Gateway,  // across the run's way; its face over the opening is an obstacle
  Shadow,
  Sparkle,
  Scarab,  // the magnet pickup
  // The cast's parts, white where a tint colours them.
  Limb,
  Torso,
  Head,
  Kilt,
  Dress,
  Collar,
  ShortHair,
  LongHair,
  Nemes,
  RedCrown,
  WhiteCrown,
  Diadem,
  JackalHead,
  BandedLimb,
  BandedTorso,
  BandedHead,
  Count
};
inline constexpr int kMeshCount = static_cast<int>(MeshId::Count);
// The ground is a square of this many cells across, each this wide, around its origin.
inline constexpr int kGroundCells = 32;
inline constexpr float kGroundCellSize = 50.0f;

// The mesh a whole model is drawn with (not for the cast, whose parts follow a pose).
MeshId MeshOf(ModelKind kind);

}  // namespace render
