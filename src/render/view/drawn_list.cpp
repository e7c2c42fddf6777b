// drawn_list.cpp: the list of drawn_list.h and its rules.
// Depends on: drawn_list.h, occluders.h, physics (colliders, for a tunnel's length).
#include "render/view/drawn_list.h"

#include "physics/colliders.h"

namespace render {
namespace {

bool Shown(const engine::GameObject& o) { return o.activeInHierarchy() && !o.IsDestroyPending(); }

const engine::GameObject& ParentOr(const engine::GameObject& o) { return o.parent() ? *o.parent() : o; }

// What an object with a model is, and the object it stands for.
DrawnKind KindOf(const engine::GameObject& object, ModelKind model, const engine::GameObject*& body) {
  body = &object;
  switch (model) {
    case ModelKind::Track: return DrawnKind::Track;
    case ModelKind::Tunnel: body = &ParentOr(object); return DrawnKind::Tunnel;
    case ModelKind::Coin:
    case ModelKind::Ankh:
    case ModelKind::Scarab: return DrawnKind::Pickup;
    case ModelKind::Mummy: body = &ParentOr(object); return DrawnKind::Mummy;
    case ModelKind::Character:
      // The look is a child; the figure's root carries the place, the animation and the tag.
      body = &ParentOr(object);
      return body->tag == "Player" ? DrawnKind::Runner : DrawnKind::Figure;
    default: break;
  }
  // An obstacle's model is a child of its tagged volume, whatever the model.
  if (object.tag == "Obstacle") return DrawnKind::Obstacle;
  if (object.parent() && object.parent()->tag == "Obstacle") {
    body = object.parent();
    return DrawnKind::Obstacle;
  }
  return DrawnKind::Scenery;
}

}  // namespace

void ListDrawn(engine::Engine& engine, const SceneView& view, std::vector<Drawn>& out) {
  out.clear();
  for (const auto& owned : engine.objects()) {
    const engine::GameObject& object = *owned;
    if (!Shown(object)) continue;
    const ModelChoice model = ModelFor(object);
    if (model.kind == ModelKind::None) continue;
    Drawn d;
    d.model = model;
    d.object = &object;
    d.kind = KindOf(object, model.kind, d.body);
    d.place = object.transform().position();
    switch (d.kind) {
      case DrawnKind::Obstacle:
      case DrawnKind::Pickup:
      case DrawnKind::Mummy: d.keep = KeptShare(*d.body, d.kind, view); break;
      case DrawnKind::Tunnel: {
        d.keep = KeptShare(*d.body, d.kind, view);
        const auto* box = d.body->GetComponent<physics::BoxCollider>();
        const float length = box ? box->size.z : VaultShape::kLength;
        if (d.place.z - 0.5f * length < view.cutZ) d.cutZ = view.cutZ;
        break;
      }
      default: break;
    }
    if (d.keep <= 0.0f) continue;
    out.push_back(d);
  }
}

bool Hides(const Drawn& drawn) {
  switch (drawn.kind) {
    case DrawnKind::Obstacle:
    case DrawnKind::Pickup:
    case DrawnKind::Tunnel:
    case DrawnKind::Mummy: return drawn.keep >= kSeeThrough;
    default: return false;
  }
}

const char* DrawnName(const Drawn& drawn) {
  switch (drawn.kind) {
    case DrawnKind::Obstacle:
      switch (drawn.model.kind) {
        case ModelKind::Pillar: return "pillar";
        case ModelKind::LowWall: return "wall";
        case ModelKind::Lintel: return "gate";
        default: return "obstacle";
      }
    case DrawnKind::Tunnel: return "tunnel";
    case DrawnKind::Pickup: return "pickup";
    case DrawnKind::Mummy: return "mummy";
    case DrawnKind::Runner: return "runner";
    case DrawnKind::Figure: return "figure";
    case DrawnKind::Track: return "track";
    case DrawnKind::Scenery: break;
  }
  return "scenery";
}

}  // namespace render
