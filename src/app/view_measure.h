// view_measure.h: the measuring mode of the picture's view. It plays the autopilot headless and,
// each frame of a run, works out the view the renderer would draw for each asked screen size
// (no GL needed): whether the runner can be seen and what hides it, how wide the view is at the
// runner, where the runner and the horizon stand in the picture, and how long before the runner
// reaches it an obstacle comes into clear view at the top speed.
//
//   ankh-runner --measure-view [--seconds N] [--size WxH] [--seed S]
//
// prints one line of JSON.
// Depends on: session.h, autopilot, render/view (scene view, occluders).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
  Spread widthAtRunner;    // world units across the view at the runner's depth
  float sideMarginLanes = 0.0f;  // least room beside the outer lanes' edges, in lanes (worst side, worst frame)
  Spread runnerScreenHeight;  // the runner's middle above the picture's lower edge, share of its height
  Spread runnerSize;          // the runner's height in the picture, share of its height
  Spread horizonFromTop;      // the horizon below the picture's top edge, share of its height
  Spread warningSeconds;      // at the top speed, from clear view to the runner
  std::string ToJson() const;
};

struct MeasureRequest {
  double seconds = 600.0;
  std::vector<std::pair<int, int>> sizes{{1170, 2532}};
  std::uint64_t seed = 1;
};

// Plays one session and measures every size over the same frames.
std::vector<ViewFigures> MeasureView(const MeasureRequest& request);

// True when `arguments` ask for the measuring mode.
bool WantsMeasureView(const std::vector<std::string>& arguments);
// Parses the mode's options, measures and prints; the exit status.
int RunMeasureView(const std::vector<std::string>& arguments);
const char* MeasureViewUsage();

}  // namespace app
