// view_measure.cpp: the measuring mode of view_measure.h.
// Depends on: view_measure.h, session.h, game (runner), physics (character body, colliders),
// render/view (scene view, occluders).
#include "app/view_measure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/session.h"
#include "game/runner/swipes.h"
#include "physics/character_body.h"
#include "physics/colliders.h"
#include "render/view/occluders.h"
#include "render/view/scene_view.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

// The run's top speed, once the score passes 100.
constexpr float kTopSpeed = 4.3f;
// How far ahead a warning is looked for, and in what steps.
constexpr float kLookAhead = 400.0f, kAheadStep = 0.25f;
// An obstacle's body: the height above the runner's feet where it is looked for.
constexpr float kObstacleMiddle = 1.0f;
// Fog up to this much still leaves a thing clearly seen.
constexpr float kClearFog = 0.5f;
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

// The runner as one frame shows it. object is borrowed from the engine, so this is filled afresh
// after each step.
struct Runner {
  const engine::GameObject* object = nullptr;
  Vec3 feet{0.0f}, middle{0.0f};
  float height = 0.0f;
  float laneDistance = 2.5f;
};

// Leaves out untouched and returns false when no run is going on; such frames are not measured at
// all.
bool RunningRunner(Runner& out) {
  const game::Swipes* swipes = game::Swipes::instance.get();
  if (!swipes || swipes->isGameover || !swipes->isRunAnim) return false;
  const engine::GameObject& object = swipes->gameObject();
  if (!object.activeInHierarchy()) return false;
  const auto* body = object.GetComponent<physics::CharacterBody>();
  out.object = &object;
  out.feet = object.transform().position();
  // Without a character body, a height of 1.8 stands in, with the middle half of that above the
  // feet.
  out.height = body ? body->height : 1.8f;
  out.middle = out.feet + (body ? body->center : Vec3(0.0f, 0.9f, 0.0f));
  out.laneDistance = swipes->laneDistance;
  return true;
}

// Everything shown that could stand in the sight lines, found once a frame for all sizes.
struct Occluder {
  const engine::GameObject* object;
  render::OccluderKind kind;
};

// The runner's own object is left out, or it would count as hiding itself. The pointers are good
// only until the session steps again.
std::vector<Occluder> Occluders(engine::Engine& engine, const Runner& runner) {
  std::vector<Occluder> out;
  for (const auto& owned : engine.objects()) {
    const engine::GameObject& o = *owned;
    if (&o == runner.object || !o.activeInHierarchy() || o.IsDestroyPending()) continue;
    const render::OccluderKind kind = render::OccluderKindOf(o);
    if (kind != render::OccluderKind::None) out.push_back({&o, kind});
  }
  return out;
}

// One size's figures as the frames go by.
class Meter {
 public:
  Meter(int width, int height) : width_(width), height_(height) {}

  // A size whose view cannot be made skips the frame before frames_ goes up, so the shares in
  // Figures are taken over measured frames only.
  void Frame(engine::Engine& engine, const Runner& runner, const std::vector<Occluder>& occluders) {
    render::SceneView view;
    if (!render::MakeSceneView(engine, width_, height_, view, &easing_)) return;
    ++frames_;
    Sight(view, runner, occluders);
    Framing(view, runner);
    warning_.push_back(ClearAhead(view, runner) / kTopSpeed);
  }

  // Can be asked for at any point, since it only sums up what Frame has gathered so far.
  ViewFigures Figures(double seconds) const {
    ViewFigures f;
    f.width = width_;
    f.height = height_;
    f.seconds = seconds;
    f.runningFrames = frames_;
    // At least 1, so that a session without a measured frame gives shares of 0 instead of dividing
    // by zero.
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
    return f;
  }

