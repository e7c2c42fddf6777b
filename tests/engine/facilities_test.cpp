// The plain-state facilities: input, widgets, animation parameters, sound, render settings,
// random numbers, the log and the data directory.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/temp_directory.h"
#include "engine/animator.h"
#include "engine/app_data.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "probe.h"

namespace enginetest {
namespace {

using engine::Engine;
using engine::GameObject;
using engine::Key;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

// Input reported between frames is only seen by the queries after the next Frame, so each phase
// below queues its events first, steps once and then checks. GetMouseButtonDown, GetMouseButtonUp
// and GetKeyDown hold for one frame, while GetMouseButton and GetKey hold until the release is
// reported.
TEST(Input, PressesLastOneFrameAndTouchesAge) {
  Engine e(TestConfig());
  engine::Input& in = e.input();
  in.MouseDown(Vec2(100, 200));
  in.KeyDown(Key::Left);
  in.SetTouches({Touch{0, TouchPhase::Began, Vec2(5, 5)}});
  e.Frame(kFrame);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetMouseButtonDown(1));
  EXPECT_EQ(in.mousePosition(), Vec2(100, 200));
  EXPECT_TRUE(in.GetKeyDown(Key::Left));
  EXPECT_EQ(in.GetAxis("Horizontal"), -1.0f);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);

  // No key or touch event is sent before this frame, which is what shows the ageing: the Left key
  // stays held but is no longer newly down, and the touch turns from Began to Stationary by
  // itself.
  in.MouseMove(Vec2(150, 200));
  e.Frame(kFrame);
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_EQ(in.mousePosition(), Vec2(150, 200));
  EXPECT_FALSE(in.GetKeyDown(Key::Left));
  EXPECT_TRUE(in.GetKey(Key::Left));
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);

  in.MouseUp(Vec2(150, 200));
  in.KeyUp(Key::Left);
  in.SetTouches({Touch{0, TouchPhase::Ended, Vec2(9, 9)}});
  e.Frame(kFrame);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
  // The ended touch was still listed during the previous frame so that its Ended phase could be
  // read; one more frame with no touch report drops it.
  e.Frame(kFrame);
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.GetMouseButtonUp(0));
}

class Panel : public engine::Component {
 public:
  // Points at a list owned by the test. It must be set before Confirm can run, since Confirm uses
  // it unchecked.
  std::vector<std::string>* calls = nullptr;
  void Confirm() { calls->push_back("configured"); }
};

TEST(Widgets, ConfiguredHandlersRunFirstAndSurviveRemovingRunTimeOnes) {
  Engine e(TestConfig());
  std::vector<std::string> calls;
  GameObject& panel = e.CreateObject("purchase");
  Panel& p = panel.AddComponent<Panel>();
  p.calls = &calls;
  GameObject& confirm = panel.AddChild("confirm");
  auto& button = confirm.AddComponent<engine::Button>();
  button.onClick.AddConfigured(p, &Panel::Confirm);
  button.onClick.AddListener([&] { calls.push_back("buy 2"); });
  // Takes away "buy 2" but leaves the handler added with AddConfigured, so the click further down
  // records "configured" and then "buy 5".
  button.onClick.RemoveAllListeners();
  button.onClick.AddListener([&] {
    calls.push_back("buy 5");
    panel.SetActive(false);  // closes the panel that holds the button
    // Adding to the handler list while it is being run must neither disturb the run nor extend it:
    // this entry is missing from the calls checked after the click.
    button.onClick.AddListener([&] { calls.push_back("added during the click"); });
  });

  e.input().QueuePointer(confirm, engine::PointerEvent::Down);
  e.Frame(kFrame);
  EXPECT_TRUE(button.pressed());
  e.input().QueuePointer(confirm, engine::PointerEvent::Up);
  // Up and Click are delivered in the same frame. The handler hides the panel during the Click,
  // and the button must still end up not pressed.
  e.input().QueuePointer(confirm, engine::PointerEvent::Click);
  e.Frame(kFrame);
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(calls, (std::vector<std::string>{"configured", "buy 5"}));

  // Hidden now: pointer events are not delivered.
  e.input().QueuePointer(confirm, engine::PointerEvent::Click);
  e.Frame(kFrame);
  EXPECT_EQ(calls.size(), 2u);

  // A configured handler whose component is gone is skipped.
  panel.SetActive(true);
  Panel& gone = e.CreateObject("gone").AddComponent<Panel>();
  gone.calls = &calls;
  button.onClick.RemoveAllListeners();
  button.onClick.AddConfigured(gone, &Panel::Confirm);
  // The frame after Destroy lets the destruction finish, so the handler's target is really gone by
  // the time of the click.
  gone.gameObject().Destroy();
  e.Frame(kFrame);
  calls.clear();
  button.Click();
  // Both panels write the same word to the same list, so a single entry proves that only the
  // living panel's handler ran; two would mean the destroyed one was called as well.
  EXPECT_EQ(calls, (std::vector<std::string>{"configured"}));
}

