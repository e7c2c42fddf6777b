// hidden_gl_context.h: a GL ES 3.0 context in a hidden window, made once for a test suite, for
// the tests that draw offscreen and read the pixels back. Needs an X server (xvfb-run).
#pragma once

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace screenshottest {

struct HiddenGlContext : testing::Test {
  static inline GLFWwindow* window = nullptr;

  static void SetUpTestSuite() {
    ASSERT_TRUE(glfwInit());
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window = glfwCreateWindow(64, 64, "test", nullptr, nullptr);
    if (!window) {
      glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
      window = glfwCreateWindow(64, 64, "test", nullptr, nullptr);
    }
    ASSERT_NE(window, nullptr);
    glfwMakeContextCurrent(window);
  }
  static void TearDownTestSuite() {
    if (window) glfwDestroyWindow(window);
    window = nullptr;
    glfwTerminate();
  }
};

}  // namespace screenshottest
