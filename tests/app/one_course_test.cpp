// one_course_test.cpp: the course comes from the seed alone. Players as unlike as the perfect
// autopilot and a jumper that only ever swipes up, on the same seed, meet the same rows, gold
// and keys wherever both of them got to, run after run, over ten minutes of play.
// Depends on: app/session.h, common/temp_directory.h, content (the obstacle course).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/session.h"
#include "common/temp_directory.h"
#include "content/obstacle_course.h"

namespace apptest {
namespace {

using Course = content::ObstacleCourse;

struct RunLaid {
  std::uint64_t courseSeed = 0;
  std::vector<Course::LaidRow> rows;
  std::vector<Course::PlacedGold> gold;
};

std::vector<RunLaid> Play(app::BotSkill bot, bool fixedCourse) {
  ankhtest::TempDirectory folder("ankh-one-course");
  app::Options options;
  options.headless = true;
  options.seconds = 600.0;
  options.bot = bot;
  options.jumpEvery = 0.3;
  app::Session session(options, folder.path(), 424242);
  session.Start();
  if (fixedCourse) session.engine().FixCourse(424242);
  std::vector<RunLaid> runs;
  const auto frames = static_cast<long>(options.seconds / session.FrameSeconds());
  for (long i = 0; i < frames; ++i) {
    Course* course = Course::instance.get();
    if (course && !course->laidLog) {  // a new run's course
      runs.emplace_back();
      runs.back().courseSeed = session.engine().courseSeed();
      course->laidLog = &runs.back().rows;
      course->goldLog = &runs.back().gold;
    }
    session.Step();
  }
  session.Finish();
  return runs;
}

// What both runs laid up to where the shorter one got.
void ExpectSamePrefix(const RunLaid& a, const RunLaid& b, const char* what) {
  const auto reach = [](const RunLaid& r) { return r.rows.empty() ? 0.0 : r.rows.back().distance; };
  const double upTo = std::min(reach(a), reach(b));
  std::size_t compared = 0;
  for (std::size_t i = 0; i < a.rows.size() && i < b.rows.size() && a.rows[i].distance <= upTo; ++i, ++compared) {
    ASSERT_EQ(a.rows[i].distance, b.rows[i].distance) << what << ", row " << i;
    ASSERT_EQ(a.rows[i].plan.lanes, b.rows[i].plan.lanes) << what << ", row " << i;
    ASSERT_EQ(a.rows[i].plan.gateway, b.rows[i].plan.gateway) << what << ", row " << i;
    ASSERT_EQ(a.rows[i].pillarAt, b.rows[i].pillarAt) << what << ", row " << i;
  }
  EXPECT_GT(compared, 0u) << what;
  for (std::size_t i = 0; i < a.gold.size() && i < b.gold.size() && a.gold[i].distance <= upTo - 40.0; ++i) {
    ASSERT_NEAR(a.gold[i].distance, b.gold[i].distance, 1e-3) << what << ", gold " << i;
    ASSERT_EQ(a.gold[i].x, b.gold[i].x) << what << ", gold " << i;
    ASSERT_EQ(a.gold[i].y, b.gold[i].y) << what << ", gold " << i;
    ASSERT_EQ(a.gold[i].name, b.gold[i].name) << what << ", gold " << i;
    ASSERT_EQ(a.gold[i].ankhs, b.gold[i].ankhs) << what << ", gold " << i;
  }
}

TEST(OneCourse, TheSameSeedLaysTheSameCourseWhateverThePlayerDoes) {
  // A fixed course (the daily run's, a challenge's): every run of either player lays it.
  const std::vector<RunLaid> perfect = Play(app::BotSkill::Perfect, true);
  const std::vector<RunLaid> jumper = Play(app::BotSkill::Jumper, true);
  ASSERT_FALSE(perfect.empty());
  ASSERT_GT(jumper.size(), 1u);  // the jumper's runs end again and again
  const RunLaid& longest = *std::max_element(
      perfect.begin(), perfect.end(), [](const RunLaid& a, const RunLaid& b) { return a.rows.size() < b.rows.size(); });
  EXPECT_GT(longest.rows.back().distance, 1000.0);  // minutes of the course were compared
  for (const RunLaid& run : jumper) ExpectSamePrefix(longest, run, "jumper against perfect");
  for (const RunLaid& run : perfect) ExpectSamePrefix(longest, run, "perfect against itself");
}

TEST(OneCourse, EachRunsCourseComesFromTheSeedAndItsNumber) {
  // Without a fixed course each run has its own, the same for every player at that run.
  const std::vector<RunLaid> human = Play(app::BotSkill::Human, false);
  const std::vector<RunLaid> jumper = Play(app::BotSkill::Jumper, false);
  ASSERT_GT(human.size(), 1u);
  ASSERT_GT(jumper.size(), 1u);
  EXPECT_EQ(jumper[0].courseSeed, 424242u);
  EXPECT_NE(jumper[1].courseSeed, jumper[0].courseSeed);
  for (std::size_t i = 0; i < human.size() && i < jumper.size(); ++i) {
    EXPECT_EQ(human[i].courseSeed, jumper[i].courseSeed) << "run " << i;
    ExpectSamePrefix(human[i], jumper[i], "human against jumper");
  }
}

}  // namespace
}  // namespace apptest
