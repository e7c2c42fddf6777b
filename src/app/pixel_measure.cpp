// pixel_measure.cpp: the pixel check of pixel_measure.h.
// Depends on: pixel_measure.h, view_measure.h, session.h, render (renderer, drawn filter), GL ES 3.0.
#include "app/pixel_measure.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "app/offscreen_target.h"
#include "app/session.h"
#include "app/view_measure.h"
#include "content/interface_words.h"

namespace app {
namespace {

using Pixels = std::vector<unsigned char>;

// Pixels of the frame that differ by at least this CIELAB difference make a thing stand out,
// when there are at least this many of them (a speck of one or two is noise of the edges).
constexpr float kStandOutDelta = 10.0f;
constexpr long kStandOutPixels = 4;
// Beyond this fog nothing can stand out by that difference: such placements are not drawn apart.
constexpr float kHopelessFog = 0.97f;
// Drawing starts this long before a sample, so the picture's easing has caught up with the game.
constexpr double kLeadIn = 0.6;
// The spacing of the default sample times, and the time Json counts for each sample of a hidden
// stretch: three in a row read as 0.75 seconds.
constexpr double kSampleEvery = 0.25;

// Counts the pixels whose red, green or blue differ at all; alpha is ignored. `b` is read over the
// length of `a`, so both must be pictures of the same size.
long Differing(const Pixels& a, const Pixels& b) {
  long n = 0;
  for (std::size_t i = 0; i + 3 < a.size(); i += 4) n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  return n;
}

// A colour in CIELAB, where the straight distance between two points roughly follows how different
// they look.
struct Lab {
  float l, a, b;
};
// From sRGB bytes to linear light, then to XYZ relative to the white point, then to Lab. White
// (255, 255, 255) gives x, y and z of about 1, so l is 116 - 16 = 100 with a and b near 0; black
// gives l = 0.
Lab ToLab(const unsigned char* p) {
  // Built once, on the first call: a byte has only 256 values, so the power is not worked out
  // again for every pixel.
  static const std::array<float, 256> linear = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
      const float c = static_cast<float>(i) / 255.0f;
      t[static_cast<std::size_t>(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    return t;
  }();
  const float r = linear[p[0]], g = linear[p[1]], b = linear[p[2]];
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f, y = 0.2126f * r + 0.7152f * g + 0.0722f * b,
              z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  // The straight piece replaces the cube root near zero, where the root is too steep; the two meet
  // at about 0.2069.
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

// Equal pixels are passed over before the costly conversion. Two greys with l of 50 and 61 are 11
// apart and count; 50 and 58 do not.
long StandingOut(const Pixels& a, const Pixels& b) {
  long n = 0;
  for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
    if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
    const Lab p = ToLab(&a[i]), q = ToLab(&b[i]);
    const float d = std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
    n += d >= kStandOutDelta;
  }
  return n;
}

// Four significant digits, not decimals: 0.123456 becomes 0.1235 and 123456 becomes 1.235e+05,
// which JSON also reads as a number.
std::string Fixed(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", v);
  return buffer;
}

// Of sorted values: how many, the least, the quartiles and the most.
std::string Quartiles(const std::vector<float>& v) {
  if (v.empty()) return "{\"count\":0}";
  // Takes the value at the rounded-down index, without interpolating: of four values the median is
  // the second (0.5 * 3 = 1.5, so index 1). The empty case has to return before this, as size() -
  // 1 would wrap around.
  auto at = [&](double q) { return Fixed(v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))]); };
  return "{\"count\":" + std::to_string(v.size()) + ",\"min\":" + at(0.0) + ",\"q1\":" + at(0.25) +
         ",\"median\":" + at(0.5) + ",\"q3\":" + at(0.75) + ",\"max\":" + at(1.0) + "}";
}

// One size: its picture, the measuring mode's meter, and the tallies of both.
class Checker {
 public:
  // Needs a current GL context. Ask ready() before drawing: it is false when the framebuffer is
  // incomplete or the renderer did not start.
  Checker(int width, int height, const std::string& fontPath)
      : width_(width), height_(height), target_(width, height), meter_(width, height) {
    std::string error;
    ready_ = target_.complete() && renderer_.Init(error, content::InterfaceWords(), fontPath);
    if (!ready_) std::fprintf(stderr, "ankh-runner: cannot draw at %dx%d: %s\n", width, height, error.c_str());
  }
  bool ready() const { return ready_; }

