// pixel_ratio.cpp: the page's pixel ratio (pixel_ratio.h).
// Depends on: pixel_ratio.h.
#include "app/pixel_ratio.h"

#include <algorithm>

namespace app {

double PixelRatio::Cap(double deviceRatio, engine::PictureChoice choice) {
  switch (choice) {
    case engine::PictureChoice::Battery: return std::min(deviceRatio, 1.0);
    case engine::PictureChoice::Balanced: return std::min(deviceRatio, 2.0);
    default: return deviceRatio;
  }
}

// Never above the cap, so the clamps in Judge always have a valid range: a device ratio of 3 gives
// 1 under any choice, one of 0.75 gives 0.75.
double PixelRatio::Floor(double deviceRatio, engine::PictureChoice choice) {
  return std::min(Cap(deviceRatio, choice), 1.0);
}

void PixelRatio::Frame(double deviceRatio, engine::PictureChoice choice, double intervalMs) {
  if (deviceRatio <= 0.0) deviceRatio = 1.0;
  // deviceRatio_ starts at 0, which no corrected ratio equals, so the first call always lands here
  // and sets ratio_ from the cap. That call's interval is dropped.
  if (deviceRatio != deviceRatio_ || choice != choice_) {
    deviceRatio_ = deviceRatio;
    choice_ = choice;
    ratio_ = Cap(deviceRatio, choice);
    window_.clear();
    shortWindows_ = 0;
    wait_ = kFirstWait;
    justRaised_ = false;
    return;
  }
  if (intervalMs <= 0.0 || intervalMs > kGapMs) return;
  window_.push_back(intervalMs);
  if (window_.size() < kWindow) return;
  // Index 15 of 30 is the upper middle value: it passes the long limit only if at least 15 frames
  // did, so a few hitches change nothing.
  std::nth_element(window_.begin(), window_.begin() + kWindow / 2, window_.end());
  const double median = window_[kWindow / 2];
  window_.clear();
  Judge(median);
}

void PixelRatio::Judge(double medianMs) {
  const double floor = Floor(deviceRatio_, choice_), cap = Cap(deviceRatio_, choice_);
  if (medianMs > kLongMs) {
    // A step up that ran long at once was one too many: wait longer before trying it again.
    wait_ = justRaised_ ? std::min(wait_ * 2, kLongestWait) : kFirstWait;
    ratio_ = std::max(floor, ratio_ - kStep);
    shortWindows_ = 0;
    justRaised_ = false;
    return;
  }
  justRaised_ = false;
  // At the cap the count stands still. With a wait of 4, the fourth short window in a row raises
  // the ratio.
  if (ratio_ >= cap || ++shortWindows_ < wait_) return;
  ratio_ = std::min(cap, ratio_ + kStep);
  shortWindows_ = 0;
  justRaised_ = true;
}

}  // namespace app
