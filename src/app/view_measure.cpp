// view_measure.cpp: the measuring mode of view_measure.h.
// Depends on: view_measure.h, session.h, game (runner), physics (character body, colliders),
// render/view (scene view, the list of what is drawn).
#include "app/view_measure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sstream>

#include "app/session.h"
#include "game/runner/swipes.h"
#include "physics/character_body.h"
#include "physics/colliders.h"
#include "render/view/drawn_list.h"
#include "render/view/scene_view.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

// How far ahead a warning is looked for, and in what steps.
constexpr float kLookAhead = 400.0f, kAheadStep = 0.25f;
// An obstacle's body: the height above the runner's feet where it is looked for.
constexpr float kObstacleMiddle = 1.0f;
// Fog up to this much still leaves a thing clearly seen.
constexpr float kClearFog = 0.5f;
// Through fog up to this much a placement stands out from what is behind it: a difference of
// colour of 10 in CIELAB, as the pixel check finds it for the obstacles' colours against the
// fogged way and the sky (`--measure-view --pixels`).
constexpr float kStandOutFog = 0.85f;
// Obstacles whose near sides are this close along the way are one row.
constexpr float kRowDepth = 1.0f;
// The next row is looked at while it is this many seconds ahead at the top speed, and is in
// sight when at least half of it is; placements should stand out this long ahead.
constexpr float kRowFrom = 1.0f, kRowTo = 4.0f, kStandOutFrom = 2.0f, kStandOutTo = 5.0f;
// Points over the runner's upper body (fractions of its height, and sideways): hidden when more
// than half of them are.
struct BodyPoint {
  // up is a share of the runner's height, but side is in world units and does not grow with it: at
  // height 1.8, the 0.97 point stands about 1.75 above the feet.
  float up, side;
};
constexpr BodyPoint kBodyPoints[] = {{0.55f, 0.0f}, {0.7f, -0.22f}, {0.7f, 0.22f},
                                     {0.8f, 0.0f},  {0.9f, 0.0f},   {0.97f, 0.0f}};

// Takes its own copy because it sorts. No samples give three zeros, and an even count takes the
// upper of the two middle values: 1, 2, 3, 4 gives a median of 3.
Spread SpreadOf(std::vector<float> values) {
  Spread s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  s.min = values.front();
  s.max = values.back();
  s.median = values[values.size() / 2];
  return s;
}

// Four significant digits, not four decimals: 0.123456 becomes 0.1235 and 1234567 becomes
// 1.235e+06.
std::string Fixed(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", v);
  return buffer;
}

std::string SpreadJson(const Spread& s) {
  return "{\"min\":" + Fixed(s.min) + ",\"median\":" + Fixed(s.median) + ",\"max\":" + Fixed(s.max) + "}";
}

// How far ahead of the runner, in its lane, the way is in clear view.
float ClearAhead(const render::SceneView& view, const RunnerInRun& runner) {
  for (float s = kAheadStep; s < kLookAhead; s += kAheadStep) {
    const Vec3 q = runner.feet + Vec3(0.0f, kObstacleMiddle, s);
    Vec2 at;
    const bool inPicture = view.ToScreen(q, at) && at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f;
    if (!inPicture || view.Depth(q) > view.drawDistance || view.FogAt(q) > kClearFog) return s - kAheadStep;
  }
  return kLookAhead;
}

physics::Aabb BoundsOf(const engine::GameObject& body) {
  const auto* collider = body.GetComponent<physics::PhysicsCollider>();
  const Vec3 at = body.transform().position();
  return collider ? collider->WorldShape().Bounds() : physics::Aabb{at, at};
}

bool IsGate(const engine::GameObject& body) {
  for (const engine::GameObject* child : body.children())
    if (render::ModelFor(*child).kind == render::ModelKind::Lintel) return true;
  return false;
}

bool IsGateway(const engine::GameObject& body) {
  for (const engine::GameObject* child : body.children())
    if (render::ModelFor(*child).kind == render::ModelKind::Gateway) return true;
  return false;
}

