// Where widgets land on 16:9 and 9:16 screens, under the banner, and in which order they lie.
#include "engine/screen_layout.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "probe.h"

namespace {

using engine::CanvasFit;
using engine::PixelRect;
using engine::Vec2;
using engine::WidgetRect;

struct Screen {
  int w, h;
  float scale;  // pixels per canvas unit
};
// Portrait matches the canvas's width, landscape kLandscapeHeight of its height.
const Screen kScreens[] = {
    {1280, 720, 720.0f / engine::kLandscapeHeight},
    {1920, 1080, 1080.0f / engine::kLandscapeHeight},
    {720, 1280, 720.0f / 1080.0f},
    {1080, 2340, 1.0f},
    {1080, 1920, 1.0f},
    {3000, 720, 720.0f / engine::kLandscapeHeight},
};

TEST(ScreenLayout, AnchorsAreFractionsOfTheRealScreen) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    const CanvasFit fit(s.w, s.h);
    EXPECT_NEAR(fit.scale, s.scale, 1e-5f);
    const Vec2 screen(static_cast<float>(s.w), static_cast<float>(s.h));
    // A corner button sits in that corner of the window, whatever its shape.
    const PixelRect topRight = fit.Place({Vec2(1.0f, 1.0f), Vec2(-100.0f, -100.0f), Vec2(120.0f)});
    EXPECT_NEAR(topRight.max.x, screen.x - 40.0f * s.scale, 0.01f);
    EXPECT_NEAR(topRight.max.y, screen.y - 40.0f * s.scale, 0.01f);
    const PixelRect bottomLeft = fit.Place({Vec2(0.0f, 0.0f), Vec2(100.0f, 100.0f), Vec2(120.0f)});
    EXPECT_NEAR(bottomLeft.min.x, 40.0f * s.scale, 0.01f);
    EXPECT_NEAR(bottomLeft.min.y, 40.0f * s.scale, 0.01f);
    const PixelRect centre = fit.Place({Vec2(0.5f), Vec2(0.0f), Vec2(200.0f, 100.0f)});
    EXPECT_NEAR(centre.centre().x, screen.x * 0.5f, 0.01f);
    EXPECT_NEAR(centre.size().x, 200.0f * s.scale, 0.01f);
    // The screen holds the canvas's width and the panels' height, so nothing laid out on the
    // canvas leaves it.
    EXPECT_GE(fit.units().x, engine::kCanvasWidth - 0.01f);
    EXPECT_GE(fit.units().y, std::min(engine::kCanvasHeight, engine::kLandscapeHeight) - 0.01f);
    // A panel's backing fills the screen, not a centre column.
    const PixelRect backing = fit.Place({Vec2(0.5f), Vec2(0.0f), Vec2(1080.0f, 1920.0f)});
    EXPECT_EQ(backing.min, Vec2(0.0f));
    EXPECT_EQ(backing.max, screen);
    // The advert's close control is on the screen, in its top-right corner.
    const PixelRect close = engine::AdvertCloseControl(fit);
    EXPECT_TRUE(PixelRect({Vec2(0.0f), screen}).Contains(close.min));
    EXPECT_TRUE(PixelRect({Vec2(0.0f), screen}).Contains(close.max));
    EXPECT_GT(close.min.x, screen.x * 0.5f);
    EXPECT_GT(close.min.y, screen.y * 0.5f);
  }
}

TEST(ScreenLayout, TheBannerLiftsBottomWidgetsOnly) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    const CanvasFit plain(s.w, s.h), lifted(s.w, s.h, true);
    const WidgetRect bottom{Vec2(0.5f, 0.0f), Vec2(-300.0f, 100.0f), Vec2(300.0f, 120.0f)};
    const WidgetRect top{Vec2(0.0f, 1.0f), Vec2(220.0f, -80.0f), Vec2(400.0f, 100.0f)};
    const WidgetRect middle{Vec2(0.0f, 0.5f), Vec2(200.0f, -200.0f), Vec2(300.0f, 120.0f)};
    const PixelRect strip = engine::BannerStrip(lifted);
    EXPECT_TRUE(plain.Place(bottom).Overlaps(strip));
    EXPECT_FALSE(lifted.Place(bottom).Overlaps(strip));
    EXPECT_NEAR(lifted.Place(bottom).min.y - plain.Place(bottom).min.y, engine::kBannerLift * s.scale, 0.01f);
    EXPECT_EQ(lifted.Place(top).min, plain.Place(top).min);
    EXPECT_EQ(lifted.Place(middle).min, plain.Place(middle).min);
    // The strip is the banner's size at the bottom centre.
    EXPECT_NEAR(strip.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(strip.centre().x, static_cast<float>(s.w) * 0.5f, 0.01f);
    EXPECT_NEAR(strip.size().y, engine::kBannerSize.y * s.scale, 0.01f);
  }
}

TEST(ScreenLayout, WidgetsLieInHierarchyOrderNotCreationOrder) {
  engine::Engine e(enginetest::TestConfig());
  engine::GameObject& canvas = e.CreateObject("Canvas");
  engine::GameObject& view = canvas.AddChild("View");
  engine::GameObject& panel = canvas.AddChild("Panel");
  auto& backing = panel.AddComponent<engine::Image>();
  auto& inPanel = panel.AddChild("Panel Button").AddComponent<engine::Button>();
  // Made after the panel, yet part of the view beneath it.
  auto& inView = view.AddChild("View Button").AddComponent<engine::Button>();
  engine::GameObject& hidden = canvas.AddChild("Hidden");
  hidden.AddChild("Hidden Label").AddComponent<engine::Text>();
  hidden.SetActive(false);

  const std::vector<engine::Widget*> order = engine::WidgetsInDrawOrder(e);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], &inView);
  EXPECT_EQ(order[1], &backing);
  EXPECT_EQ(order[2], &inPanel);

  backing.rect.size = Vec2(engine::kCanvasWidth, engine::kCanvasHeight);
  EXPECT_TRUE(engine::IsBacking(backing));
  EXPECT_FALSE(engine::IsBacking(inPanel));
}

}  // namespace
