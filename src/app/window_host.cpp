// window_host.cpp: the GLFW window, its input translation and frame loop (window_host.h).
// Depends on: GLFW, render (renderer), session.h, player_input.h, stb_image_write (screenshots).
#define GLFW_INCLUDE_NONE
#include "app/window_host.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/player_input.h"
#include "app/session.h"
#include "render/renderer.h"

#ifdef ANKH_HAS_SOUND
#include "audio/sound_output.h"
#endif

namespace app {
namespace {

using engine::Vec2;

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
  }

  // Before each frame: the screen's size for the buttons, and the next step of a key swipe.
  void BeforeFrame() {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    input_.SetScreen(w, h);
    input_.FeedKeySwipes();
  }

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
        case GLFW_KEY_LEFT: case GLFW_KEY_A: input_.QueueKeySwipe(Vec2(-1.0f, 0.0f)); break;
        case GLFW_KEY_RIGHT: case GLFW_KEY_D: input_.QueueKeySwipe(Vec2(1.0f, 0.0f)); break;
        case GLFW_KEY_UP: case GLFW_KEY_W: input_.QueueKeySwipe(Vec2(0.0f, 1.0f)); break;
        case GLFW_KEY_DOWN: case GLFW_KEY_S: input_.QueueKeySwipe(Vec2(0.0f, -1.0f)); break;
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
  int windowedX_ = 100, windowedY_ = 100, windowedW_ = 1280, windowedH_ = 720;
};

bool WriteScreenshot(const std::string& path, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads bottom row first; a PNG starts at the top.
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

GLFWwindow* OpenWindow(bool visible) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  GLFWwindow* window = glfwCreateWindow(1280, 720, "Ankh Runner", nullptr, nullptr);
  if (!window) {
    // Some drivers give GL ES only through EGL.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    window = glfwCreateWindow(1280, 720, "Ankh Runner", nullptr, nullptr);
  }
  return window;
}

}  // namespace

std::optional<int> RunWindow(const Options& options, const WindowOptions& windowOptions) {
  glfwSetErrorCallback([](int, const char* message) { std::fprintf(stderr, "ankh-runner: window: %s\n", message); });
  if (!glfwInit()) return std::nullopt;
  const bool screenshot = !windowOptions.screenshotPath.empty();
  GLFWwindow* window = OpenWindow(true);
  if (!window) {
    glfwTerminate();
    return std::nullopt;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(screenshot ? 0 : 1);

  int status = 0;
  {
    render::Renderer renderer;
    std::string error;
    if (!renderer.Init(error)) {
      std::fprintf(stderr, "ankh-runner: %s\n", error.c_str());
      glfwDestroyWindow(window);
      glfwTerminate();
      return std::nullopt;
    }

    Options o = options;
    std::string dataDirectory = options.dataDirectory;  // empty: the player's own save
    if (screenshot) {
      // Screenshots play the autopilot on a fresh save, leaving the player's alone.
      o.bot = BotSkill::Human;
      if (dataDirectory.empty()) dataDirectory = MakeTemporaryDataDirectory();
    }
    Session session(o, dataDirectory, o.seed.value_or(screenshot ? 1 : static_cast<std::uint64_t>(
                                                                      std::chrono::steady_clock::now().time_since_epoch().count())));
    session.Start();
    WindowHost host(window, session);

    if (screenshot) {
      const auto frames = static_cast<long>(std::llround(windowOptions.screenshotSeconds / Session::kFrameSeconds));
      int w = 0, h = 0;
      double drawSeconds = 0.0;
      for (long i = 0; i < std::max(frames, 1L); ++i) {
        glfwPollEvents();
        session.Step();
        glfwGetFramebufferSize(window, &w, &h);
        const auto t0 = std::chrono::steady_clock::now();
        renderer.Draw(session.engine(), w, h);
        glFinish();
        drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (i + 1 < frames) glfwSwapBuffers(window);
      }
      std::printf("ankh-runner: %ld frames, %.2f ms to draw a frame on average\n", frames,
                  1000.0 * drawSeconds / static_cast<double>(std::max(frames, 1L)));
      if (!WriteScreenshot(windowOptions.screenshotPath, w, h)) {
        std::fprintf(stderr, "ankh-runner: cannot write %s\n", windowOptions.screenshotPath.c_str());
        status = 1;
      } else {
        std::printf("ankh-runner: wrote %s (%dx%d)\n", windowOptions.screenshotPath.c_str(), w, h);
      }
    } else {
#ifdef ANKH_HAS_SOUND
      audio::SoundOutput sound;
      sound.Open();  // without a sound device the game goes on silently
#endif
      auto last = std::chrono::steady_clock::now();
      while (!glfwWindowShouldClose(window)) {
        glfwPollEvents();
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
        last = now;
        host.BeforeFrame();
        session.engine().Frame(dt);
#ifdef ANKH_HAS_SOUND
        sound.Update(session.engine());
#endif
        int w = 0, h = 0;
        glfwGetFramebufferSize(window, &w, &h);
        if (w > 0 && h > 0) renderer.Draw(session.engine(), w, h);
        glfwSwapBuffers(window);
      }
    }
  }
  glfwDestroyWindow(window);
  glfwTerminate();
  return status;
}

}  // namespace app