// Points over an obstacle's near face, a little inside its edges, and a gate's posts, which
// stand outside its lintel's collider and show beside a nearer gate in the lane.
constexpr int kFacePoints = 5, kPostPoints = 3;
template <class Each>
void ForFacePoints(const engine::GameObject& body, Each each) {
  physics::Aabb b = BoundsOf(body);
  // A gateway's volume reaches the sky; its points go over the face the picture draws.
  if (IsGateway(body)) b.max.y = std::min(b.max.y, body.transform().position().y + render::GatewayShape::kFaceTop);
  for (int i = 0; i < kFacePoints; ++i)
    for (int j = 0; j < kFacePoints; ++j) {
      const float u = (static_cast<float>(i) + 0.5f) / kFacePoints, v = (static_cast<float>(j) + 0.5f) / kFacePoints;
      each(Vec3(b.min.x + (b.max.x - b.min.x) * u, b.min.y + (b.max.y - b.min.y) * v, b.min.z));
    }
  if (!IsGate(body)) return;
  using G = render::GateShape;
  const Vec3 foot = body.transform().position();
  for (const float side : {-G::kPostX, G::kPostX})
    for (int j = 0; j < kPostPoints; ++j)
      each(Vec3(foot.x + side, foot.y + G::kTop * (static_cast<float>(j) + 0.5f) / kPostPoints, b.min.z));
}

bool Listed(const std::vector<const engine::GameObject*>& bodies, const engine::GameObject* body) {
  return std::find(bodies.begin(), bodies.end(), body) != bodies.end();
}

}  // namespace

bool RunningRunner(RunnerInRun& out) {
  const game::Swipes* swipes = game::Swipes::instance.get();
  if (!swipes || swipes->isGameover || !swipes->isRunAnim) return false;
  const engine::GameObject& object = swipes->gameObject();
  if (!object.activeInHierarchy()) return false;
  const auto* body = object.GetComponent<physics::CharacterBody>();
  out.object = &object;
  out.feet = object.transform().position();
  out.height = body ? body->height : 1.8f;
  out.middle = out.feet + (body ? body->center : Vec3(0.0f, 0.9f, 0.0f));
  out.laneDistance = swipes->laneDistance;
  return true;
}

float NearSideZ(const engine::GameObject& body) { return BoundsOf(body).min.z; }

Placement PlacementOf(const engine::GameObject& body) { return {&body, std::lround(NearSideZ(body) * 2.0f)}; }

bool Reached(const Placement& placement, const RunnerInRun& runner) {
  return static_cast<float>(placement.second) * 0.5f <= runner.feet.z + 0.5f;
}

// What the player has to read and answer with a move: a gateway stands over every lane, asks no
// move of a runner on the ground and, 46 high, is in sight from much further than a row; neither
// the next-row nor the standing-out figure counts it.
bool InARow(const render::Drawn& d) {
  return d.kind == render::DrawnKind::Obstacle && d.model.kind != render::ModelKind::Gateway;
}

RowAhead NextRow(const std::vector<render::Drawn>& drawn, const RunnerInRun& runner) {
  RowAhead row;
  float nearest = std::numeric_limits<float>::max();
  for (const render::Drawn& d : drawn)
    if (InARow(d)) {
      const float z = NearSideZ(*d.body);
      if (z > runner.feet.z) nearest = std::min(nearest, z);
    }
  if (nearest == std::numeric_limits<float>::max()) return row;
  row.distance = nearest - runner.feet.z;
  for (const render::Drawn& d : drawn)
    if (InARow(d) && !Listed(row.bodies, d.body)) {
      const float z = NearSideZ(*d.body);
      if (z >= nearest && z < nearest + kRowDepth) row.bodies.push_back(d.body);
    }
  return row;
}

bool ViewMeter::Frame(engine::Engine& engine, const RunnerInRun& runner) {
  if (!render::MakeSceneView(engine, width_, height_, view_, &easing_)) return false;
  ++frames_;
  render::ListDrawn(engine, view_, drawn_);
  Sight(runner);
  Framing(runner);
  warning_.push_back(ClearAhead(view_, runner) / kTopSpeed);
  Rows(runner);
  Placements(runner);
  return true;
}