 private:
  // Counts the hidden body points and charges a hidden frame to one kind of occluder.
  void Sight(const render::SceneView& view, const Runner& runner, const std::vector<Occluder>& occluders) {
    int blocked = 0;
    std::map<std::string, int> by;
    for (const BodyPoint& p : kBodyPoints) {
      const Vec3 target = runner.feet + Vec3(p.side, p.up * runner.height, 0.0f);
      // Objects faded below kSeeThrough do not count as hiding. The first blocker found settles a
      // point, so each point is counted once, under one kind, however many things stand before it.
      // Only tunnels are given the view's cut.
      for (const Occluder& o : occluders)
        if (render::KeptShare(*o.object, o.kind, view) >= render::kSeeThrough &&
            render::BlocksSight(*o.object, o.kind, view.eye, target,
                                o.kind == render::OccluderKind::Tunnel ? view.cutZ : -1e30f)) {
          ++blocked;
          ++by[render::OccluderName(o.kind)];
          break;
        }
    }
    constexpr int kPoints = static_cast<int>(std::size(kBodyPoints));
    // With six points, three blocked is not enough (6 > 6 fails); it takes four.
    if (2 * blocked > kPoints) {
      ++hiddenFrames_;
      // The map cannot be empty here, as every blocked point added to it. The whole frame goes to
      // the kind that blocked most points, the first by name on a tie, so the hiddenBy shares add
      // up to hidden.
      const auto most = std::max_element(by.begin(), by.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
      ++hiddenBy_[most->first];
      longestHidden_ = std::max(longestHidden_, ++hiddenRun_);
    } else {
      // One clear frame ends the streak; frames that are not measured neither lengthen nor break
      // it.
      hiddenRun_ = 0;
    }
  }

  // Points that ToScreen refuses add no sample, so the screen spreads can rest on fewer frames
  // than the width and the margin.
  void Framing(const render::SceneView& view, const Runner& runner) {
    const float depth = view.Depth(runner.middle);
    const float half = depth * view.tanHalfX;
    widthAt_.push_back(2.0f * half);
    // The lanes' outer edges, a lane and a half either side of the middle lane's centre.
    const float sideToCentre = glm::dot(Vec3(0.0f) - view.eye, view.right);  // the way's middle at x = 0
    const float edge = 1.5f * runner.laneDistance;
    // The room on the tighter side, in lanes. With lanes 2.5 apart the edge is 3.75 out; a half
    // width of 5 and an offset of 0.5 leave 0.75, or 0.3 lanes. Below zero, an outer lane's edge
    // is out of the picture.
    margins_.push_back((half - std::abs(sideToCentre) - edge) / runner.laneDistance);
    Vec2 middle, feet, head;
    if (view.ToScreen(runner.middle, middle)) place_.push_back(middle.y);
    if (view.ToScreen(runner.feet, feet) && view.ToScreen(runner.feet + Vec3(0.0f, runner.height, 0.0f), head))
      size_.push_back(head.y - feet.y);
    // The horizon is found by flattening the view direction and projecting a point very far along
    // it at eye height.
    const Vec3 level = glm::normalize(Vec3(view.forward.x, 0.0f, view.forward.z));
    Vec2 horizon;
    if (view.ToScreen(view.eye + level * 1e5f, horizon)) horizon_.push_back(1.0f - horizon.y);
  }

  // How far ahead of the runner, in its lane, the way is in clear view.
  static float ClearAhead(const render::SceneView& view, const Runner& runner) {
    // Stops at the first step that is out of the picture, too far or too foggy, and gives the last
    // clear one: failing at 30.25 returns 30, about 7 seconds at top speed. Failing at once
    // returns 0. Steps of 0.25 add up exactly in a float.
    for (float s = kAheadStep; s < kLookAhead; s += kAheadStep) {
      const Vec3 q = runner.feet + Vec3(0.0f, kObstacleMiddle, s);
      Vec2 at;
      const bool inPicture = view.ToScreen(q, at) && at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f;
      if (!inPicture || view.Depth(q) > view.drawDistance || view.FogAt(q) > kClearFog) return s - kAheadStep;
    }
    return kLookAhead;
  }

  int width_, height_;
  render::ViewEasing easing_;
  // hiddenRun_ is the current streak of hidden frames, longestHidden_ the longest so far.
  long frames_ = 0, hiddenFrames_ = 0, hiddenRun_ = 0, longestHidden_ = 0;
  std::map<std::string, long> hiddenBy_;
  // Every sample is kept, because a median cannot be worked out from running totals.
  std::vector<float> widthAt_, margins_, place_, size_, horizon_, warning_;
};

// Each number must end exactly at the x or at the end of the text, so "1170x2532" passes and
// "1170x2532px" does not. On false, width and height may already have been written.
bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* end = text.data() + text.size();
  auto [p1, e1] = std::from_chars(text.data(), text.data() + x, width);
  auto [p2, e2] = std::from_chars(text.data() + x + 1, end, height);
  return e1 == std::errc() && e2 == std::errc() && p1 == text.data() + x && p2 == end && width >= 16 &&
         height >= 16 && width <= 8192 && height <= 8192;
}

}  // namespace

