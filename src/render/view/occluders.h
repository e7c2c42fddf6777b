// occluders.h: what may stand between the eye and the runner, told apart by what it is; what of
// it the picture keeps; and the drawn shape of each as far as hiding goes: obstacles and pickups
// as their colliders, the mummy as its body, a tunnel as its vault (an outer
// block with an arched way through it, the size the renderer draws it). The scene pass draws by
// the same rules that the measuring mode tests sight lines with.
//
// The rules cut by what a thing is and where it stands, never by depth alone: obstacles of every
// model and pickups the runner has passed are gone (they no longer matter to play, and from
// behind they stand in the way for a hundred units); a tunnel is cut away behind the runner's back; the mummy
// is drawn thinned while it stands in the line of sight. Nothing ahead of the runner is cut.
// Depends on: engine (game objects), physics (colliders, geometry), scene_view.h.
#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "render/view/scene_view.h"

namespace render {

// What a drawn thing is, as the rules of what is cut or thinned go by it: an obstacle of any model
// (a pillar, a wall, a gate), a pickup, a tunnel, the mummy, the runner, another figure (the menu's
// cast), a causeway, or scenery.
enum class DrawnKind { Track, Tunnel, Obstacle, Pickup, Runner, Mummy, Figure, Scenery };

// The tunnel vault as drawn, in its own frame: x across, y up from the floor, centred on the
// volume's length. The renderer's mesh is built from the same numbers.
struct VaultShape {
  static constexpr float kInner = 4.7f;     // half the way's width at the springing
  static constexpr float kSpring = 1.5f;    // height where the round roof starts
  static constexpr float kOuterX = 7.0f;    // half the outer block's width
  static constexpr float kOuterTop = 8.0f;  // the block's top
  static constexpr float kLength = 24.0f;   // the mesh's own length; volumes scale it
  static bool Solid(float x, float y);
};

// A low gate as drawn, in its own frame: slim posts at the lane's edges from the way up to the
// lintel's top, outside the lintel's collider. The renderer's mesh is built from the same numbers.
struct GateShape {
  static constexpr float kPostX = 1.12f;  // the posts' middles either side
  static constexpr float kTop = 4.2f;
};
// A temple gateway's carved face, as its mesh draws it: from the opening's soffit up to here
// over the way's top. Its volume reaches the sky; what the player sees of it ends at this height.
struct GatewayShape {
  static constexpr float kFaceTop = 46.0f;
};

// How much of `body` (the object with the thing's collider, or the figure's root) the picture
// keeps: 1 whole, 0 cut away; in between it is drawn thinned. A tunnel is kept and cut at cutZ.
float KeptShare(const engine::GameObject& body, DrawnKind kind, const SceneView& view);
// Kept shares below this are drawn see-through enough not to hide the runner.
inline constexpr float kSeeThrough = 0.5f;

// Whether the segment from `a` to `b` passes through the object's drawn shape, leaving out
// whatever lies at z below `cutZ`.
bool BlocksSight(const engine::GameObject& object, DrawnKind kind, engine::Vec3 a, engine::Vec3 b, float cutZ);

}  // namespace render
