// host_frame.h: the host's half of a frame, in one order for the window, the web page, headless
// play and the benchmarks:
//   1. input     the host's own events into the engine's input: the window's mouse and keys,
//                the page's touches (headless play has none: its driver is the session's)
//   2. the game  one engine frame of the seconds the host's clock measured (Session::Frame;
//                the engine clamps them to Engine::kMaxFrameSeconds), or a number of the
//                session's fixed steps, each with its driver, the autopilot or a replay
//                (Session::Step)
//   3. settings  the settings file follows the settings panel
//   4. devices   the buzzes the game asked for, the screen kept awake while a run goes on
//   5. sound     the sound device plays what the frame's audio sources say
//   6. picture   the frame drawn where the host's pixels go
// A host leaves out the parts it has not; what is left to it is where the input comes from,
// where the pixels go and its clock. The engine's own frame is docs/engine.md's "One frame".
// Depends on: session.h, settings_file.h.
#pragma once

#include <cstdint>
#include <functional>

#include "app/session.h"
#include "app/settings_file.h"

namespace app {

// What a host plugs into its frames; each part may be left empty.
struct HostParts {
  std::function<void()> input;
  SettingsKeeper* settings = nullptr;  // none: a second game on one data folder keeps nothing
  std::function<void(engine::Engine&)> devices;
  std::function<void(engine::Engine&)> sound;
  std::function<void(engine::Engine&)> picture;
};

// How far the game goes in one host frame: the seconds the host's clock measured, or a number
// of the session's fixed steps (headless play, the benchmarks, the page under automation).
struct FrameTime {
  static FrameTime Measured(double seconds) { return {false, seconds, 0}; }
  static FrameTime Fixed(std::uint64_t steps) { return {true, 0.0, steps}; }
  bool fixed = false;
  double seconds = 0.0;
  std::uint64_t steps = 0;
};

void HostFrame(Session& session, FrameTime time, const HostParts& parts);

}  // namespace app
