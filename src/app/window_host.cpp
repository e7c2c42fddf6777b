// window_host.cpp: the GLFW window, its input translation and frame loop (window_host.h); the
// offscreen modes it can also run are in offscreen_modes.cpp.
// Depends on: GLFW, render (renderer), session.h, host_frame.h, data_folder.h (the lock), player_input.h,
// settings_file.h, offscreen_modes.h, audio (when built).
#define GLFW_INCLUDE_NONE
#include "app/window_host.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <system_error>

#include "app/app_icon.h"
#include "app/data_folder.h"
#include "app/host_frame.h"
#include "app/offscreen_modes.h"
#include "app/pixel_measure.h"
#include "app/player_input.h"
#include "app/session.h"
#include "app/settings_file.h"
#include "content/interface_words.h"
#include "engine/app_data.h"
#include "render/icons.h"
#include "render/renderer.h"

#ifdef ANKH_HAS_SOUND
#include "audio/sound_output.h"
#endif

namespace app {
namespace {

using engine::Vec2;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

class WindowHost {
 public:
  WindowHost(GLFWwindow* window, Session& session) : window_(window), session_(session), input_(session.engine()) {
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
      static_cast<WindowHost*>(glfwGetWindowUserPointer(w))->OnMouseButton(button, action);
    });
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double, double) {
      static_cast<WindowHost*>(glfwGetWindowUserPointer(w))->OnCursor();
    });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) {
      static_cast<WindowHost*>(glfwGetWindowUserPointer(w))->OnKey(key, action);
    });
    // Nobody is playing a window that lost focus: a running run waits on its pause panel.
    glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
      if (!focused) PauseRunningRun(static_cast<WindowHost*>(glfwGetWindowUserPointer(w))->session_.engine());
    });
    glfwSetWindowIconifyCallback(window_, [](GLFWwindow* w, int iconified) {
      static_cast<WindowHost*>(glfwGetWindowUserPointer(w))->iconified_ = iconified != 0;
    });
  }

  // Before each frame: the screen's size for the buttons, and the next step of a key swipe.
  void BeforeFrame() {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    input_.SetScreen(w, h);
    input_.FeedKeySwipes();
  }

  bool iconified() const { return iconified_; }

 private:
  // The cursor in framebuffer pixels with y up, as the engine counts screen positions.
  Vec2 Cursor() const {
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(window_, &x, &y);
    int ww = 1, wh = 1, fw = 1, fh = 1;
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &fw, &fh);
    const double sx = static_cast<double>(fw) / std::max(ww, 1), sy = static_cast<double>(fh) / std::max(wh, 1);
    return Vec2(static_cast<float>(x * sx), static_cast<float>(fh - y * sy));
  }

  void OnMouseButton(int button, int action) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    if (action == GLFW_PRESS) input_.PointerDown(Cursor());
    else if (action == GLFW_RELEASE) input_.PointerUp(Cursor());
  }

  void OnCursor() { input_.PointerMove(Cursor()); }

  void OnKey(int key, int action) {
    engine::Input& in = session_.engine().input();
    if (action == GLFW_PRESS) {
      switch (key) {
        case GLFW_KEY_LEFT:
        case GLFW_KEY_A: input_.QueueKeySwipe(Vec2(-1.0f, 0.0f)); break;
        case GLFW_KEY_RIGHT:
        case GLFW_KEY_D: input_.QueueKeySwipe(Vec2(1.0f, 0.0f)); break;
        case GLFW_KEY_UP:
        case GLFW_KEY_W: input_.QueueKeySwipe(Vec2(0.0f, 1.0f)); break;
        case GLFW_KEY_DOWN:
        case GLFW_KEY_S: input_.QueueKeySwipe(Vec2(0.0f, -1.0f)); break;
        case GLFW_KEY_ESCAPE: TogglePause(session_.engine()); break;
        case GLFW_KEY_F11: ToggleFullscreen(); break;
        case GLFW_KEY_SPACE: in.KeyDown(engine::Key::Space); break;
        case GLFW_KEY_ENTER: in.KeyDown(engine::Key::Enter); break;
        default: break;
      }
    } else if (action == GLFW_RELEASE) {
      if (key == GLFW_KEY_SPACE) in.KeyUp(engine::Key::Space);
      if (key == GLFW_KEY_ENTER) in.KeyUp(engine::Key::Enter);
    }
  }

  void ToggleFullscreen() {
    if (glfwGetWindowMonitor(window_)) {
      glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedW_, windowedH_, GLFW_DONT_CARE);
      return;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return;
    glfwGetWindowPos(window_, &windowedX_, &windowedY_);
    glfwGetWindowSize(window_, &windowedW_, &windowedH_);
    glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
  }

  GLFWwindow* window_;
  Session& session_;
  PlayerInput input_;
  bool iconified_ = false;
  int windowedX_ = 100, windowedY_ = 100, windowedW_ = 1280, windowedH_ = 720;
};

