// models.h: the meshes each model is drawn with, built once in code; which model an object
// shows is view/model_choice.h's table.
// Depends on: engine (game objects), mesh_builder.h, view/model_choice.h.
#pragma once

#include "engine/game_object.h"
#include "render/mesh_builder.h"
#include "render/view/model_choice.h"

namespace render {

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

Mesh BuildMesh(MeshId id);

// The mesh a whole model is drawn with (not for the cast, whose parts follow a pose).
MeshId MeshOf(ModelKind kind);

}  // namespace render
