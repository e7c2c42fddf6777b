// model_choice.cpp: the name-and-tag table of model_choice.h.
// Depends on: model_choice.h.
#include "render/view/model_choice.h"

namespace render {
namespace {

// Objects the content names for their looks. Tags come first for the pickups, whose names
// say less ("Coin" and "Ankh" are names too, but the tag is what the game itself goes by).
struct NamedModel {
  std::string_view name;
  ModelKind kind;
};
// The whole name must match, case included. The names in kLookNames are tried before these.
constexpr NamedModel kByName[] = {
    {"Floor", ModelKind::Track},
    {"Tunnel Vault", ModelKind::Tunnel},
    {"Sandstone Pillar", ModelKind::Pillar},
    {"Low Wall", ModelKind::LowWall},
    {"Lintel", ModelKind::Lintel},
    {"Bandaged Mummy", ModelKind::Mummy},
    {"Sand Dune", ModelKind::SandDune},
    {"Distant Dunes West", ModelKind::DuneRange},
    {"Distant Dunes East", ModelKind::DuneRange},
    {"Broken Column", ModelKind::BrokenColumn},
    {"Obelisk", ModelKind::Obelisk},
    {"Palm Tree", ModelKind::Palm},
    {"Temple Gate", ModelKind::TempleGate},
    {"Sphinx", ModelKind::Sphinx},
    {"Temple Gateway", ModelKind::Gateway},
};

}  // namespace

// Tags win over names, then the looks are tried, then the table: an object tagged Gold is a coin
// whatever its name. One named BoyNems with none of the three tags gives Character with look 2.
ModelChoice ModelFor(const engine::GameObject& object) {
  if (object.tag == "Gold") return {ModelKind::Coin, -1};
  if (object.tag == "Ankh") return {ModelKind::Ankh, -1};
  if (object.tag == "Scarab") return {ModelKind::Scarab, -1};
  // The index is also the case LookOf in figures.cpp switches on, so kLookNames must keep the
  // order of those cases.
  for (int i = 0; i < kLookCount; ++i)
    if (object.name == kLookNames[i]) return {ModelKind::Character, i};
  for (const NamedModel& entry : kByName)
    if (object.name == entry.name) return {entry.kind, -1};
  return {};
}

// Paired one by one because the two enums number differently: Tunnel is 2 as a kind but 3 as a
// mesh, so a cast would pick the wrong mesh.
MeshId MeshOf(ModelKind kind) {
  switch (kind) {
    case ModelKind::Track: return MeshId::Track;
    case ModelKind::Tunnel: return MeshId::Tunnel;
    case ModelKind::Pillar: return MeshId::Pillar;
    case ModelKind::LowWall: return MeshId::LowWall;
    case ModelKind::Lintel: return MeshId::Lintel;
    case ModelKind::Coin: return MeshId::Coin;
    case ModelKind::Ankh: return MeshId::Ankh;
    case ModelKind::Scarab: return MeshId::Scarab;
    case ModelKind::SandDune: return MeshId::SandDune;
    case ModelKind::DuneRange: return MeshId::DuneRange;
    case ModelKind::BrokenColumn: return MeshId::BrokenColumn;
    case ModelKind::Obelisk: return MeshId::Obelisk;
    case ModelKind::Palm: return MeshId::Palm;
    case ModelKind::TempleGate: return MeshId::TempleGate;
    case ModelKind::Sphinx: return MeshId::Sphinx;
    case ModelKind::Gateway: return MeshId::Gateway;
    // These end as Count, one past the last real mesh, so test for it before using the result as
    // an index.
    case ModelKind::None:
    case ModelKind::Character:
    case ModelKind::Mummy: break;
  }
  return MeshId::Count;
}

}  // namespace render