// The glyph atlas the build baked beside the program (text_atlas.h); the renderer bakes the
// system's font itself when it is not there.
std::string GlyphAtlasPath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return render::kDefaultFontPath;
  // Beside the program in the build; installed, in PREFIX/share/ankh-runner from PREFIX/bin.
  const std::filesystem::path beside = program.parent_path() / "ankh-runner.glyphs";
  const std::filesystem::path installed = program.parent_path().parent_path() / "share/ankh-runner/ankh-runner.glyphs";
  if (!std::filesystem::is_regular_file(beside, error) && std::filesystem::is_regular_file(installed, error))
    return installed.string();
  return beside.string();
}

GLFWwindow* OpenWindow(bool visible) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
  // A high-DPI screen gets a window of the same apparent size with more pixels in it.
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  const int w = visible ? 1280 : 64, h = visible ? 720 : 64;
  // The class the desktop file's StartupWMClass names, so the desktop puts the two together.
  glfwWindowHintString(GLFW_X11_CLASS_NAME, "ankh-runner");
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "ankh-runner");
  GLFWwindow* window = glfwCreateWindow(w, h, "Ankh Runner", nullptr, nullptr);
  if (!window) {
    // Some drivers give GL ES only through EGL.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    window = glfwCreateWindow(w, h, "Ankh Runner", nullptr, nullptr);
  }
  // The desktop file's icon, at the sizes a title bar and a task switcher take.
  if (window && visible) {
    std::vector<std::uint8_t> pixels[2] = {app::PaintAppIcon(48), app::PaintAppIcon(128)};
    const GLFWimage icons[2] = {{48, 48, pixels[0].data()}, {128, 128, pixels[1].data()}};
    glfwSetWindowIcon(window, 2, icons);
  }
  return window;
}

double MillisecondsSince(Clock::time_point t) { return 1000.0 * Seconds(Clock::now() - t); }

// The first frame of a fresh save's menu in the window, timed from the program's start, and
// where the time went.
int RunStartBench(GLFWwindow* window, render::Renderer& renderer, const Options& options,
                  const WindowOptions& windowOptions, double windowMs, double rendererMs) {
  const auto t0 = Clock::now();
  Session session(options, MakeTemporaryDataDirectory(), options.seed.value_or(1));
  session.Start();
  double sessionMs = 0.0, drawMs = 0.0;
  int w = 0, h = 0;
  HostParts parts;
  parts.picture = [&](engine::Engine& engine) {
    sessionMs = MillisecondsSince(t0);
    const auto t1 = Clock::now();
    glfwGetFramebufferSize(window, &w, &h);
    renderer.Draw(engine, w, h);
    glfwSwapBuffers(window);
    glFinish();
    drawMs = MillisecondsSince(t1);
  };
  HostFrame(session, FrameTime::Fixed(1), parts);
  std::printf(
      "ankh-runner: first frame in the window %.0f ms after launch (window %.0f ms, renderer %.0f ms, "
      "game %.0f ms, first frame %.0f ms at %dx%d)\n",
      MillisecondsSince(windowOptions.launched), windowMs, rendererMs, sessionMs, drawMs, w, h);
  return 0;
}