  // Called for each frame with a runner, not only the sampled ones, and before Sample, which
  // compares its pixels with the meter's latest reading.
  void Measure(engine::Engine& engine, const RunnerInRun& runner) { meter_.Frame(engine, runner); }

  // Binds its own target each time, because the checkers of all sizes share one context. Without
  // `out` nothing is read back; the frame is drawn only to keep the renderer going up to the next
  // sample.
  void Draw(engine::Engine& engine, const render::DrawnFilter* filter, Pixels* out) {
    target_.Bind();
    renderer_.Draw(engine, width_, height_, nullptr, filter);
    if (out) target_.Read(*out);
  }

  // With `placements`, each obstacle laid ahead that has not stood out yet is drawn apart too
  // (only samples close together find when one first stands out).
  void Sample(engine::Engine& engine, const RunnerInRun& runner, bool placements) {
    ++samples_;
    Draw(engine, nullptr, &full_);
    // Nothing but the sky, for the silhouettes.
    render::DrawnFilter nothing;
    nothing.only = true;
    Draw(engine, &nothing, &empty_);
    const ViewMeter::Sample& m = meter_.sample();

    // The runner.
    const engine::GameObject* body = runner.object;
    const float seen = SeenShare(engine, {body}, true);
    // Hidden means that less than half shows: 40 pixels of 100 give 0.4. A runner that covers no
    // pixels at all has a share of 0 and counts as hidden too.
    const bool hidden = seen < 0.5f;
    hiddenPixels_ += hidden;
    hiddenMeasured_ += m.hidden;
    agree_ += hidden == m.hidden;
    // Counts hidden samples in a row and starts again at the first seen one: hidden, hidden, seen,
    // hidden leaves `longest_` at 2.
    run_ = hidden ? run_ + 1 : 0;
    longest_ = std::max(longest_, run_);
    if (hidden != m.hidden) disagreements_.push_back(engine.Time());

    // The next row.
    if (m.row.distance >= 0.0f) {
      // Counted apart from `samples_`, so that the row's shares are taken only over the samples
      // that had a row.
      ++rowSamples_;
      const float share = SeenShare(engine, m.row.bodies, false);
      rowSeenPixels_ += share >= 0.5f;
      rowSeenMeasured_ += m.rowSeen >= 0.5f;
    }

    if (!placements) return;
    // Placements not yet standing out, drawn without each.
    std::map<Placement, float> still;
    const render::SceneView& view = meter_.view();
    for (const render::Drawn& d : meter_.drawn()) {
      // An obstacle level with the runner or behind drops out of `still`, which is how the loop
      // further down notices that it has been reached.
      if (d.kind != render::DrawnKind::Obstacle || NearSideZ(*d.body) <= runner.feet.z) continue;
      const Placement p = PlacementOf(*d.body);
      if (still.count(p)) continue;
      const auto known = ahead_.find(p);
      // Negative means it has not stood out yet. Once set, the figure is carried from sample to
      // sample unchanged, so it tells of the first time only.
      float ahead = known == ahead_.end() ? -1.0f : known->second;
      const engine::Vec3 at = d.body->transform().position();
      if (ahead < 0.0f && view.Depth(at) <= view.drawDistance + 5.0f && view.FogAt(at) <= kHopelessFog) {
        render::DrawnFilter without;
        without.bodies = {d.body};
        Draw(engine, &without, &other_);
        // The distance left as seconds at kTopSpeed, not at the runner's present speed: 60 units
        // ahead at a top speed of 30 would be 2 seconds.
        if (StandingOut(full_, other_) >= kStandOutPixels) ahead = (NearSideZ(*d.body) - runner.feet.z) / kTopSpeed;
      }
      still[p] = ahead;
      names_[p] = render::DrawnName(d);
    }
    for (const auto& [p, ahead] : ahead_)
      if (!still.count(p) && Reached(p, runner)) {
        // An obstacle reached without ever standing out still holds -1 and is tallied as 0
        // seconds. One that vanished without being reached is not tallied.
        standingOut_.push_back(std::max(ahead, 0.0f));
        by_[names_[p]].push_back(std::max(ahead, 0.0f));
      }
    for (const auto& [p, ahead] : ahead_)
      if (!still.count(p)) names_.erase(p);
    // Only after both loops above, which find what has gone by comparing the old map with the new
    // one; the names are erased second because the tally reads them.
    ahead_ = std::move(still);
  }

