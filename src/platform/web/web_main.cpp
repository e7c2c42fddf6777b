// web_main.cpp: the game in a web page. The data folder is read from IndexedDB (meanwhile the
// interface's icon atlas is taken from where an earlier visit kept it, or painted), the page's
// canvas gets a WebGL 2 context, then the same session as the native window runs one host frame
// (app/host_frame.h) per animation frame: the player's touches, mouse and keys, the frame, the
// settings file, the buzzes and the wake lock, the sound (opened after the first frame), the
// picture; then the storage's sync.
//
// The query string takes the headless options (?seed=S&bot=human&seconds=N&frame-seconds=S).
// With a bot or a number of seconds the page steps the game at the native headless mode's fixed
// frame time (1/60 s unless asked), keeping up with the clock, and after N seconds prints the
// same one-line summary to the console and stops. A fragment `#c=CODE` (a challenge link, as
// SHARE on the game-over panel makes) plays that challenge, as --challenge does natively.
//
// The picture is drawn at the pixel ratio app::PixelRatio chooses for the frame budget, while
// input and layout keep the device's pixels, so a swipe is as long whatever the sharpness. A
// run going on keeps the screen awake; a fatal contact and an ankh key buzz where the device
// can and the player wants it.
// Depends on: app (session, host frame, options, settings file, pixel ratio, player input),
// render, audio, web_input.h, web_page.h, web_storage.h, emscripten (html5, main loop).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/challenge_recorder.h"
#include "app/host_frame.h"
#include "app/pixel_ratio.h"
#include "app/player_input.h"
#include "app/session.h"
#include "app/settings_file.h"
#include "audio/sound_output.h"
#include "content/interface_words.h"
#include "engine/local_ad_service.h"
#include "engine/screen_layout.h"
#include "engine/widgets.h"
#include "game/data/data_management.h"
#include "game/runner/swipes.h"
#include "platform/web/web_input.h"
#include "platform/web/web_page.h"
#include "platform/web/web_storage.h"
#include "render/icons.h"
#include "render/renderer.h"

namespace {

constexpr const char* kFontPath = "/data/glyphs.atlas";  // baked at build time, packed into game.data
// A challenge link's fragment: "#c=" and the challenge's code.
constexpr const char* kChallengeKey = "c=";

// The state's JSON, written as a stream would write it (numbers to six significant digits)
// without the stream library, which, with the locales it brings, was a tenth of game.wasm.
class JsonText {
 public:
  JsonText& operator<<(const char* text) {
    text_ += text;
    return *this;
  }
  JsonText& operator<<(const std::string& text) {
    text_ += text;
    return *this;
  }
  JsonText& operator<<(double number) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%g", number);
    text_ += digits;
    return *this;
  }
  template <class Integer, std::enable_if_t<std::is_integral_v<Integer>, int> = 0>
  JsonText& operator<<(Integer number) {
    text_ += std::to_string(number);
    return *this;
  }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

// The full-screen house advert, if one is up, with its close control placed as the buttons are.
std::string AdvertJson(engine::Engine& engine, int width, int height) {
  const auto* ads = dynamic_cast<const engine::LocalAdService*>(&engine.ads());
  if (!ads || !ads->advert()) return "null";
  const engine::PixelRect r = engine::AdvertCloseControl(engine::CanvasFit(width, height));
  JsonText s;
  s << "{\"placement\":" << Quoted(ads->advert()->placementId)
    << ",\"closable\":" << (ads->advert()->closable ? "true" : "false") << ",\"close\":{\"x\":" << r.min.x
    << ",\"y\":" << height - r.max.y << ",\"w\":" << r.size().x << ",\"h\":" << r.size().y << "}}";
  return s.str();
}

// The house adverts that came up, and the seconds their pacing has counted.
std::string AdvertsJson(engine::Engine& engine) {
  const auto* ads = dynamic_cast<const engine::LocalAdService*>(&engine.ads());
  if (!ads) return "null";
  JsonText s;
  s << "{\"interstitial\":" << ads->shown().interstitial << ",\"rewarded\":" << ads->shown().rewarded
    << ",\"sessionSeconds\":" << ads->sessionSeconds() << "}";
  return s.str();
}

// Where the interface's icon atlas came from: "kept" from an earlier visit, or "painted".
std::string atlasFrom = "unread";

class WebHost {
 public:
  WebHost(const app::Options& options, bool automated, std::uint64_t seed)
      : options_(options),
        automated_(automated),
        session_(options, web::kDataDirectory, seed),
        storage_(web::kDataDirectory) {
    if (automated_) frameLimit_ = static_cast<std::uint64_t>(std::llround(options.seconds / session_.FrameSeconds()));
  }