ViewFigures ViewMeter::Figures(double seconds) const {
  ViewFigures f;
  f.width = width_;
  f.height = height_;
  f.seconds = seconds;
  f.runningFrames = frames_;
  const double n = std::max<long>(frames_, 1);
  f.hidden = static_cast<double>(hiddenFrames_) / n;
  for (const auto& [kind, count] : hiddenBy_) f.hiddenBy[kind] = static_cast<double>(count) / n;
  f.longestHiddenSeconds = static_cast<double>(longestHidden_) * Session::kFrameSeconds;
  f.widthAtRunner = SpreadOf(widthAt_);
  f.sideMarginLanes = margins_.empty() ? 0.0f : *std::min_element(margins_.begin(), margins_.end());
  f.runnerScreenHeight = SpreadOf(place_);
  f.runnerSize = SpreadOf(size_);
  f.horizonFromTop = SpreadOf(horizon_);
  f.warningSeconds = SpreadOf(warning_);
  f.rowFrames = rowFrames_;
  f.rowInSight = static_cast<double>(rowSeenFrames_) / static_cast<double>(std::max<long>(rowFrames_, 1));
  std::vector<float> out = standingOut_;
  for (const auto& [placement, ahead] : ahead_)
    if (ahead >= 0.0f) out.push_back(ahead);
  f.placements = static_cast<long>(out.size());
  const auto inTime =
      std::count_if(out.begin(), out.end(), [](float s) { return s >= kStandOutFrom && s <= kStandOutTo; });
  f.standingOutInTime = static_cast<double>(inTime) / static_cast<double>(std::max<std::size_t>(out.size(), 1));
  f.standingOutSeconds = SpreadOf(out);
  return f;
}

