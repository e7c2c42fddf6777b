// blank_window.cpp: the floor `ankh-runner --bench-start` is set against: a window opened as the
// game opens its own (GL ES 3.0, 1280 x 720), cleared once and shown, timed from the program's
// start to the first frame finished, as the game times its first menu frame.
//   ankh-blank-window     prints "blank window: first frame N ms after launch"
// Depends on: GLFW, GL ES 3 (the system's libraries).
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
  const char* usage = "usage: ankh-blank-window   (open a blank window, draw one frame, say how long it took)\n";
  if (argc > 1) {
    const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
    if (!help) std::fprintf(stderr, "ankh-blank-window: unknown option %s\n", argv[1]);
    std::fputs(usage, help ? stdout : stderr);
    return help ? 0 : 2;
  }
  if (!glfwInit()) {
    std::fprintf(stderr, "ankh-blank-window: no display\n");
    return 1;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  GLFWwindow* window = glfwCreateWindow(1280, 720, "blank", nullptr, nullptr);
  if (!window) {
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    window = glfwCreateWindow(1280, 720, "blank", nullptr, nullptr);
  }
  if (!window) {
    std::fprintf(stderr, "ankh-blank-window: no GL ES 3 window\n");
    glfwTerminate();
    return 1;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  int w = 0, h = 0;
  glfwGetFramebufferSize(window, &w, &h);
  glViewport(0, 0, w, h);
  glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glfwSwapBuffers(window);
  glFinish();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched).count();
  std::printf("blank window: first frame %.0f ms after launch (%dx%d)\n", ms, w, h);
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
