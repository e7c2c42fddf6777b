// obstacle_course.h: the run's obstacles for ever. A fixed set of pillars, barriers and beams
// is moved from the rows the runner has passed to new rows ahead of it, each row drawn by the
// course plan at its distance, so the way ahead holds obstacles however long the run and the
// objects in play stay bounded. Gold groups lying on a row are shaped to it: an arc over a
// barrier, a low line under a beam; and few of their placements keep an ankh key.
//
// Temple gateways stand across the way at intervals, in the middle of a gap between rows: the
// ground, one jump or two pass under their face, a runner aloft on stacked jumps does not.
// After a continue the row the runner stopped in is taken up, and those it would reach in the
// next moment and a half, so the run goes on past what ended it rather than into it again.
//
// The pillars are the obstacles manager's copies, placed once at its start-up and taken up at
// the course's first frame; barriers, beams and gateways are built hidden with the level.
// Depends on: course_plan.h, tuning.h, engine, game (runner, world).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/course_plan.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/random.h"
#include "game/world/gold_object_pooler.h"

namespace content {

class ObstacleCourse : public engine::Component {
 public:
  static inline engine::Ref<ObstacleCourse> instance;

  std::vector<engine::Ref<engine::GameObject>> barriers;  // hidden until a row takes them
  std::vector<engine::Ref<engine::GameObject>> beams;
  std::vector<engine::Ref<engine::GameObject>> gateways;
  engine::Ref<game::GoldObjectPooler> gold;  // its groups are shaped to the rows
  bool laysAhead = true;                     // false: only the rows given to Lay (tests build the rows they need)

  // Rows the runner has reached while running, once per kind a row holds; and once each.
  struct Encounters {
    int pillar = 0, barrier = 0, beam = 0;
    int rows = 0;
  };
  const Encounters& encounters() const { return met_; }

  // What the course laid, in the distance run (a moved world no longer shows it in z): each
  // row as its plan drew it, and each gold group as it was placed, with its ankh keys kept or
  // not. Empty unless asked for; checks of the course read them.
  struct LaidRow {
    double distance = 0.0;
    RowPlan plan;
    float pillarAt = 0.0f;  // where along its way a row's pillar starts, 0 to 1
  };
  struct PlacedGold {
    double distance = 0.0;
    float x = 0.0f, y = 0.0f;
    std::string name;         // the group's template
    std::vector<bool> ankhs;  // each ankh key of the group: kept or not
  };
  std::vector<LaidRow>* laidLog = nullptr;
  std::vector<PlacedGold>* goldLog = nullptr;

  void OnCreate() override { instance = this; }
  void OnStart() override;
  void OnFrame() override;
  // The rows keep their places on the moved track, and the ramp keeps counting the distance
  // the runner has really run.
  void OnWorldShifted(engine::Vec3 offset) override;

  // Puts `row` on the track at its z with objects from the pools; a lane whose pool is empty
  // stays open.
  void Lay(const RowPlan& row);
  // The z of each row laid, in order (the scarab goes between two of them).
  std::vector<float> RowZs() const;

 private:
  struct Laid {
    RowPlan plan;
    std::vector<engine::Ref<engine::GameObject>> objects;
    bool met = false;
  };
  struct Shaped {
    engine::Vec3 at{0.0f};
    std::vector<float> heights;  // the group's own coin heights, as its template built them
    bool seen = false;
    bool shown = false;  // as the last frame found it: a group shown again is a new placement
  };
  void TakeUpPillars();
  void PlacePillar(engine::GameObject& pillar, const RowPlan& row, float at);
  void TakeUp(Laid& row);
  void LayAhead(float runnerZ);
  bool ClearOfTunnels(float z) const;
  void ClearAfterContinue(float runnerZ);
  void Meet(float runnerZ);
  void ShapeGold();
  float CoinHeight(float x, float z, float own) const;

  // Two streams of the course's own, both seeded at its start: the rows, drawn as the runner
  // goes, and the keys, drawn as gold is placed (by time): neither's draws depend on the
  // other's, so a runner quicker or slower to a row meets the same rows and keys.
  engine::Random random_;
  engine::Random keys_;
  float lastPillarAt_ = 0.0f;
  bool pillarsTaken_ = false;
  float nextZ_ = 0.0f;
  double shifted_ = 0.0;  // how far the world has been moved back along the track in all
  std::vector<engine::Ref<engine::GameObject>> pillars_;  // free ones
  std::vector<engine::Ref<engine::GameObject>> freeBarriers_, freeBeams_, freeGateways_;
  double gatewayDue_ = 0.0;                    // the distance run at which the next gateway is due
  bool runnerSeen_ = false, wasOver_ = false;  // the runner's game over, as the last frame found it
  std::vector<Laid> rows_;                     // in z order
  std::vector<Shaped> shaped_;                 // one per gold group, by its place in the pool
  bool rowsChanged_ = false;
  Encounters met_;
};

}  // namespace content
