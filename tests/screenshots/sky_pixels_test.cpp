// sky_pixels_test.cpp: the sky as the shaders draw it is the sky the C++ sum works out
// (view/sky_colour.h), pixel by pixel: on the grids, whose blend may miss by a couple of levels,
// and in the square around the sun's disc, shaded per pixel. Needs a GL ES 3.0 context: run
// under a virtual X server.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/offscreen_target.h"
#include "engine/engine.h"
#include "render/sky_pass.h"
#include "render/view/sky_colour.h"
#include "screenshots/hidden_gl_context.h"

namespace {

using engine::Vec3;

using SkyPixels = screenshottest::HiddenGlContext;

TEST_F(SkyPixels, TheShadersDrawTheSumWorkedOutInCpp) {
  engine::EngineConfig config;
  config.dataDirectory = testing::TempDir();
  engine::Engine e(config);
  render::SkyPass sky;
  std::string error;
  ASSERT_TRUE(sky.Init(error)) << error;

  struct Case {
    const char* name;
    Vec3 forward;
    float tanHalf;
    int width, height;
  };
  // Into the sun (the disc, its glow and the per-pixel square), the menu's wide lens a little
  // up (the gradient's bend and the haze), a run's long lens along the horizon.
  const Case cases[] = {{"into the sun", render::kSunDisc, 0.3f, 160, 120},
                        {"wide, looking up", glm::normalize(Vec3(0.2f, 0.25f, 1.0f)), 1.0f, 120, 200},
                        {"long lens at the horizon", glm::normalize(Vec3(0.0f, 0.02f, 1.0f)), 0.06f, 90, 160}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    render::SceneView view;
    view.eye = Vec3(0.0f, 5.6f, 0.0f);
    view.forward = c.forward;
    view.right = glm::normalize(glm::cross(Vec3(0.0f, 1.0f, 0.0f), c.forward));
    view.up = glm::cross(c.forward, view.right);
    view.aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    view.tanHalf = c.tanHalf;
    view.tanHalfX = c.tanHalf * view.aspect;
    view.fogColor = Vec3(0.80f, 0.62f, 0.45f);

    app::OffscreenTarget target(c.width, c.height);
    ASSERT_TRUE(target.complete());
    glViewport(0, 0, c.width, c.height);
    sky.Draw(e, &view, c.width, c.height);
    sky.DrawSun();
    std::vector<unsigned char> pixels;
    target.Read(pixels);

    const render::SkyColors colours = render::SkyOf(e);
    float worst = 0.0f, sum = 0.0f;
    int compared = 0, sunPixels = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const float px = 2.0f * (static_cast<float>(x) + 0.5f) / static_cast<float>(c.width) - 1.0f;
        const float py = 2.0f * (static_cast<float>(y) + 0.5f) / static_cast<float>(c.height) - 1.0f;
        const Vec3 ray = view.forward + px * view.right * view.tanHalfX + py * view.up * view.tanHalf;
        // Below the horizon the desert covers the sky, and the sky stops short of it.
        if (glm::normalize(ray).y < 0.0f) continue;
        const Vec3 want = glm::clamp(render::SkyColourOf(ray, colours, view.fogColor), Vec3(0.0f), Vec3(1.0f));
        if (glm::dot(glm::normalize(ray), render::kSunDisc) > 0.9988f) ++sunPixels;
        const unsigned char* p = &pixels[4 * (static_cast<std::size_t>(y) * c.width + x)];
        for (int k = 0; k < 3; ++k) {
          const float miss = std::abs(static_cast<float>(p[k]) - 255.0f * want[k]);
          worst = std::max(worst, miss);
          sum += miss;
        }
        ++compared;
      }
    ASSERT_GT(compared, c.width * c.height / 3);
    if (c.forward == render::kSunDisc) {
      EXPECT_GT(sunPixels, 4);
    }
    // The grids keep within two levels of the sum where it is worked out, and a little more
    // between; rounding to 8 bits adds half a level.
    EXPECT_LT(worst, 3.5f);
    EXPECT_LT(sum / static_cast<float>(3 * compared), 1.0f);
  }
}

}  // namespace
