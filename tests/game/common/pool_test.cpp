// pool_test.cpp: which pooled copy gets reused: hidden ones, in list order, never ones that
// are gone or going.
// Depends on: game/common/pool.h, test_engine.h, GoogleTest.
#include "game/common/pool.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/common/test_engine.h"

namespace game {
namespace {

enum class State {
  Shown,
  Hidden,
  UnderHiddenParent,  // shown itself, but its parent is hidden
  HiddenAndDestroyPending,
  HiddenAndDestroyed,
};

struct PoolCase {
  const char* name;
  std::vector<State> copies;
  int expected;  // index of the copy handed out, -1 for none
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

class CommonPool : public ::testing::TestWithParam<PoolCase> {
 protected:
  test::TestEngine t;
};

TEST_P(CommonPool, HandsOutFirstFreeCopy) {
  const PoolCase& c = GetParam();
  engine::Engine& e = t.e;
  std::vector<engine::Ref<engine::GameObject>> pooled;
  std::vector<engine::GameObject*> objects;
  for (std::size_t i = 0; i < c.copies.size(); ++i) {
    engine::GameObject& o = e.CreateObject("Copy" + std::to_string(i));
    pooled.emplace_back(o);
    objects.push_back(&o);
  }
  // Destroyed copies go first and the frame deletes them; pending ones stay pending after it.
  for (std::size_t i = 0; i < c.copies.size(); ++i)
    if (c.copies[i] == State::HiddenAndDestroyed) {
      objects[i]->SetActive(false);
      objects[i]->Destroy();
    }
  e.Frame(test::kFrame);
  for (std::size_t i = 0; i < c.copies.size(); ++i) {
    switch (c.copies[i]) {
      case State::Shown:
      case State::HiddenAndDestroyed: break;
      case State::Hidden: objects[i]->SetActive(false); break;
      case State::UnderHiddenParent: {
        engine::GameObject& parent = e.CreateObject("Holder");
        parent.SetActive(false);
        objects[i]->SetParent(&parent);
        ASSERT_TRUE(objects[i]->activeSelf());
        break;
      }
      case State::HiddenAndDestroyPending:
        objects[i]->SetActive(false);
        objects[i]->Destroy();
        break;
    }
  }

  engine::GameObject* expected = c.expected < 0 ? nullptr : objects[c.expected];
  EXPECT_EQ(FirstInactive(pooled), expected);
}

using S = State;
INSTANTIATE_TEST_SUITE_P(
    Cases, CommonPool,
    ::testing::Values(PoolCase{"Empty", {}, -1}, PoolCase{"AllShown", {S::Shown, S::Shown, S::Shown}, -1},
                      PoolCase{"FirstOfSeveralHidden", {S::Shown, S::Hidden, S::Hidden}, 1},
                      PoolCase{"HiddenParentCountsAsFree", {S::Shown, S::UnderHiddenParent, S::Hidden}, 1},
                      PoolCase{"SkipsPendingDestroy", {S::HiddenAndDestroyPending, S::Shown, S::Hidden}, 2},
                      PoolCase{"SkipsDestroyed", {S::HiddenAndDestroyed, S::Hidden}, 1},
                      PoolCase{"OnlyGoneOrGoing", {S::HiddenAndDestroyed, S::HiddenAndDestroyPending}, -1}),
    [](const ::testing::TestParamInfo<PoolCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