// Kind names are written without escaping, so they must hold no quotes or backslashes. No newline
// is added; the caller ends the line.
std::string ViewFigures::ToJson() const {
  std::ostringstream s;
  s << "{\"size\":\"" << width << "x" << height << "\",\"seconds\":" << Fixed(seconds)
    << ",\"runningFrames\":" << runningFrames << ",\"hidden\":" << Fixed(hidden) << ",\"hiddenBy\":{";
  bool first = true;
  for (const auto& [kind, share] : hiddenBy) {
    s << (first ? "" : ",") << "\"" << kind << "\":" << Fixed(share);
    first = false;
  }
  s << "},\"longestHiddenSeconds\":" << Fixed(longestHiddenSeconds) << ",\"widthAtRunner\":" << SpreadJson(widthAtRunner)
    << ",\"sideMarginLanes\":" << Fixed(sideMarginLanes) << ",\"runnerScreenHeight\":" << SpreadJson(runnerScreenHeight)
    << ",\"runnerSize\":" << SpreadJson(runnerSize) << ",\"horizonFromTop\":" << SpreadJson(horizonFromTop)
    << ",\"warningSeconds\":" << SpreadJson(warningSeconds) << "}";
  return s.str();
}

// The length is counted in simulated frames, not by the clock, and all sizes are measured on the
// same play.
std::vector<ViewFigures> MeasureView(const MeasureRequest& request) {
  Options options;
  options.headless = true;
  options.bot = BotSkill::Perfect;
  options.seconds = request.seconds;
  const std::string dir = MakeTemporaryDataDirectory();
  std::vector<Meter> meters;
  for (const auto& [w, h] : request.sizes) meters.emplace_back(w, h);
  {
    Session session(options, dir, request.seed);
    session.Start();
    const auto frames = static_cast<long>(std::llround(request.seconds / Session::kFrameSeconds));
    for (long i = 0; i < frames; ++i) {
      session.Step();
      Runner runner;
      // Frames between runs still use up the asked time, so runningFrames can be lower than the
      // frames played.
      if (!RunningRunner(runner)) continue;
      const std::vector<Occluder> occluders = Occluders(session.engine(), runner);
      for (Meter& m : meters) m.Frame(session.engine(), runner, occluders);
    }
  }
  // The session has ended with its block, so the folder is no longer in use when it is removed. A
  // failed removal does not cost the figures.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  std::vector<ViewFigures> out;
  for (const Meter& m : meters) out.push_back(m.Figures(request.seconds));
  return out;
}

bool WantsMeasureView(const std::vector<std::string>& arguments) {
  return std::find(arguments.begin(), arguments.end(), "--measure-view") != arguments.end();
}

const char* MeasureViewUsage() {
  return "       ankh-runner --measure-view [--seconds N] [--size WxH] [--seed S]\n"
         "  --measure-view     play the autopilot headless and print figures of the view as JSON\n";
}

// Returns 2 at the first argument it cannot use, before anything is played.
int RunMeasureView(const std::vector<std::string>& arguments) {
  MeasureRequest request;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (a == "--measure-view") continue;
    // An option without a value after it starts as failed and falls through to the last branch, as
    // an unknown option does.
    bool ok = hasValue;
    if (ok && a == "--seconds") {
      const std::string& v = arguments[++i];
      ok = std::from_chars(v.data(), v.data() + v.size(), request.seconds).ec == std::errc() && request.seconds >= 0;
    } else if (ok && a == "--size") {
      int w = 0, h = 0;
      ok = ParseSize(arguments[++i], w, h);
      // Replaces the default size instead of adding to it, so the last --size given is the one
      // measured.
      request.sizes = {{w, h}};
    } else if (ok && a == "--seed") {
      const std::string& v = arguments[++i];
      ok = std::from_chars(v.data(), v.data() + v.size(), request.seed).ec == std::errc();
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "ankh-runner: --measure-view: cannot use %s\n%s", a.c_str(), MeasureViewUsage());
      return 2;
    }
  }
  for (const ViewFigures& f : MeasureView(request)) std::printf("%s\n", f.ToJson().c_str());
  return 0;
}

}  // namespace app
