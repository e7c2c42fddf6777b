// mission_watch.h: tells the missions what a run does, and shows what they make of it. It sits
// among the run's objects, so it starts with the run, and only watches: coins picked up are the
// rises of the store's gold less what missions paid, keys the rises of its keys, rows the
// course's encounters (counted once the runner is still running a moment later, so a row that
// ended the run is not one got past), a game over and a continue the runner's own game-over
// flag as the run controller sets it. A mission done shows a short notice over the run; the
// game-over panel's line says what the run did for the missions.
// Depends on: engine (component, widgets), game (missions, store, runner, run controller),
// obstacle_course.h, scarab_magnet.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "content/obstacle_course.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/widgets.h"

namespace content {

class MissionWatch : public engine::Component {
 public:
  static constexpr float kNoticeSeconds = 2.5f;
  static constexpr float kRowSettles = 0.6f;  // seconds after reaching a row that it counts

  engine::Ref<engine::GameObject> notice;  // shown while a done mission is told
  engine::Ref<engine::Text> noticeText;
  engine::Ref<engine::Text> summaryText;  // on the game-over panel
  engine::Ref<engine::Text> magnetText;   // the scarab's seconds left, shown while it pulls

  void OnStart() override;
  void OnFrame() override;

 private:
  struct Reached {
    float at;
    ObstacleCourse::Encounters rows;
  };
  void CountPickups();
  void CountRows(bool running);
  void Tell();

  std::int32_t lastGold_ = 0, lastKeys_ = 0, lastScarabs_ = 0, lastPulled_ = 0;
  std::int64_t lastPaid_ = 0;
  ObstacleCourse::Encounters lastRows_{};
  std::deque<Reached> reached_;
  ObstacleCourse::Encounters inRun_{};
  float clock_ = 0.0f, running_ = 0.0f, noticeLeft_ = 0.0f;
  bool over_ = false, endedOnce_ = false, started_ = false;
  std::size_t told_ = 0;
};

}  // namespace content