  std::string Json(double seconds) const {
    const ViewFigures f = meter_.Figures(seconds);
    // A copy, so the tally itself is left alone. Obstacles still ahead are added if they have
    // stood out; the others are undecided and left out. `by_` does not get these additions, so its
    // counts can sum to less than "placements".
    std::vector<float> out = standingOut_;
    for (const auto& [p, ahead] : ahead_)
      if (ahead >= 0.0f) out.push_back(ahead);
    const auto inTime = std::count_if(out.begin(), out.end(), [](float s) { return s >= 2.0f && s <= 5.0f; });
    std::sort(out.begin(), out.end());
    // At least 1, so a session without samples or rows gives shares of 0 instead of dividing by
    // zero.
    const double n = std::max(samples_, 1L), rows = std::max(rowSamples_, 1L);
    std::ostringstream s;
    s << "{\"size\":\"" << width_ << "x" << height_ << "\",\"samples\":" << samples_
      << ",\"pixels\":{\"hidden\":" << Fixed(hiddenPixels_ / n)
      << ",\"longestHiddenSeconds\":" << Fixed(longest_ * kSampleEvery) << ",\"rowSamples\":" << rowSamples_
      << ",\"rowInSight\":" << Fixed(rowSeenPixels_ / rows) << ",\"placements\":" << out.size()
      << ",\"standingOutInTime\":"
      << Fixed(static_cast<double>(inTime) / static_cast<double>(std::max<std::size_t>(out.size(), 1)))
      << ",\"standingOutSeconds\":" << Quartiles(out) << ",\"standingOutBy\":{";
    bool first = true;
    for (auto [name, seconds] : by_) {
      std::sort(seconds.begin(), seconds.end());
      s << (first ? "" : ",") << "\"" << name << "\":" << Quartiles(seconds);
      first = false;
    }
    s << "}},\"measured\":{\"hidden\":" << Fixed(hiddenMeasured_ / n)
      << ",\"rowInSight\":" << Fixed(rowSeenMeasured_ / rows) << ",\"allFrames\":" << f.ToJson()
      << "},\"hiddenAgreement\":" << Fixed(agree_ / n) << ",\"disagreeAt\":[";
    // The list stops at 20 times; the agreement before it covers every sample.
    for (std::size_t i = 0; i < disagreements_.size() && i < 20; ++i) s << (i ? "," : "") << Fixed(disagreements_[i]);
    s << "]}";
    return s.str();
  }

  double agreement() const { return samples_ ? static_cast<double>(agree_) / static_cast<double>(samples_) : 0.0; }

 private:
  // The share of the pixels `bodies` cover when drawn alone that show in the full frame.
  float SeenShare(engine::Engine& engine, const std::vector<const engine::GameObject*>& bodies, bool keepShadows) {
    // Taking the bodies out of the full frame changes just the pixels where they show; drawing
    // them alone over the sky gives all they could cover. 300 changed of 400 covered is 0.75.
    // `full_` and `empty_` must already hold this moment's pictures, and `other_` is overwritten
    // twice.
    render::DrawnFilter without, only;
    without.bodies = only.bodies = bodies;
    without.keepShadows = keepShadows;
    only.only = true;
    Draw(engine, &without, &other_);
    const long visible = Differing(full_, other_);
    Draw(engine, &only, &other_);
    const long whole = Differing(other_, empty_);
    return whole > 0 ? static_cast<float>(visible) / static_cast<float>(whole) : 0.0f;
  }

