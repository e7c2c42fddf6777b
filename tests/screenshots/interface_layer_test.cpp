// interface_layer_test.cpp: the interface laid from the layer it keeps while it stands still
// looks as the widgets drawn straight over the scene do, to within two levels of colour (the
// layer's own rounding, twice), and a change shows at once. Needs a GL ES 3.0 context: run under
// a virtual X server.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/offscreen_target.h"
#include "content/interface_words.h"
#include "content/levels.h"
#include "engine/engine.h"
#include "engine/scripted_ad_service.h"
#include "engine/widgets.h"
#include "render/interface_layer.h"
#include "render/renderer.h"
#include "screenshots/hidden_gl_context.h"

namespace {

using InterfaceLayerPixels = screenshottest::HiddenGlContext;

std::vector<unsigned char> Read(int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

int MaxDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  int most = 0;
  for (std::size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(a[i] - b[i]));
  return most;
}

TEST_F(InterfaceLayerPixels, AStillInterfaceLooksAsDrawnAndAChangeShowsAtOnce) {
  const std::string dir = (std::filesystem::path(testing::TempDir()) / "ankh-layer").string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::EngineConfig config;
  config.dataDirectory = dir;
  config.adService = [](engine::Engine&) { return std::make_unique<engine::ScriptedAdService>(); };
  engine::Engine e(config);
  content::RegisterLevels(e);
  e.LoadLevelNow("Menu");
  e.RunFrames(30, 1.0 / 60.0);

  for (const auto& [width, height] : {std::pair{390, 844}, std::pair{1280, 720}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    app::OffscreenTarget target(width, height);
    ASSERT_TRUE(target.complete());
    render::Renderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init(error, content::InterfaceWords())) << error;
    // The frame is drawn straight until it has stood still a while; then it fills the layer
    // and lays it; after that it only lays it.
    auto still = [&] {
      for (int i = 0; i < render::InterfaceLayer::kStillFrames; ++i) renderer.Draw(e, width, height);
    };
    renderer.Draw(e, width, height);
    const std::vector<unsigned char> drawn = Read(width, height);
    still();
    const std::vector<unsigned char> filled = Read(width, height);
    renderer.Draw(e, width, height);
    const std::vector<unsigned char> laid = Read(width, height);
    EXPECT_LE(MaxDifference(drawn, filled), 2);
    EXPECT_EQ(filled, laid);
    // A label that changes is drawn as it now says, the very frame it changes.
    engine::GameObject* best = e.FindByName("Menu Best Text");
    ASSERT_NE(best, nullptr);
    best->GetComponent<engine::Text>()->text = "BEST " + std::to_string(width * 7);
    renderer.Draw(e, width, height);
    const std::vector<unsigned char> changed = Read(width, height);
    EXPECT_GT(MaxDifference(laid, changed), 64);
    still();
    renderer.Draw(e, width, height);
    EXPECT_LE(MaxDifference(changed, Read(width, height)), 2);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