TEST(Animation, BoolsAndTriggers) {
  Engine e(TestConfig());
  auto& anim = e.CreateObject("runner").AddComponent<engine::Animator>();
  EXPECT_FALSE(anim.GetBool("IsJumped"));
  anim.SetBool("IsJumped", true);
  EXPECT_TRUE(anim.GetBool("IsJumped"));
  anim.SetTrigger("Run");
  anim.SetTrigger("Run");
  // TriggerCount counts how often the trigger was set, here 2, but the trigger itself is a flag:
  // the first ConsumeTrigger clears it and the second finds nothing.
  EXPECT_EQ(anim.TriggerCount("Run"), 2u);
  EXPECT_TRUE(anim.ConsumeTrigger("Run"));
  EXPECT_FALSE(anim.ConsumeTrigger("Run"));
  anim.SetTrigger("Idle");
  anim.ResetTrigger("Idle");
  EXPECT_FALSE(anim.IsTriggerSet("Idle"));
}

TEST(Sound, PlayRestartsTheSourceWithItsClip) {
  Engine e(TestConfig());
  auto& source = e.CreateObject("runner").AddComponent<engine::AudioSource>();
  auto jump = engine::MakeClip("jump");
  auto turn = engine::MakeClip("turn");
  source.clip = jump;
  source.Play();
  source.clip = turn;
  source.Play();
  // The serial goes up with each Play, so two calls give 2 and a restart can be told from a sound
  // that simply kept playing.
  EXPECT_EQ(source.playSerial(), 2u);
  EXPECT_EQ(source.playingClip(), turn);
  EXPECT_TRUE(source.isPlaying());
}

TEST(RenderSettings, MainCameraIsTheFirstActiveCamera) {
  Engine e(TestConfig());
  GameObject& menuCam = e.CreateObject("menu camera");
  menuCam.AddComponent<engine::Camera>();
  GameObject& runCam = e.CreateObject("gameplay camera");
  auto& gameplay = runCam.AddComponent<engine::Camera>();
  EXPECT_EQ(e.MainCamera(), menuCam.GetComponent<engine::Camera>());
  // No frame is run between hiding this camera and asking again, so MainCamera must look at the
  // active state at the time of the call.
  menuCam.SetActive(false);
  EXPECT_EQ(e.MainCamera(), &gameplay);
}