  int width_, height_;
  OffscreenTarget target_;
  render::Renderer renderer_;
  ViewMeter meter_;
  bool ready_ = false;
  // The whole frame, the sky alone, and a scratch picture for each filtered drawing. Kept as
  // members so their memory is reused between samples.
  Pixels full_, empty_, other_;
  long samples_ = 0, hiddenPixels_ = 0, hiddenMeasured_ = 0, agree_ = 0, run_ = 0, longest_ = 0;
  long rowSamples_ = 0, rowSeenPixels_ = 0, rowSeenMeasured_ = 0;
  std::vector<double> disagreements_;
  // Obstacles ahead at the last sample, with the seconds left when each first stood out, or a
  // negative number until it does.
  std::map<Placement, float> ahead_;
  std::map<Placement, const char*> names_;
  std::vector<float> standingOut_;
  std::map<std::string, std::vector<float>> by_;  // by what it is
};

}  // namespace

bool WantsPixels(const std::vector<std::string>& arguments) {
  return std::find(arguments.begin(), arguments.end(), "--pixels") != arguments.end();
}

// Plays one session and shows it to a checker per size, so all sizes are judged on the same play;
// prints one line of JSON for each. Returns 2 for a request that does not parse and 1 when a size
// cannot be drawn.
int RunPixelMeasure(const std::string& fontPath, const std::vector<std::string>& arguments) {
  MeasureRequest request;
  if (!ParseMeasureRequest(arguments, request)) return 2;
  Options options;
  options.headless = true;
  options.bot = request.bot;
  options.seconds = request.seconds;
  std::vector<double> at = request.sampleAt;
  if (at.empty())
    for (double t = kSampleEvery; t <= request.seconds + 1e-9; t += kSampleEvery) at.push_back(t);
  // The loop below only moves forward through these times, so they must be in order.
  std::sort(at.begin(), at.end());
  const double end = std::max(request.seconds, at.empty() ? 0.0 : at.back());
  const std::string dir = MakeTemporaryDataDirectory();
  int status = 0;
  {
    std::vector<std::unique_ptr<Checker>> checkers;
    for (const auto& [w, h] : request.sizes) {
      checkers.push_back(std::make_unique<Checker>(w, h, fontPath));
      if (!checkers.back()->ready()) return 1;
    }
    Session session(options, dir, request.seed);
    session.Start();
    // Rounded, as a quotient just under a whole number would otherwise lose the last frame.
    const auto frames = static_cast<long>(std::llround(end / Session::kFrameSeconds));
    std::size_t next = 0;
    for (long i = 1; i <= frames; ++i) {
      session.Step();
      // Worked out from the frame number rather than summed, so rounding errors do not pile up
      // over a long session.
      const double now = static_cast<double>(i) * Session::kFrameSeconds;
      RunnerInRun runner;
      const bool running = RunningRunner(runner);
      if (running)
        for (auto& c : checkers) c->Measure(session.engine(), runner);
      while (next < at.size() && at[next] < now - 0.5 * Session::kFrameSeconds) ++next;
      if (next == at.size()) break;
      // The frame within half a step of the wanted time takes the sample; times that have already
      // slipped further behind were skipped above.
      const bool sample = std::abs(at[next] - now) <= 0.5 * Session::kFrameSeconds;
      // For a sample asked for at 10 seconds, drawing starts at about 9.4. The default times lie
      // closer together than the lead-in, so there no frame is left out.
      if (!sample && at[next] - now > kLeadIn) continue;
      for (auto& c : checkers) {
        // Sample draws the full frame itself, so a plain drawing is needed only otherwise.
        // Obstacles are followed just with the default times, as times chosen by hand may lie too
        // far apart.
        if (sample && running) c->Sample(session.engine(), runner, request.sampleAt.empty());
        else c->Draw(session.engine(), nullptr, nullptr);
      }
    }
    for (const auto& c : checkers) std::printf("%s\n", c->Json(request.seconds).c_str());
  }
  // The session has ended with the block above, before its folder goes. With the error code a
  // failed removal neither throws nor changes the exit status.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return status;
}

}  // namespace app
