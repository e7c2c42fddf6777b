// pixel_ratio.h: how many drawn pixels a phone's page gives each of its CSS pixels. It starts at
// the device's own ratio capped by the player's picture choice (battery 1, balanced 2, sharp the
// device's), steps down while frames run long and back up once they have run short for a while,
// so that the picture keeps to a 60 Hz frame; the browser scales the canvas up to the screen.
// A step up that runs long at once is tried again only after twice the wait, so a picture at the
// edge of its budget does not flicker between two sharpnesses.
// Depends on: engine/device_settings.h.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/device_settings.h"

namespace app {

class PixelRatio {
 public:
  static constexpr double kStep = 0.25;
  static constexpr std::size_t kWindow = 30;  // frames judged together, half a second at 60 Hz
  static constexpr double kBudgetMs = 1000.0 / 60.0;
  static constexpr double kLongMs = kBudgetMs * 1.15;  // a median above this runs long
  static constexpr double kGapMs = 250.0;              // a hidden page, not a slow picture
  static constexpr int kFirstWait = 4;                 // short windows before a step up
  static constexpr int kLongestWait = 64;

  // The highest ratio the choice allows on a device of `deviceRatio`, and the lowest the page
  // steps down to.
  static double Cap(double deviceRatio, engine::PictureChoice choice);
  static double Floor(double deviceRatio, engine::PictureChoice choice);

  // One frame's interval since the one before, on a device and under a choice; a change of
  // either starts again from the cap.
  void Frame(double deviceRatio, engine::PictureChoice choice, double intervalMs);
  double ratio() const { return ratio_; }

  // Draws at `ratio` whatever the frames do (measurements); 0 chooses again.
  void Fix(double ratio) { fixed_ = ratio; }
  double drawn() const { return fixed_ > 0.0 ? fixed_ : ratio_; }

 private:
  void Judge(double medianMs);

  double ratio_ = 1.0, deviceRatio_ = 0.0, fixed_ = 0.0;
  engine::PictureChoice choice_ = engine::PictureChoice::Balanced;
  std::vector<double> window_;
  int shortWindows_ = 0, wait_ = kFirstWait;
  bool justRaised_ = false;
};

}  // namespace app