void ViewMeter::Sight(const RunnerInRun& runner) {
  int blocked = 0;
  std::map<std::string, int> by;
  for (const BodyPoint& p : kBodyPoints) {
    const Vec3 target = runner.feet + Vec3(p.side, p.up * runner.height, 0.0f);
    for (const render::Drawn& d : drawn_)
      if (render::Hides(d) && render::BlocksSight(*d.body, d.kind, view_.eye, target, d.cutZ)) {
        ++blocked;
        ++by[render::DrawnName(d)];
        break;
      }
  }
  constexpr int kPoints = static_cast<int>(std::size(kBodyPoints));
  sample_.hidden = 2 * blocked > kPoints;
  if (sample_.hidden) {
    ++hiddenFrames_;
    const auto most =
        std::max_element(by.begin(), by.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    ++hiddenBy_[most->first];
    longestHidden_ = std::max(longestHidden_, ++hiddenRun_);
  } else {
    hiddenRun_ = 0;
  }
}

void ViewMeter::Framing(const RunnerInRun& runner) {
  const render::SceneView& view = view_;
  const float depth = view.Depth(runner.middle);
  const float half = depth * view.tanHalfX;
  widthAt_.push_back(2.0f * half);
  // The lanes' outer edges, a lane and a half either side of the middle lane's centre.
  const float sideToCentre = glm::dot(Vec3(0.0f) - view.eye, view.right);  // the way's middle at x = 0
  const float edge = 1.5f * runner.laneDistance;
  margins_.push_back((half - std::abs(sideToCentre) - edge) / runner.laneDistance);
  Vec2 middle, feet, head;
  if (view.ToScreen(runner.middle, middle)) place_.push_back(middle.y);
  if (view.ToScreen(runner.feet, feet) && view.ToScreen(runner.feet + Vec3(0.0f, runner.height, 0.0f), head))
    size_.push_back(head.y - feet.y);
  const Vec3 level = glm::normalize(Vec3(view.forward.x, 0.0f, view.forward.z));
  Vec2 horizon;
  if (view.ToScreen(view.eye + level * 1e5f, horizon)) horizon_.push_back(1.0f - horizon.y);
}

float ViewMeter::SeenShare(const std::vector<const engine::GameObject*>& bodies) const {
  int points = 0, seen = 0;
  for (const engine::GameObject* body : bodies)
    ForFacePoints(*body, [&](Vec3 p) {
      ++points;
      Vec2 at;
      if (!view_.ToScreen(p, at) || at.x < 0.0f || at.x > 1.0f || at.y < 0.0f || at.y > 1.0f ||
          view_.Depth(p) > view_.drawDistance)
        return;
      for (const render::Drawn& d : drawn_)
        if (!Listed(bodies, d.body) && render::Hides(d) && render::BlocksSight(*d.body, d.kind, view_.eye, p, d.cutZ))
          return;
      ++seen;
    });
  return points ? static_cast<float>(seen) / static_cast<float>(points) : 0.0f;
}

void ViewMeter::Rows(const RunnerInRun& runner) {
  sample_.row = NextRow(drawn_, runner);
  sample_.rowSeen = 0.0f;
  const float seconds = sample_.row.distance / kTopSpeed;
  if (sample_.row.distance < 0.0f || seconds < kRowFrom || seconds > kRowTo) {
    sample_.row = RowAhead{};
    return;
  }
  ++rowFrames_;
  sample_.rowSeen = SeenShare(sample_.row.bodies);
  if (sample_.rowSeen >= 0.5f) ++rowSeenFrames_;
}

void ViewMeter::Placements(const RunnerInRun& runner) {
  std::map<Placement, float> still;
  for (const render::Drawn& d : drawn_) {
    if (!InARow(d) || NearSideZ(*d.body) <= runner.feet.z) continue;
    const Placement p = PlacementOf(*d.body);
    if (still.count(p)) continue;
    const auto known = ahead_.find(p);
    float ahead = known == ahead_.end() ? -1.0f : known->second;
    if (ahead < 0.0f) {
      // Standing out: in the picture and in sight somewhere, through thin enough fog.
      float fog = 1.0f;
      ForFacePoints(*d.body, [&](Vec3 q) {
        if (view_.Depth(q) <= view_.drawDistance) fog = std::min(fog, view_.FogAt(q));
      });
      if (fog <= kStandOutFog && SeenShare({d.body}) > 0.0f) ahead = (NearSideZ(*d.body) - runner.feet.z) / kTopSpeed;
    }
    still[p] = ahead;
  }
  // What is no longer ahead is done once the runner has reached it; what went while still ahead
  // (a run ended and the course laid afresh) is not counted.
  for (const auto& [p, ahead] : ahead_)
    if (!still.count(p) && Reached(p, runner)) standingOut_.push_back(std::max(ahead, 0.0f));
  ahead_ = std::move(still);
}

namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* end = text.data() + text.size();
  auto [p1, e1] = std::from_chars(text.data(), text.data() + x, width);
  auto [p2, e2] = std::from_chars(text.data() + x + 1, end, height);
  return e1 == std::errc() && e2 == std::errc() && p1 == text.data() + x && p2 == end && width >= 16 && height >= 16 &&
         width <= 8192 && height <= 8192;
}

}  // namespace

std::string ViewFigures::ToJson() const {
  std::ostringstream s;
  s << "{\"size\":\"" << width << "x" << height << "\",\"seconds\":" << Fixed(seconds)
    << ",\"runningFrames\":" << runningFrames << ",\"hidden\":" << Fixed(hidden) << ",\"hiddenBy\":{";
  bool first = true;
  for (const auto& [kind, share] : hiddenBy) {
    s << (first ? "" : ",") << "\"" << kind << "\":" << Fixed(share);
    first = false;
  }
  s << "},\"longestHiddenSeconds\":" << Fixed(longestHiddenSeconds)
    << ",\"widthAtRunner\":" << SpreadJson(widthAtRunner) << ",\"sideMarginLanes\":" << Fixed(sideMarginLanes)
    << ",\"runnerScreenHeight\":" << SpreadJson(runnerScreenHeight) << ",\"runnerSize\":" << SpreadJson(runnerSize)
    << ",\"horizonFromTop\":" << SpreadJson(horizonFromTop) << ",\"warningSeconds\":" << SpreadJson(warningSeconds)
    << ",\"rowFrames\":" << rowFrames << ",\"rowInSight\":" << Fixed(rowInSight) << ",\"placements\":" << placements
    << ",\"standingOutInTime\":" << Fixed(standingOutInTime)
    << ",\"standingOutSeconds\":" << SpreadJson(standingOutSeconds) << "}";
  return s.str();
}