TEST(Random, RangesAndSeeds) {
  engine::Random r(42);
  EXPECT_EQ(r.Range(5, 5), 5);
  // A reversed range counts as empty and gives its first argument, as an equal pair does.
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
  EXPECT_EQ(r.draws(), 0u);  // empty ranges draw nothing
  bool seen[3] = {false, false, false};
  for (int i = 0; i < 200; ++i) {
    const int v = r.Range(0, 3);
    // These two checks stop the test before v is used as an index into the three flags. The
    // integer range leaves out its upper end, while Value may return 1.0 itself.
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen[v] = true;
    const float f = r.Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  // Each of the 200 rounds draws twice, once for Range and once for Value, which makes 400.
  EXPECT_EQ(r.draws(), 400u);
  engine::Random a(9), b(9);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(Log, KeepsLinesAndFeedsTheSink) {
  Engine e(TestConfig());
  std::vector<std::string> printed;
  e.log().SetSink([&](const std::string& line) { printed.push_back(line); });
  // Panel serves here only as a component to log through; its calls pointer stays null, so Confirm
  // must not be called on it.
  auto& c = e.CreateObject("scene").AddComponent<Panel>();
  c.Log("VanishEnvironment");
  c.Log("VanishEnvironment");
  c.Log("2 Number");
  EXPECT_EQ(e.log().Count("VanishEnvironment"), 2u);
  EXPECT_EQ(e.log().lines().back(), "2 Number");
  EXPECT_EQ(printed.size(), 3u);
}

TEST(DataDirectory, FollowsXdgAndIgnoresARelativeSetting) {
  const ankhtest::TempDirectory folder("ankh-xdg");
  const std::string base = folder.path();
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, because the pointer from getenv may no longer be valid once the variable
  // changes.
  const std::string saved = savedXdg ? savedXdg : "";
  setenv("XDG_DATA_HOME", base.c_str(), 1);
  EXPECT_EQ(engine::XdgDataDirectory(), base + "/ankh-runner");
  setenv("XDG_DATA_HOME", "relative/dir", 1);
  // rfind with position 0 returns 0 only when the path starts with "relative", so this accepts
  // whichever absolute fallback the machine gives.
  EXPECT_NE(engine::XdgDataDirectory().rfind("relative", 0), 0u);
  if (savedXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");

  engine::EngineConfig config = TestConfig();
  // None of these three nested folders exists yet; constructing the engine has to create them all.
  config.dataDirectory = base + "/made/on/demand";
  Engine e(config);
  EXPECT_EQ(e.DataDirectory(), config.dataDirectory);
  EXPECT_TRUE(std::filesystem::is_directory(config.dataDirectory));
}

// A service or a cron job may run without HOME: progress then goes to the user's home from the
// password database, never to the working directory; with no home at all there is no folder
// and the host refuses to play.
TEST(DataDirectory, FallsBackToTheUsersHomeAndOtherwiseToNone) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* user;
    std::string expected;
  };
  // The first absolute path wins, in the order xdg, home, user; null, empty and relative values
  // are passed over alike. For {"rel", "", "/u"} the first two are skipped and /u gets
  // /.local/share/ankh-runner appended, while an absolute xdg gets only /ankh-runner.
  const Case cases[] = {
      {"/x", "/h", "/u", "/x/ankh-runner"},
      {nullptr, "/h", "/u", "/h/.local/share/ankh-runner"},
      {"", "/h", "/u", "/h/.local/share/ankh-runner"},
      {nullptr, nullptr, "/u", "/u/.local/share/ankh-runner"},
      {"rel", "", "/u", "/u/.local/share/ankh-runner"},
      {nullptr, "rel", "/u", "/u/.local/share/ankh-runner"},
      {nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, "", ""},
      {"rel", "rel", "rel", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::XdgDataDirectoryFrom(c.xdg, c.home, c.user), c.expected)
        << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-") << " " << (c.user ? c.user : "-");
    // The settings' folder follows the same rules, with XDG_CONFIG_HOME and ~/.config.
    std::string config = c.expected;
    // The replaced part is 13 characters long, so /h/.local/share/ankh-runner becomes
    // /h/.config/ankh-runner. Rows without it, such as /x/ankh-runner and the empty result, are
    // expected unchanged.
    if (const std::size_t at = config.find("/.local/share"); at != std::string::npos)
      config.replace(at, 13, "/.config");
    EXPECT_EQ(engine::XdgConfigDirectoryFrom(c.xdg, c.home, c.user), config);
  }

  const passwd* user = ::getpwuid(::getuid());
  // The skip leaves the test here, after the whole table has been checked and before the
  // environment is touched, so nothing needs restoring.
  if (!user || !user->pw_dir || user->pw_dir[0] != '/') GTEST_SKIP() << "this user has no home to fall back to";
  // Copied into a string before the directory functions run, since getpwuid returns static storage
  // that a later lookup may overwrite.
  const std::string expected = std::string(user->pw_dir) + "/.local/share/ankh-runner";
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  const std::string unset = engine::XdgDataDirectory();
  setenv("HOME", "relative", 1);
  const std::string relative = engine::XdgDataDirectory();
  // Needs no else branch: the variable was unset above, so it is already as it was if it had no
  // value. HOME was given a relative value in between and does need one.
  if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  if (savedHome) setenv("HOME", home.c_str(), 1);
  else unsetenv("HOME");
  EXPECT_EQ(unset, expected);
  EXPECT_EQ(relative, expected);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

TEST(Widgets, AnOpenModalPanelHoldsThePointerAndBlockedInputReachesNothing) {
  Engine e(TestConfig());
  int outside = 0, inside = 0;
  GameObject& shopButton = e.CreateObject("dance button");
  shopButton.AddComponent<engine::Button>().onClick.AddListener([&] { ++outside; });
  GameObject& panel = e.CreateObject("purchase");
  panel.AddComponent<engine::ModalPanel>();
  GameObject& confirm = panel.AddChild("confirm");
  confirm.AddComponent<engine::Button>().onClick.AddListener([&] { ++inside; });

  e.input().QueuePointer(shopButton, engine::PointerEvent::Click);
  // Both clicks are queued for the same frame, so the modal panel has to sort them by target: its
  // own child gets the click and the button outside does not.
  e.input().QueuePointer(confirm, engine::PointerEvent::Click);
  e.Frame(kFrame);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(inside, 1);
  panel.SetActive(false);
  e.input().QueuePointer(shopButton, engine::PointerEvent::Click);
  e.Frame(kFrame);
  // A total of 1 also shows that the click made while the panel was open was dropped, not kept
  // until it closed; otherwise this would be 2.
  EXPECT_EQ(outside, 1);

  e.input().SetBlocked(true);
  e.input().QueuePointer(shopButton, engine::PointerEvent::Click);
  e.input().MouseDown(Vec2(5, 5));
  e.input().KeyDown(Key::Space);
  e.Frame(kFrame);
  EXPECT_EQ(outside, 1);
  EXPECT_FALSE(e.input().GetMouseButtonDown(0));
  EXPECT_FALSE(e.input().GetKeyDown(Key::Space));
  e.input().SetBlocked(false);
  // This frame runs unblocked with no new events, so anything held back during the block would
  // show up here.
  e.Frame(kFrame);
  EXPECT_FALSE(e.input().GetMouseButtonDown(0));  // what happened under the advert is gone
}

}  // namespace
}  // namespace enginetest