int RunPlay(GLFWwindow* window, render::Renderer& renderer, const Options& options) {
  // One game at a time keeps its progress in a folder: a second window on it plays, and keeps
  // nothing, settings included.
  const std::string folder = options.dataDirectory.empty() ? engine::XdgDataDirectory() : options.dataDirectory;
  engine::EnsureDirectory(folder);
  const DataFolderLock lock(folder);
  Session session(options, folder,
                  options.seed.value_or(static_cast<std::uint64_t>(Clock::now().time_since_epoch().count())),
                  lock.inUse());
  session.Start();
  engine::Engine& engine = session.engine();
  WindowHost host(window, session);

  // The settings live in the configuration folder, not in the save; from the place beside the
  // save, where they were kept before, they are moved once. A window draws at its own size and
  // does not vibrate, so the panel offers neither choice; the file keeps what another host chose.
  const std::string settingsDirectory = SettingsDirectory(!options.dataDirectory.empty(), engine.DataDirectory());
  const Settings loaded =
      lock.inUse() ? LoadSettings(settingsDirectory) : LoadSettingsMovingOld(settingsDirectory, engine.DataDirectory());
  ApplySettings(loaded, engine);
  SettingsKeeper settingsFile(settingsDirectory, loaded);
#ifdef ANKH_HAS_SOUND
  audio::SoundOutput sound;
  sound.SetSoundOn(loaded.sound);
  sound.SetMusicOn(loaded.music);
  // Without a sound device the game goes on silently, and says so once.
  if (!sound.Open()) std::fprintf(stderr, "ankh-runner: no sound device: playing silent\n");
#endif

  HostParts parts;
  parts.input = [&] { host.BeforeFrame(); };
  parts.settings = lock.inUse() ? nullptr : &settingsFile;  // a second game keeps nothing
#ifdef ANKH_HAS_SOUND
  parts.sound = [&](engine::Engine& e) { sound.Update(e); };
#endif
  parts.picture = [&](engine::Engine& e) {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    if (w > 0 && h > 0 && !host.iconified()) {
      renderer.Draw(e, w, h);
      glfwSwapBuffers(window);
    }
  };
  auto last = Clock::now();
  while (!glfwWindowShouldClose(window)) {
    if (host.iconified()) {
      // Nothing to draw and nobody playing: sleep until the window comes back, then start the
      // clock afresh so the time away is not one huge step.
      glfwWaitEvents();
      last = Clock::now();
      continue;
    }
    glfwPollEvents();
    const auto now = Clock::now();
    HostFrame(session, FrameTime::Measured(Seconds(now - last)), parts);
    last = now;
  }
  return 0;
}

}  // namespace

std::optional<int> RunWindow(const Options& options, const WindowOptions& windowOptions) {
  const bool offscreen =
      !windowOptions.screenshotPath.empty() || windowOptions.benchRender || !windowOptions.pixelMeasure.empty();
  // Mesa's software rasteriser takes a thread per core unless told; two keep the offscreen
  // figures comparable from machine to machine and leave cores to parallel tests.
  if (offscreen || windowOptions.benchStart) ::setenv("LP_NUM_THREADS", "2", 0);
  const auto opening = Clock::now();
  glfwSetErrorCallback([](int, const char* message) { std::fprintf(stderr, "ankh-runner: window: %s\n", message); });
  if (!glfwInit()) return std::nullopt;
  // With a display to open it on, the interface's icon atlas is painted on a second core while
  // the window opens, which is the driver's work more than ours.
  std::future<render::IconAtlas> atlas = std::async(std::launch::async, render::BuildIconAtlas);
  GLFWwindow* window = OpenWindow(!offscreen);
  if (!window) {
    glfwTerminate();
    return std::nullopt;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(offscreen ? 0 : 1);  // vsync when playing

  const double windowMs = MillisecondsSince(opening);
  const auto initialising = Clock::now();
  int status = 0;
  {
    render::Renderer renderer;
    std::string error;
    render::KeepIconAtlasAhead(atlas.get().rgba);
    if (!renderer.Init(error, content::InterfaceWords(), GlyphAtlasPath())) {
      std::fprintf(stderr, "ankh-runner: %s\n", error.c_str());
      glfwDestroyWindow(window);
      glfwTerminate();
      return std::nullopt;
    }
    if (windowOptions.benchStart)
      status = RunStartBench(window, renderer, options, windowOptions, windowMs, MillisecondsSince(initialising));
    else if (windowOptions.benchRender) status = RunBench(renderer, options, windowOptions);
    else if (!windowOptions.pixelMeasure.empty())
      status = RunPixelMeasure(GlyphAtlasPath(), windowOptions.pixelMeasure);
    else if (offscreen) status = RunScreenshot(renderer, options, windowOptions);
    else status = RunPlay(window, renderer, options);
  }
  glfwDestroyWindow(window);
  glfwTerminate();
  return status;
}

}  // namespace app
