// scene_view.cpp: the view of scene_view.h.
// Depends on: scene_view.h, physics (the floor's box).
#include "render/view/scene_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "physics/colliders.h"

namespace render {
namespace {

using engine::Vec3;

// The desert floor lies a little below the causeway's top, so the way reads as raised.
constexpr float kRunGroundY = -0.45f;
// Half the width kept in view at the runner's depth: three lanes of 2.5 and half a lane beyond
// each outer one. Where the screen is wider the eye follows the runner across; where it is not,
// it keeps to the way's middle.
constexpr float kFramedHalfWidth = 5.1f;
// How fast the picture takes up the camera's sudden moves (the time to cover about two thirds
// of the way): a lane change within a third of a second, a new field of view over about a
// quarter of a second.
constexpr float kAcrossSeconds = 0.12f, kLensSeconds = 0.08f;
// The camera rises and falls with every jump; the picture takes up only half of that, and at
// once. An eased rise lagged on the way down too, and a landing runner dropped to the screen's
// bottom edge in landscape. Below this height the runner stands on the way.
constexpr float kJumpFollowed = 0.5f;
constexpr float kRunnerRestY = 0.1f;
// A gap longer than this between frames (a level load, a screenshot's only picture) starts the
// easing afresh, and so does a camera that jumped further than this.
constexpr double kForgetAfter = 0.5;
constexpr float kForgetDistance = 20.0f;
// The run's fog: clear to a few units past the runner, then thickening fast, so that at the top
// speed what lies ahead first stands out of the haze 3.7 to 4.5 s before the runner gets there
// (by pixels: a CIELAB difference of 10, `--measure-view --pixels`) and is half fogged 2.2 s
// before it (5 + ln 2 / 0.15 = 9.6 units past it), with the sky behind.
constexpr float kClearPastRunner = 5.0f;
constexpr float kRunHaze = 0.15f;
// What stands this far behind the runner's feet may be cut away.
constexpr float kCutBehind = 0.5f;
constexpr float kRunnerMiddle = 0.9f;

bool Shown(const engine::GameObject& o) { return o.activeInHierarchy() && !o.IsDestroyPending(); }

// The running character the camera follows, if it is in front of the eye.
const engine::GameObject* RunnerInView(engine::Engine& engine, Vec3 eye, Vec3 forward) {
  const engine::GameObject* runner = engine.FindByName("DEFAULT BOY");
  if (!runner || runner->tag != "Player" || !Shown(*runner)) return nullptr;
  return glm::dot(runner->transform().position() - eye, forward) > 0.0f ? runner : nullptr;
}

// Is the run's way out? Then the desert lies a little below it; the menu stands on it. The
// floor under the runner says where the way's middle is (without one, the runner's x).
float GroundAndWayMiddle(engine::Engine& engine, SceneView& view) {
  view.groundY = 0.0f;
  float wayMiddle = view.runner.x;
  for (const auto& owned : engine.objects()) {
    const engine::GameObject& o = *owned;
    if (o.name != "Floor" || !Shown(o)) continue;
    view.groundY = kRunGroundY;
    if (!view.hasRunner) break;
    const auto* box = o.GetComponent<physics::BoxCollider>();
    const Vec3 centre = o.transform().position() + (box ? box->center : Vec3(0.0f));
    const float half = box ? box->size.z * 0.5f : 0.0f;
    if (std::abs(view.runner.z - centre.z) <= half) wayMiddle = centre.x;
  }
  return wayMiddle;
}

// The fog, and the draw distance it leaves, for a view whose camera focuses on the ground
// `focus` deep.
void SetFog(engine::Engine& engine, SceneView& view, float focus) {
  // Fog: the level's colour when it is on, else the horizon's. Around a runner it starts just
  // past the runner and is at least the run's haze; elsewhere (the menu) it is the level's, or a
  // faint haze, from the camera's focus on, since the long lens looks from a hundred units off.
  const engine::RenderSettings& settings = engine.renderSettings();
  const SkyColors sky = SkyOf(engine);
  view.fogColor = settings.fog ? Vec3(settings.fogColor) : sky.horizon;
  view.fogDensity = settings.fog ? std::max(settings.fogDensity, 0.0f) : 0.0025f;
  view.drawDistance = std::min(view.farPlane, 1200.0f);
  if (view.hasRunner) {
    const Vec3 middle = view.runner + Vec3(0.0f, kRunnerMiddle, 0.0f);
    view.fogDensity = std::max(view.fogDensity, kRunHaze);
    view.fogStart = glm::distance(middle, view.eye) + kClearPastRunner;
    view.drawDistance = std::min(view.drawDistance, view.fogStart + 5.0f / view.fogDensity);
    return;
  }
  if (view.fogDensity > 0.0f)
    view.drawDistance = std::min(view.drawDistance, std::min(focus, 400.0f) + 5.0f / view.fogDensity);
  view.fogStart = std::clamp(focus, 0.05f, (view.drawDistance + 50.0f) * 0.5f);
}

}  // namespace

float SceneView::FogAt(Vec3 p) const {
  return 1.0f - std::exp(-fogDensity * std::max(glm::distance(p, eye) - fogStart, 0.0f));
}

bool SceneView::ToScreen(Vec3 p, engine::Vec2& out) const {
  const Vec3 d = p - eye;
  const float depth = glm::dot(d, forward);
  if (depth <= 1e-4f) return false;
  out.x = 0.5f + 0.5f * glm::dot(d, right) / (depth * tanHalfX);
  out.y = 0.5f + 0.5f * glm::dot(d, up) / (depth * tanHalf);
  return true;
}

Lens LensFor(float degrees, float aspect) {
  const float tanHalf = std::tan(glm::radians(std::clamp(degrees, 1.0f, 179.0f)) * 0.5f);
  aspect = std::max(aspect, 1e-3f);
  if (aspect >= 1.0f) return {tanHalf, tanHalf * aspect};
  return {tanHalf / aspect, tanHalf};
}

void ViewEasing::Begin(double now) {
  const double dt = now - last_;
  fresh_ = !started_ || dt < 0.0 || dt > kForgetAfter;
  dt_ = fresh_ ? 0.0f : static_cast<float>(dt);
  started_ = true;
  last_ = now;
}

float ViewEasing::Share(float seconds) const { return 1.0f - std::exp(-dt_ / seconds); }

float ViewEasing::Lens(float degrees) {
  // Eased in the tangent, which is what the picture's scale goes by.
  const float target = std::tan(glm::radians(std::clamp(degrees, 1.0f, 179.0f)) * 0.5f);
  tanHalf_ = fresh_ || tanHalf_ <= 0.0f ? target : tanHalf_ + (target - tanHalf_) * Share(kLensSeconds);
  return glm::degrees(2.0f * std::atan(tanHalf_));
}

Vec3 ViewEasing::Eye(Vec3 target) {
  if (fresh_ || glm::distance(target, eye_) > kForgetDistance) {
    eye_ = target;
    return eye_;
  }
  eye_.x += (target.x - eye_.x) * Share(kAcrossSeconds);
  eye_.y = target.y;
  eye_.z = target.z;
  return eye_;
}

bool MakeSceneView(engine::Engine& engine, int width, int height, SceneView& view, ViewEasing* easing) {
  const engine::Camera* camera = engine.MainCamera();
  if (!camera) return false;
  const engine::Transform& t = camera->transform();
  const engine::Quat turn = t.rotation();
  Vec3 eye = t.position();
  view.forward = glm::normalize(turn * engine::kForward);
  view.up = glm::normalize(turn * engine::kUp);
  view.right = glm::normalize(turn * engine::kRight);
  view.aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
  view.farPlane = std::max(camera->farPlane, 1.0f);
  if (easing) easing->Begin(engine.Time());
  const float degrees = easing ? easing->Lens(camera->fieldOfView) : camera->fieldOfView;
  const Lens lens = LensFor(degrees, view.aspect);
  view.tanHalf = lens.tanHalfY;
  view.tanHalfX = lens.tanHalfX;
  view.fieldOfView = 2.0f * std::atan(view.tanHalf);

  const engine::GameObject* runner = RunnerInView(engine, eye, view.forward);
  view.hasRunner = runner != nullptr;
  if (runner) view.runner = runner->transform().position();
  const float wayMiddle = GroundAndWayMiddle(engine, view);

  // Across, the eye keeps the lanes in view: it follows the runner as far as the screen's width
  // allows and keeps to the way's middle beyond that.
  auto slackAt = [&](Vec3 from) {
    const float depth = glm::dot(view.runner - from, view.forward);
    return std::max(depth * view.tanHalfX - kFramedHalfWidth, 0.0f);
  };
  if (runner) {
    const float slack = slackAt(eye);
    eye.x = std::clamp(eye.x, wayMiddle - slack, wayMiddle + slack);
    eye.y -= (1.0f - kJumpFollowed) * std::max(view.runner.y - kRunnerRestY, 0.0f);
    view.cutZ = view.runner.z - kCutBehind;
  }
  view.eye = easing ? easing->Eye(eye) : eye;
  // A lens that narrows (out of a tunnel) may not wait for the eased eye to leave a lane out.
  if (runner) {
    const float slack = slackAt(view.eye);
    view.eye.x = std::clamp(view.eye.x, wayMiddle - slack, wayMiddle + slack);
  }

  // Depth along the view where the lower edge and the middle of the picture meet the ground.
  auto groundDepth = [&](Vec3 ray) {
    const float fall = -ray.y;
    return fall > 1e-4f ? (view.eye.y - view.groundY) / fall : std::numeric_limits<float>::max();
  };
  view.lowEdge = groundDepth(view.forward - view.up * view.tanHalf);
  const float focus = groundDepth(view.forward);

  SetFog(engine, view, focus);
  return true;
}

SkyColors SkyOf(engine::Engine& engine) {
  const engine::MaterialPtr& sky = engine.renderSettings().skybox;
  if (!sky) return {engine::Vec3(0.22f, 0.47f, 0.86f), engine::Vec3(0.90f, 0.82f, 0.66f)};
  return {engine::Vec3(sky->color), engine::Vec3(sky->secondColor)};
}

}  // namespace render