  bool Start(std::string& error) {
    if (!renderer_.Init(error, content::InterfaceWords(), kFontPath)) return false;
    // SHARE makes a link: this page's address with the run's code as its fragment.
    session_.onShare = [](const std::string& code) { web::ShareLink(std::string(kChallengeKey) + code); };
    session_.Start();
    engine::Engine& engine = session_.engine();
    engine.log().SetSink([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    input_ = std::make_unique<web::WebInput>(engine);
    engine.deviceFeatures() = {true, web::CanVibrate()};
    const app::Settings settings = app::LoadSettings(web::kDataDirectory);
    app::ApplySettings(settings, engine);
    settingsFile_ = std::make_unique<app::SettingsKeeper>(web::kDataDirectory, settings);
    sound_.SetSoundOn(settings.sound);
    sound_.SetMusicOn(settings.music);
    parts_.input = [this] { input_->BeforeFrame(canvas_.width, canvas_.height); };
    parts_.settings = settingsFile_.get();
    parts_.devices = [this](engine::Engine& e) { FollowDevice(e); };
    parts_.sound = [this](engine::Engine& e) { sound_.Update(e); };
    parts_.picture = [this](engine::Engine& e) { renderer_.Draw(e, canvas_.drawWidth, canvas_.drawHeight); };
    last_ = startedMs_ = web::PageMilliseconds();
    return true;
  }

  // One animation frame. False once the automated seconds are over.
  bool Frame() {
    // The sound is opened once the first frame is on the screen: it makes its clips and the
    // music (a good part of the start-up), and nothing plays before a player's first tap.
    if (frames_ == 1) sound_.Open();  // without Web Audio the game goes on silently
    const double startMs = web::PageMilliseconds();
    engine::Engine& engine = session_.engine();
    ratio_.Frame(web::DeviceRatio(), engine.deviceSettings().picture, startMs - last_);
    canvas_ = web::FitCanvas(ratio_.drawn());
    app::HostFrame(session_, automated_ ? FixedSteps(startMs) : app::FrameTime::Measured((startMs - last_) / 1000.0),
                   parts_);
    last_ = startMs;
    storage_.Poll(startMs / 1000.0);
    ++frames_;
    if (frames_ == 1) {
      std::printf("ankh-runner: first frame drawn %.0f ms after the page started loading\n", web::PageMilliseconds());
      web::FirstFrameDrawn();
    }
    workMs_[frames_ % workMs_.size()] = web::PageMilliseconds() - startMs;
    if (automated_ && steps_ >= frameLimit_) {
      std::printf("%s\n", session_.Finish().ToJson().c_str());
      storage_.SyncNow();
      return false;
    }
    return true;
  }

  // Measurements draw at a ratio of their own.
  void FixRatio(double ratio) { ratio_.Fix(ratio); }

  // What the page's tests read: the advert, the level, the run, the store, the buttons shown.
  std::string StateJson() {
    engine::Engine& engine = session_.engine();
    JsonText s;
    const game::Swipes* runner = game::Swipes::instance.get();
    const game::DataManagement* store = game::DataManagement::instance.get();
    s << "{\"advert\":" << AdvertJson(engine, canvas_.width, canvas_.height)
      << ",\"level\":" << Quoted(engine.LevelName()) << ",\"frames\":" << frames_
      << ",\"running\":" << (runner && !runner->isGameover ? "true" : "false") << ",\"adverts\":" << AdvertsJson(engine)
      << ",\"runnerZ\":" << (runner ? static_cast<double>(runner->transform().position().z) : 0.0)
      << ",\"lane\":" << (runner ? runner->desiredLane : -1) << ",\"gold\":" << (store ? store->coinScore : 0)
      << ",\"keys\":" << (store ? store->ankhKey : 0) << ",\"width\":" << canvas_.width
      << ",\"height\":" << canvas_.height << ",\"medianFrameMs\":" << MedianWorkMs()
      << ",\"storageSyncs\":" << storage_.syncsStarted()
      << ",\"sound\":" << (engine.audioSettings().sound ? "true" : "false")
      << ",\"music\":" << (engine.audioSettings().music ? "true" : "false") << ",\"ratio\":" << ratio_.drawn()
      << ",\"drawWidth\":" << canvas_.drawWidth << ",\"drawHeight\":" << canvas_.drawHeight
      << ",\"vibrations\":" << vibrations_ << ",\"awake\":" << (awake_ ? "true" : "false")
      << ",\"atlas\":" << Quoted(atlasFrom) << ",\"courseSeed\":" << Quoted(std::to_string(engine.courseSeed()))
      << ",\"ghost\":{\"begun\":" << (engine.ghost().begun ? "true" : "false")
      << ",\"z\":" << static_cast<double>(engine.ghost().position.z) << "},\"buttons\":[";
    const engine::CanvasFit fit(canvas_.width, canvas_.height);
    bool first = true;
    for (const auto& object : engine.objects()) {
      if (!object->activeInHierarchy() || object->IsDestroyPending()) continue;
      const auto* button = object->GetComponent<engine::Button>();
      if (!button) continue;
      const engine::PixelRect r = fit.Place(*button);
      s << (first ? "" : ",") << "{\"name\":" << Quoted(object->name) << ",\"x\":" << r.min.x
        << ",\"y\":" << canvas_.height - r.max.y << ",\"w\":" << r.size().x << ",\"h\":" << r.size().y << "}";
      first = false;
    }
    // The texts the player reads (gold, keys, score, panel titles), so that a test checks the
    // screen rather than the store behind it.
    s << "],\"labels\":[";
    first = true;
    for (const auto& object : engine.objects()) {
      if (!object->activeInHierarchy() || object->IsDestroyPending()) continue;
      const auto* label = object->GetComponent<engine::Text>();
      if (!label || label->text.empty()) continue;
      s << (first ? "" : ",") << Quoted(label->text);
      first = false;
    }
    s << "]}";
    return s.str();
  }

 private:
  // Fixed steps that keep up with the clock: a slow picture makes fewer frames drawn, not a
  // slower game, and the steps are the native headless mode's whatever the display does.
  app::FrameTime FixedSteps(double nowMs) {
    const auto due = static_cast<std::uint64_t>((nowMs - startedMs_) / (1000.0 * session_.FrameSeconds()));
    const std::uint64_t steps =
        std::min(std::clamp<std::uint64_t>(due > steps_ ? due - steps_ : 0, 1, kMaxStepsPerFrame),
                 frameLimit_ > steps_ ? frameLimit_ - steps_ : 0);
    steps_ += steps;
    return app::FrameTime::Fixed(steps);
  }

  // The buzzes the game asked for this frame, and the screen kept awake while a run goes on.
  void FollowDevice(engine::Engine& engine) {
    const engine::Haptics& haptics = engine.haptics();
    if (haptics.serial() != buzzesSeen_) {
      buzzesSeen_ = haptics.serial();
      if (engine.deviceSettings().vibration && engine.deviceFeatures().vibration) {
        web::Vibrate(haptics.milliseconds());
        ++vibrations_;
      }
    }
    const bool awake = app::RunGoingOn();
    if (awake != awake_) web::KeepAwake(awake);
    awake_ = awake;
  }

  double MedianWorkMs() const {
    const std::size_t n = std::min<std::size_t>(frames_, workMs_.size());
    if (n == 0) return 0.0;
    std::vector<double> times(workMs_.begin(), workMs_.begin() + static_cast<long>(n));
    std::nth_element(times.begin(), times.begin() + static_cast<long>(n / 2), times.end());
    return times[n / 2];
  }

  app::Options options_;
  bool automated_;
  static constexpr std::uint64_t kMaxStepsPerFrame = 8;
  std::uint64_t frameLimit_ = 0, steps_ = 0;
  double startedMs_ = 0.0;
  app::Session session_;
  render::Renderer renderer_;
  audio::SoundOutput sound_;
  std::unique_ptr<web::WebInput> input_;
  web::StorageSync storage_;
  std::unique_ptr<app::SettingsKeeper> settingsFile_;  // writes them, and again after a failure
  app::HostParts parts_;
  app::PixelRatio ratio_;
  web::CanvasSize canvas_;
  std::uint64_t buzzesSeen_ = 0, vibrations_ = 0;
  bool awake_ = false;
  double last_ = 0.0;
  std::uint64_t frames_ = 0;
  std::vector<double> workMs_ = std::vector<double>(240, 0.0);  // the last frames' own times
};

app::Options launchOptions;
bool automated = false;
std::unique_ptr<WebHost> host;
std::string stateText;
// The start waits for two reads: the data folder, and the icon atlas kept from an earlier visit
// (painted instead where none is); either may answer at once, and in either order.
int readsPending = 2;

void Loop() {
  if (!host->Frame()) emscripten_cancel_main_loop();
}

bool CreateContext(bool antialias) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = antialias ? EM_TRUE : EM_FALSE;
  // The renderer keeps to WebGL 2 itself: turning every extension on costs the start-up a
  // round trip to the browser's graphics process each.
  attributes.enableExtensionsByDefault = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) return false;
  // Where the browser has it, the renderer's programs, all asked for before any is waited for,
  // are built side by side.
  emscripten_webgl_enable_extension(context, "KHR_parallel_shader_compile");
  return true;
}

void StartGame() {
  // Multisampling where the drawn pixels are large enough for stepped edges to show; where the
  // picture may be drawn at 2 or more it is left out: on the browser's software rasteriser it
  // doubled a 3x phone's frame at ratio 2 (33 ms against 16.7), and the steps are half a CSS
  // pixel. Fixed with the context: a new Picture choice changes it from the next load.
  const engine::PictureChoice picture = app::LoadSettings(web::kDataDirectory).picture;
  const double cap = app::PixelRatio::Cap(web::DeviceRatio(), picture);
  // The canvas at the size the first frame draws at, so the context's buffers are made once.
  web::FitCanvas(cap);
  if (!CreateContext(cap < 2.0)) {
    web::CannotPlay();
    return;
  }
  const std::uint64_t seed = launchOptions.seed.value_or(
      automated ? 1 : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  host = std::make_unique<WebHost>(launchOptions, automated, seed);
  std::string error;
  if (!host->Start(error)) {
    std::fprintf(stderr, "ankh-runner: %s\n", error.c_str());
    web::ShowMessage("The game could not start: " + error);
    return;
  }
  emscripten_set_main_loop(Loop, 0, false);  // 0: on requestAnimationFrame
}

void ReadDone() {
  if (--readsPending == 0) StartGame();
}

void OnAtlasRead(std::vector<std::uint8_t> kept) {
  // Painted while the browser still reads the data folder (and, on a first visit, starts its
  // graphics), and handed to the page to keep; the interface pass takes it when the renderer
  // starts.
  atlasFrom = render::KeepIconAtlasAhead(std::move(kept)) ? "kept" : "painted";
  if (atlasFrom == "painted") web::KeepAtlas(render::PaintIconAtlasAhead().rgba);
  ReadDone();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* ankh_state() {
  stateText = host ? host->StateJson() : std::string("{}");
  return stateText.c_str();
}

// Draws at `ratio` from now on, whatever the frames do; 0 lets the page choose again.
extern "C" EMSCRIPTEN_KEEPALIVE void ankh_fix_pixel_ratio(double ratio) {
  if (host) host->FixRatio(ratio);
}

int main() {
  const std::vector<std::string> arguments = web::QueryArguments(web::PageQuery());
  const app::Parsed parsed = app::ParseOptions(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ankh-runner: %s\n", parsed.error.c_str());
    web::ShowMessage("This page's address asks for something the game does not know: " + parsed.error);
    return 1;
  }
  launchOptions = parsed.options;
  launchOptions.headless = false;
  // A challenge link's fragment is untrusted like any file: read no further than a code can
  // reach (one character over, so that a longer one is refused as too long), checked by the
  // same reader as --challenge; refused, it says why once and the page plays as it would.
  const std::string fragment = web::PageFragment(std::string_view(kChallengeKey).size() + app::kMaxCodeChars + 1);
  if (fragment.rfind(kChallengeKey, 0) == 0) launchOptions.challengeCode = fragment.substr(2);
  if (const std::string error = app::ReadChallenge(launchOptions); !error.empty()) {
    std::fprintf(stderr, "ankh-runner: %s\n", error.c_str());
    std::string notice = error;  // "cannot open the challenge: ..." as a sentence
    notice[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(notice[0])));
    web::ShowNotice(notice);
    launchOptions.challengeCode.reset();
    launchOptions.challenge.reset();
  }
  automated = launchOptions.bot != app::BotSkill::None ||
              std::find(arguments.begin(), arguments.end(), "--seconds") != arguments.end();
  web::MountStorage([](bool) { ReadDone(); });
  web::ReadKeptAtlas(&OnAtlasRead);
  return 0;
}
