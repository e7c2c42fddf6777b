// view_measure.h: the measuring mode of the picture's view. It plays the autopilot headless and,
// each frame of a run, works out the view the renderer would draw for each asked screen size
// (no GL needed): whether the runner can be seen and what hides it, how wide the view is at the
// runner, where the runner and the horizon stand in the picture, and how long before the runner
// reaches it an obstacle comes into clear view at the top speed.
//
// Sight lines are tested against the list of what the picture draws (render/view/drawn_list.h),
// so the figures are the picture's; `--pixels` (pixel_measure.h) draws sampled frames to check
// them.
//
//   ankh-runner --measure-view [--seconds N] [--size WxH]... [--seed S] [--bot perfect|human]
//
// prints one line of JSON per size.
// Depends on: session.h, options.h, autopilot, render/view (scene view, the list of what is drawn).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/options.h"
#include "engine/engine.h"
#include "render/view/drawn_list.h"
#include "render/view/scene_view.h"

namespace app {

struct Spread {
  float min = 0.0f, median = 0.0f, max = 0.0f;
};

struct ViewFigures {
  int width = 0, height = 0;
  double seconds = 0.0;
  long runningFrames = 0;
  double hidden = 0.0;                     // share of running frames with the runner hidden
  std::map<std::string, double> hiddenBy;  // the same share, by what hid it
  double longestHiddenSeconds = 0.0;
  Spread widthAtRunner;          // world units across the view at the runner's depth
  float sideMarginLanes = 0.0f;  // least room beside the outer lanes' edges, in lanes (worst side, worst frame)
  Spread runnerScreenHeight;     // the runner's middle above the picture's lower edge, share of its height
  Spread runnerSize;             // the runner's height in the picture, share of its height
  Spread horizonFromTop;         // the horizon below the picture's top edge, share of its height
  Spread warningSeconds;         // at the top speed, from clear view to the runner
  // The next obstacle row while it is 1 to 4 s ahead at the top speed: the share of those frames
  // in which at least half of it is in sight.
  long rowFrames = 0;
  double rowInSight = 0.0;
  // Each placement of an obstacle, when it first stands out (the fog thin enough and something of
  // it in sight), in seconds ahead at the top speed: the share of placements that do so 2 to 5 s
  // ahead, and the spread.
  long placements = 0;
  double standingOutInTime = 0.0;
  Spread standingOutSeconds;
  std::string ToJson() const;
};

struct MeasureRequest {
  double seconds = 600.0;
  std::vector<std::pair<int, int>> sizes{{1170, 2532}};
  std::uint64_t seed = 1;
  BotSkill bot = BotSkill::Perfect;
  bool pixels = false;           // checked by drawing (pixel_measure.h)
  std::vector<double> sampleAt;  // the pixel check's sample times; empty: every 0.25 s
};
// The mode's options; false (having said why) when one cannot be used.
bool ParseMeasureRequest(const std::vector<std::string>& arguments, MeasureRequest& request);

// The running runner, when there is one.
struct RunnerInRun {
  const engine::GameObject* object = nullptr;
  engine::Vec3 feet{0.0f}, middle{0.0f};
  float height = 0.0f;
  float laneDistance = 2.5f;
};
bool RunningRunner(RunnerInRun& out);

// The run's top speed, once the score passes 100; seconds ahead are counted at it.
inline constexpr float kTopSpeed = 4.3f;

// The obstacles ahead of the runner, by rows: `nearest` is the next row's bodies and how far
// ahead it is (its near side, from the runner's feet).
struct RowAhead {
  std::vector<const engine::GameObject*> bodies;
  float distance = -1.0f;  // none when below 0
};
RowAhead NextRow(const std::vector<render::Drawn>& drawn, const RunnerInRun& runner);
// Where an obstacle's placement stands: its body and its near side's z, rounded (a body is
// laid again on later rows).
using Placement = std::pair<const engine::GameObject*, long>;
Placement PlacementOf(const engine::GameObject& body);
// Whether the runner has come up to a placement (else it went while still ahead).
bool Reached(const Placement& placement, const RunnerInRun& runner);
// Its near side's z.
float NearSideZ(const engine::GameObject& body);

// One screen size's view of the frames, as the measuring mode works it out.
class ViewMeter {
 public:
  ViewMeter(int width, int height) : width_(width), height_(height) {}

  // What the last frame gave.
  struct Sample {
    bool hidden = false;
    RowAhead row;          // the next row, when 1 to 4 s ahead
    float rowSeen = 0.0f;  // the share of its sight points in view
  };
  // Measures a frame of a run with `runner` running; false without a camera.
  bool Frame(engine::Engine& engine, const RunnerInRun& runner);
  const Sample& sample() const { return sample_; }
  const render::SceneView& view() const { return view_; }
  const std::vector<render::Drawn>& drawn() const { return drawn_; }
  ViewFigures Figures(double seconds) const;

 private:
  void Sight(const RunnerInRun& runner);
  void Framing(const RunnerInRun& runner);
  void Rows(const RunnerInRun& runner);
  void Placements(const RunnerInRun& runner);
  // The share of the sight points over `bodies` that the eye sees past everything else drawn.
  float SeenShare(const std::vector<const engine::GameObject*>& bodies) const;

  int width_, height_;
  render::ViewEasing easing_;
  render::SceneView view_;
  std::vector<render::Drawn> drawn_;
  Sample sample_;
  long frames_ = 0, hiddenFrames_ = 0, hiddenRun_ = 0, longestHidden_ = 0, rowFrames_ = 0, rowSeenFrames_ = 0;
  std::map<std::string, long> hiddenBy_;
  std::vector<float> widthAt_, margins_, place_, size_, horizon_, warning_;
  // Placements ahead: seconds ahead when each first stood out (below 0: not yet).
  std::map<Placement, float> ahead_;
  std::vector<float> standingOut_;
};

// Plays one session and measures every size over the same frames.
std::vector<ViewFigures> MeasureView(const MeasureRequest& request);

// True when `arguments` ask for the measuring mode.
bool WantsMeasureView(const std::vector<std::string>& arguments);
// Parses the mode's options, measures and prints; the exit status.
int RunMeasureView(const std::vector<std::string>& arguments);
const char* MeasureViewUsage();

}  // namespace app
