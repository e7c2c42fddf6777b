// audio_manager_test.cpp: the click-sound player: one manager for the whole run across level
// loads and engines, and a click that restarts its source with the click clip.
// Depends on: game/common/audio_manager.h, engine/engine.h, engine/audio.h, test_engine.h,
// GoogleTest.
#include "game/common/audio_manager.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "game/common/test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;

// The menu level as the game builds it: one object with a source and a manager wired to it.
// Each build's object goes into `built`, so a test can follow a duplicate.
void RegisterMenu(engine::Engine& e, engine::AudioClipPtr click, std::vector<Ref<GameObject>>& built) {
  e.RegisterLevel("Menu", [click, &built](engine::Engine& en) {
    auto& o = en.CreateObject("Click");
    auto& src = o.AddComponent<engine::AudioSource>();
    auto& am = o.AddComponent<AudioManager>();
    am.audioSource = &src;
    am.clickClip = click;
    built.emplace_back(o);
  });
}

std::size_t CountNamed(const engine::Engine& e, const char* name) {
  std::size_t n = 0;
  for (const auto& o : e.objects()) n += o->name == name;
  return n;
}

class CommonAudioManager : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMenu(e, click, built);
    e.LoadLevelNow("Menu");
    e.Frame(test::kFrame);
  }

  test::TestEngine t;
  engine::Engine& e = t.e;
  engine::AudioClipPtr click = engine::MakeClip("click", 0.1f);
  std::vector<Ref<GameObject>> built;
};

TEST_F(CommonAudioManager, ReloadKeepsTheFirstAndDestroysTheDuplicate) {
  ASSERT_EQ(built.size(), 1u);
  AudioManager* first = AudioManager::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&first->gameObject(), built[0].get());
  EXPECT_TRUE(first->gameObject().IsPersistent());

  e.LoadLevelNow("Menu");
  ASSERT_EQ(built.size(), 2u);
  const Ref<GameObject> duplicate = built[1];
  ASSERT_TRUE(duplicate);
  EXPECT_TRUE(duplicate->IsDestroyPending());
  e.Frame(test::kFrame);

  EXPECT_FALSE(duplicate);
  EXPECT_EQ(AudioManager::instance.get(), first);
  ASSERT_TRUE(built[0]);
  EXPECT_TRUE(built[0]->IsPersistent());
  EXPECT_EQ(CountNamed(e, "Click"), 1u);
  EXPECT_EQ(e.FindComponents<AudioManager>().size(), 1u);
  EXPECT_TRUE(first->audioSource);  // its source came through the load with it
}

TEST_F(CommonAudioManager, ClickRestartsTheSourceWithTheClickClip) {
  AudioManager& am = *AudioManager::instance;
  engine::AudioSource& src = *am.audioSource;
  src.clip = engine::MakeClip("music", 90.0f);
  const std::uint64_t before = src.playSerial();

  am.ClickManager();
  EXPECT_EQ(src.playSerial(), before + 1);
  EXPECT_EQ(src.clip, click);
  EXPECT_EQ(src.playingClip(), click);
  EXPECT_TRUE(src.isPlaying());

  // A second click while the first still sounds starts it over.
  am.ClickManager();
  EXPECT_EQ(src.playSerial(), before + 2);
  EXPECT_EQ(src.playingClip(), click);
}

TEST_F(CommonAudioManager, ClickWithoutASourceDoesNothing) {
  AudioManager& am = *AudioManager::instance;
  am.audioSource.reset();
  EXPECT_NO_THROW(am.ClickManager());

  // A source whose object has been deleted leaves a handle that reads empty.
  GameObject& elsewhere = e.CreateObject("Speaker");
  am.audioSource = &elsewhere.AddComponent<engine::AudioSource>();
  elsewhere.Destroy();
  e.Frame(test::kFrame);
  ASSERT_FALSE(am.audioSource);
  EXPECT_NO_THROW(am.ClickManager());
}

// The class-wide handle outlives every engine; a manager left over from an earlier engine must
// not make the next engine's manager destroy itself as a duplicate.
TEST(CommonAudioManagerAcrossEngines, FreshEngineStartsWithoutAnInstance) {
  const engine::AudioClipPtr click = engine::MakeClip("click");
  std::vector<Ref<GameObject>> built;
  {
    test::TestEngine first;
    RegisterMenu(first.e, click, built);
    first.e.LoadLevelNow("Menu");
    first.e.Frame(test::kFrame);
    ASSERT_TRUE(AudioManager::instance);
  }
  EXPECT_FALSE(AudioManager::instance);

  test::TestEngine second;
  EXPECT_FALSE(AudioManager::instance);
  RegisterMenu(second.e, click, built);
  second.e.LoadLevelNow("Menu");
  second.e.Frame(test::kFrame);
  ASSERT_EQ(built.size(), 2u);
  ASSERT_TRUE(built[1]);
  EXPECT_EQ(&AudioManager::instance->gameObject(), built[1].get());
  EXPECT_TRUE(built[1]->IsPersistent());
}

}  // namespace
}  // namespace game