std::vector<ViewFigures> MeasureView(const MeasureRequest& request) {
  Options options;
  options.headless = true;
  options.bot = request.bot;
  options.seconds = request.seconds;
  const std::string dir = MakeTemporaryDataDirectory();
  std::vector<ViewMeter> meters;
  for (const auto& [w, h] : request.sizes) meters.emplace_back(w, h);
  {
    Session session(options, dir, request.seed);
    session.Start();
    const auto frames = static_cast<long>(std::llround(request.seconds / Session::kFrameSeconds));
    for (long i = 0; i < frames; ++i) {
      session.Step();
      RunnerInRun runner;
      if (!RunningRunner(runner)) continue;
      for (ViewMeter& m : meters) m.Frame(session.engine(), runner);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  std::vector<ViewFigures> out;
  for (const ViewMeter& m : meters) out.push_back(m.Figures(request.seconds));
  return out;
}

bool WantsMeasureView(const std::vector<std::string>& arguments) {
  return std::find(arguments.begin(), arguments.end(), "--measure-view") != arguments.end();
}

const char* MeasureViewUsage() {
  return "       ankh-runner --measure-view [--pixels] [--seconds N] [--size WxH]... [--seed S] [--bot perfect|human]\n"
         "  --measure-view     play the autopilot (perfect unless told) headless and print figures of the\n"
         "                     view as JSON, a line per size; with --pixels, draw a sample every 0.25 s\n"
         "                     (or at --at T,T,...) and print the same figures by pixels beside them\n";
}

bool ParseMeasureRequest(const std::vector<std::string>& arguments, MeasureRequest& request) {
  request.sizes.clear();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (a == "--measure-view") continue;
    if (a == "--pixels") {
      request.pixels = true;
      continue;
    }
    bool ok = hasValue;
    if (ok && a == "--seconds") {
      const std::string& v = arguments[++i];
      ok = std::from_chars(v.data(), v.data() + v.size(), request.seconds).ec == std::errc() && request.seconds >= 0;
    } else if (ok && a == "--size") {
      int w = 0, h = 0;
      ok = ParseSize(arguments[++i], w, h);
      request.sizes.emplace_back(w, h);
    } else if (ok && a == "--bot") {
      const std::string& v = arguments[++i];
      ok = v == "perfect" || v == "human";
      request.bot = v == "human" ? BotSkill::Human : BotSkill::Perfect;
    } else if (ok && a == "--at") {
      std::string v = arguments[++i];
      for (std::size_t from = 0; ok && from <= v.size();) {
        const std::size_t comma = std::min(v.find(',', from), v.size());
        double t = 0.0;
        ok = std::from_chars(v.data() + from, v.data() + comma, t).ptr == v.data() + comma && t >= 0.0;
        request.sampleAt.push_back(t);
        from = comma + 1;
      }
    } else if (ok && a == "--seed") {
      const std::string& v = arguments[++i];
      ok = std::from_chars(v.data(), v.data() + v.size(), request.seed).ec == std::errc();
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "ankh-runner: --measure-view: cannot use %s\n%s", a.c_str(), MeasureViewUsage());
      return false;
    }
  }
  if (request.sizes.empty()) request.sizes = MeasureRequest{}.sizes;
  return true;
}

int RunMeasureView(const std::vector<std::string>& arguments) {
  MeasureRequest request;
  if (!ParseMeasureRequest(arguments, request)) return 2;
  if (request.pixels) {
    std::fprintf(stderr, "ankh-runner: --measure-view --pixels draws, and this build has no window\n");
    return 2;
  }
  for (const ViewFigures& f : MeasureView(request)) std::printf("%s\n", f.ToJson().c_str());
  return 0;
}

}  // namespace app
