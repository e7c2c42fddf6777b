// Level loads, persistent singletons and weak handles.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "probe.h"

namespace enginetest {
namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;

// The game's singleton pattern: the first copy persists, later copies remove themselves.
class Store : public engine::Component {
 public:
  static inline Ref<Store> instance;
  int value = 0;
  int ticks = 0;
  void OnCreate() override {
    if (instance) {
      gameObject().Destroy();
      return;
    }
    instance = this;
    gameObject().MarkPersistent();
    CallRepeating("Tick", 0.1f, 0.1f, &Store::Tick);
  }
  void Tick() { ++ticks; }
};

class Marker : public engine::Component {};

struct LevelTest : testing::Test {
  Engine e{TestConfig()};
  void SetUp() override {
    auto build = [](int value) {
      return [value](Engine& en) {
        en.CreateObject("Data Management").AddComponent<Store>().value = value;
        en.CreateObject("level object").AddComponent<Marker>();
      };
    };
    e.RegisterLevel("Menu", build(1));
    e.RegisterLevel("Gameplay", build(2));
    e.LoadLevelNow("Menu");
  }
};

TEST_F(LevelTest, ReloadKeepsThePersistentSingletonAndDestroysTheDuplicate) {
  Store* first = Store::instance.get();
  ASSERT_NE(first, nullptr);
  Ref<Marker> oldMarker = e.FindComponent<Marker>();
  e.RunFrames(6, kFrame);  // 0.1 s: one tick
  e.LoadLevel("Gameplay");
  EXPECT_EQ(e.LevelName(), "Menu");  // loads happen at the end of the frame
  e.Frame(kFrame);
  EXPECT_EQ(e.LevelName(), "Gameplay");
  e.Frame(kFrame);  // the duplicate destroyed itself in its creation step; gone now

  EXPECT_EQ(Store::instance.get(), first);
  EXPECT_EQ(first->value, 1);
  EXPECT_EQ(e.FindComponents<Store>().size(), 1u);
  EXPECT_FALSE(oldMarker);  // the old level's objects are gone, and handles to them read empty
  EXPECT_NE(e.FindComponent<Marker>(), nullptr);
  // The persistent object's timed calls survived the load.
  e.RunFrames(6, kFrame);
  EXPECT_GE(first->ticks, 2);
}

TEST_F(LevelTest, LastLoadAskedInAFrameWinsAndTheTimeScaleOutlivesIt) {
  e.SetTimeScale(0.0f);
  e.LoadLevel("Gameplay");
  e.LoadLevel("Menu");
  testing::internal::CaptureStderr();
  e.LoadLevel("Nowhere");  // unknown: reported, ignored
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Nowhere"), std::string::npos);
  e.Frame(kFrame);
  EXPECT_EQ(e.LevelName(), "Menu");
  EXPECT_EQ(e.TimeScale(), 0.0f);
}

TEST(Handles, ClassWideHandleOfAFinishedEngineReadsEmpty) {
  Ref<Store> kept;
  {
    Engine e(TestConfig());
    e.RegisterLevel("Menu", [](Engine& en) { en.CreateObject("Data Management").AddComponent<Store>(); });
    e.LoadLevelNow("Menu");
    kept = Store::instance;
    ASSERT_TRUE(kept);
  }
  EXPECT_FALSE(kept);
  EXPECT_FALSE(Store::instance);
  EXPECT_THROW(kept->value = 3, engine::NullHandle);

  // A new engine starts clean: its store becomes the live one.
  Engine e(TestConfig());
  e.RegisterLevel("Menu", [](Engine& en) { en.CreateObject("Data Management").AddComponent<Store>().value = 9; });
  e.LoadLevelNow("Menu");
  ASSERT_TRUE(Store::instance);
  EXPECT_EQ(Store::instance->value, 9);
}

TEST(Handles, DestroyedObjectReadsEmptyOnlyAfterTheFrame) {
  Engine e(TestConfig());
  GameObject& o = e.CreateObject("coin");
  Ref<GameObject> handle = o;
  Ref<Marker> component = o.AddComponent<Marker>();
  o.Destroy();
  EXPECT_TRUE(handle);  // still there until the end of the frame, but no longer found
  EXPECT_EQ(e.FindByName("coin"), nullptr);
  e.Frame(kFrame);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(component);
  EXPECT_TRUE(handle == nullptr);
}

}  // namespace
}  // namespace enginetest
