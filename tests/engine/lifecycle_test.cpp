// The order of calls into components within a frame and over an object's life.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "probe.h"

namespace enginetest {
namespace {

using engine::Engine;
using engine::GameObject;

// Every physics step tells "a" that "b" entered its trigger volume.
class FakeWorld : public engine::PhysicsWorld {
 public:
  FakeWorld(Engine& e, GameObject& target, engine::Collider& other) : engine_(e), target_(target), other_(other) {}
  void Step(float) override { engine_.DeliverTrigger(target_, other_, true); }

 private:
  Engine& engine_;
  GameObject& target_;
  engine::Collider& other_;
};

class Scheduler : public Probe {
 public:
  using Probe::Probe;
  void OnStart() override {
    Probe::OnStart();
    CallLater("now", 0.0f, &Scheduler::Now);
    CallLater("next", static_cast<float>(kFrame), &Scheduler::Next);
    StartRoutine(Wait());
  }
  void Now() { Note("call now"); }
  void Next() { Note("call next"); }
  engine::Routine Wait() {
    Note("routine begins");
    co_await engine::NextFrame{};
    Note("routine resumes");
  }
};

TEST(Lifecycle, OneFrameRunsItsStepsInTheWrittenOrder) {
  Engine e(TestConfig());
  Calls calls;
  e.RegisterLevel("L", [&](Engine& en) {
    en.CreateObject("a").AddComponent<Scheduler>("a", &calls);
    en.CreateObject("b").AddComponent<engine::Collider>().isTrigger = true;
  });
  e.LoadLevelNow("L");
  EXPECT_EQ(calls, (Calls{"a:create", "a:enable"}));

  e.InstallPhysics(
      std::make_unique<FakeWorld>(e, *e.FindByName("a"), *e.FindByName("b")->GetComponent<engine::Collider>()));
  calls.clear();
  e.Frame(kFrame);  // t = 1/60: no physics step is due yet
  EXPECT_EQ(calls, (Calls{"a:start", "a:routine begins", "a:frame", "a:call now", "a:after"}));

  calls.clear();
  e.Frame(kFrame);  // t = 2/60: the first 0.02 s physics step
  EXPECT_EQ(calls, (Calls{"a:physics", "a:enter b", "a:frame", "a:call next", "a:routine resumes", "a:after"}));

  calls.clear();
  e.FindByName("a")->Destroy();
  EXPECT_EQ(e.FindByName("a"), nullptr);  // pending destruction: no longer found
  e.Frame(kFrame);
  EXPECT_EQ(calls, (Calls{"a:disable", "a:destroy"}));
  e.InstallPhysics(nullptr);
}

TEST(Lifecycle, WithinAPhaseComponentsRunInCreationOrder) {
  Engine e(TestConfig());
  Calls calls;
  e.RegisterLevel("L", [&](Engine& en) {
    GameObject& first = en.CreateObject("first");
    GameObject& second = en.CreateObject("second");
    second.AddComponent<Probe>("2", &calls);
    first.AddComponent<Probe>("3", &calls);
    second.AddComponent<Probe>("4", &calls);
  });
  e.LoadLevelNow("L");
  // Creation walks objects in their creation order, each object's components in order.
  EXPECT_EQ(Only(calls, "create"), (Calls{"3:create", "2:create", "4:create"}));
  calls.clear();
  e.Frame(kFrame);
  // Steps follow the order in which the components themselves were made.
  EXPECT_EQ(Only(calls, "frame"), (Calls{"2:frame", "3:frame", "4:frame"}));
}

TEST(Lifecycle, HiddenCopyIsCreatedWhenFirstShownAndStartsBeforeItsFirstStep) {
  Engine e(TestConfig());
  Calls calls;
  auto pooled = engine::MakeTemplate("gold group", [&](GameObject& root) { root.AddComponent<Probe>("copy", &calls); });
  e.RegisterLevel("L", [](Engine&) {});
  e.LoadLevelNow("L");
  GameObject& copy = e.InstantiateHidden(*pooled);
  e.RunFrames(3, kFrame);
  EXPECT_TRUE(calls.empty());

  copy.SetActive(true);  // creation runs inside the show
  EXPECT_EQ(calls, (Calls{"copy:create", "copy:enable"}));
  calls.clear();
  e.Frame(kFrame);
  EXPECT_EQ(calls.front(), "copy:start");

  calls.clear();
  copy.SetActive(false);
  e.Frame(kFrame);
  copy.SetActive(true);
  e.Frame(kFrame);
  // Hidden, it gets no steps; shown again, it is enabled again but not created or started anew.
  EXPECT_EQ(Only(calls, "create").size() + Only(calls, "start").size(), 0u);
  EXPECT_EQ(Only(calls, "disable").size(), 1u);
  EXPECT_EQ(Only(calls, "enable").size(), 1u);
  EXPECT_EQ(Only(calls, "frame").size(), 1u);
}

// Makes a copy of its template inside its own start-up.
class Spawner : public engine::Component {
 public:
  engine::TemplatePtr character;
  void OnStart() override { engine().Instantiate(*character); }
};

TEST(Lifecycle, CopyMadeInsideAStartUpStartsBeforeItsFirstFrameStep) {
  Engine e(TestConfig());
  Calls calls;
  auto character =
      engine::MakeTemplate("runner", [&](GameObject& root) { root.AddComponent<Probe>("runner", &calls); });
  e.RegisterLevel("L",
                  [&](Engine& en) { en.CreateObject("controller").AddComponent<Spawner>().character = character; });
  e.LoadLevelNow("L");
  e.Frame(kFrame);
  EXPECT_EQ(calls, (Calls{"runner:create", "runner:enable", "runner:start", "runner:frame", "runner:after"}));
}

// Creation looks another object up by name, as the runner does with the swipe detector.
class Finder : public engine::Component {
 public:
  bool found = false;
  void OnCreate() override { found = engine().FindByName("detector") != nullptr; }
};

TEST(Lifecycle, ShowOrderDecidesWhatACreationLookupFinds) {
  Engine e(TestConfig());
  GameObject* detector = nullptr;
  GameObject* runner = nullptr;
  e.RegisterLevel("L", [&](Engine& en) {
    runner = &en.CreateObject("runner");
    runner->AddComponent<Finder>();
    runner->SetActive(false);
    detector = &en.CreateObject("detector");
    detector->SetActive(false);
  });
  e.LoadLevelNow("L");
  runner->SetActive(true);
  EXPECT_FALSE(runner->GetComponent<Finder>()->found);

  // In a level build every object is in place before any creation step runs.
  Engine e2(TestConfig());
  e2.RegisterLevel("L", [&](Engine& en) {
    en.CreateObject("runner").AddComponent<Finder>();
    en.CreateObject("detector");
  });
  e2.LoadLevelNow("L");
  EXPECT_TRUE(e2.FindByName("runner")->GetComponent<Finder>()->found);
  (void)detector;
}

class SelfDestroying : public Probe {
 public:
  using Probe::Probe;
  void OnCreate() override {
    Probe::OnCreate();
    gameObject().Destroy();
  }
};

TEST(Lifecycle, PendingDestructionGetsNoFurtherCalls) {
  Engine e(TestConfig());
  Calls calls;
  e.RegisterLevel("L", [&](Engine& en) {
    GameObject& o = en.CreateObject("dup");
    o.AddComponent<SelfDestroying>("first", &calls);
    o.AddComponent<Probe>("second", &calls);
  });
  e.LoadLevelNow("L");
  e.Frame(kFrame);
  // The first component destroyed its object in its creation step: the second is never
  // created, nothing is started, and the destruction calls on destroy for the created one.
  EXPECT_EQ(calls, (Calls{"first:create", "first:destroy"}));
  EXPECT_EQ(e.FindByName("dup"), nullptr);
  EXPECT_TRUE(e.objects().empty());
}

class Throwing : public engine::Component {
 public:
  void OnFrame() override { throw std::runtime_error("broken level"); }
};

TEST(Lifecycle, AFailingComponentDoesNotStopTheOthers) {
  Engine e(TestConfig());
  Calls calls;
  e.RegisterLevel("L", [&](Engine& en) {
    en.CreateObject("bad").AddComponent<Throwing>();
    en.CreateObject("good").AddComponent<Probe>("good", &calls);
  });
  e.LoadLevelNow("L");
  testing::internal::CaptureStderr();
  e.RunFrames(2, kFrame);
  const std::string diagnostics = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Only(calls, "frame").size(), 2u);
  EXPECT_NE(diagnostics.find("broken level"), std::string::npos);
  EXPECT_TRUE(e.log().lines().empty());  // engine diagnostics never reach the game's log
}

// Follows an empty handle in the one step it is told to, as a component missing a link would.
class Misconfigured : public engine::Component {
 public:
  explicit Misconfigured(std::string failing) : failing_(std::move(failing)) {}
  void OnCreate() override { FailIn("on creation"); }
  void OnStart() override {
    FailIn("start-up");
    if (failing_ == "timed call") CallLater("late", 0.0f, &Misconfigured::Late);
    if (failing_ == "a routine") StartRoutine(Later());
  }
  void OnPhysicsStep() override { FailIn("physics step"); }
  void OnFrame() override { FailIn("frame step"); }
  void OnAfterFrame() override { FailIn("after-frame step"); }
  void OnDestroy() override { FailIn("on destroy"); }
  void Late() { FailIn("timed call"); }
  engine::Routine Later() {
    co_await engine::NextFrame{};
    FailIn("a routine");
  }

 private:
  void FailIn(const std::string& step) {
    if (step == failing_) missing->name += "?";
  }
  engine::Ref<GameObject> missing;
  std::string failing_;
};

TEST(Lifecycle, AFailureNamesTheComponentAndItsObject) {
  for (const char* step : {"on creation", "start-up", "physics step", "frame step", "after-frame step", "timed call",
                           "a routine", "on destroy"}) {
    SCOPED_TRACE(step);
    Engine e(TestConfig());
    e.RegisterLevel("L", [&](Engine& en) {
      GameObject& player = en.CreateObject("Player");
      player.SetParent(&en.CreateObject("Gameplay"));
      player.AddComponent<Misconfigured>(step);
    });
    testing::internal::CaptureStderr();
    e.LoadLevelNow("L");
    e.RunFrames(3, kFrame);
    e.FindByName("Gameplay")->Destroy();
    e.Frame(kFrame);
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    EXPECT_NE(diagnostics.find(std::string(step) +
                               " failed in Misconfigured on \"Gameplay/Player\": reached through an empty handle\n"),
              std::string::npos)
        << diagnostics;
  }
}

}  // namespace
}  // namespace enginetest
