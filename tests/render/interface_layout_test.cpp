// The real levels' interface on 16:9 and 9:16 screens: what can be pressed stays on the screen,
// clear of every other control and of the banner, and every sprite has a look of its own and
// the levels' words for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/interface_words.h"
#include "content/level_fixture.h"
#include "engine/screen_layout.h"
#include "game/flow/menu_scene.h"
#include "game/flow/run_summary.h"
#include "game/shop/dances_manager.h"
#include "render/interface_painter.h"
#include "render/interface_pass.h"
#include "render/ui_looks.h"

namespace rendertest {
namespace {

using engine::PixelRect;
using engine::Vec2;

struct Size {
  int w, h;
};
const Size kSizes[] = {{1280, 720}, {720, 1280}, {1920, 1080}, {1080, 2340}, {390, 844}, {844, 390}};

struct InterfaceLayout : contenttest::LevelTest {
  render::TextAtlas font;
  void SetUp() override {
    contenttest::LevelTest::SetUp();
    std::string error;
    if (!font.Bake(render::kDefaultFontPath, error)) font.Bake(render::kFallbackFontPath, error);
  }
  // Checks the widgets on top: those after the last backing drawn, as a player sees them.
  void CheckScreen(const std::string& what) {
    const std::vector<engine::Widget*> all = engine::WidgetsInDrawOrder(*e);
    std::size_t top = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
      if (engine::IsBacking(*all[i])) top = i + 1;
    for (const Size& size : kSizes)
      for (const bool banner : {false, true}) {
        SCOPED_TRACE(testing::Message() << what << " at " << size.w << "x" << size.h
                                        << (banner ? " with the banner" : ""));
        const engine::CanvasFit fit(size.w, size.h, banner);
        const PixelRect screen{Vec2(-0.5f), fit.screen + Vec2(0.5f)};
        std::vector<std::pair<const engine::Widget*, PixelRect>> controls;
        for (std::size_t i = top; i < all.size(); ++i) {
          const engine::Widget& w = *all[i];
          const PixelRect r = fit.Place(w);
          const std::string& name = w.gameObject().name;
          EXPECT_TRUE(screen.Contains(r.min) && screen.Contains(r.max)) << name << " leaves the screen";
          if (dynamic_cast<const engine::Button*>(&w)) controls.emplace_back(&w, r);
          // A label counts as what it covers; one on its own button is that button's.
          const auto* text = dynamic_cast<const engine::Text*>(&w);
          const engine::GameObject* owner = w.gameObject().parent();
          if (text && !text->text.empty() && !(owner && owner->GetComponent<engine::Button>()))
            controls.emplace_back(&w, render::LabelInk(*text, r, fit.scale, font));
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
          if (banner) {
            EXPECT_FALSE(controls[i].second.Overlaps(engine::BannerStrip(fit))) << controls[i].first->gameObject().name;
          }
          for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i].second.Overlaps(controls[j].second))
                << controls[i].first->gameObject().name << " and " << controls[j].first->gameObject().name;
        }
      }
  }
  void Press(const char* name) {
    engine::GameObject* button = Named(name);
    ASSERT_NE(button, nullptr) << name;
    Click(*button);
    Frames(2);
  }
};

TEST_F(InterfaceLayout, EveryMenuScreenFitsWithoutOverlaps) {
  Open("Menu");
  Frames(5);
  CheckScreen("the menu view");
  Press("Characters Button");
  CheckScreen("the character selection");
  Press("Select BoyNems Button");
  CheckScreen("the purchase question");
  Press("No Purchase Button");
  Press("Close Selection Button");
  Press("Settings Button");
  CheckScreen("the settings");
  Press("Close Settings Button");
  Press("Dances Button");
  CheckScreen("the dances");
  Press("DefaultGirl Dance One Button");
  CheckScreen("a dance's purchase");
  Press("No Dance Button");
  Press("Close Dances Button");
  Press("Best Scores Button");
  CheckScreen("the best runs");
  Press("Close Best Scores Button");
  Press("Missions Button");
  CheckScreen("the missions");
}

// Every control of both levels, shown or not, at least 44 CSS pixels on its shorter side on a
// phone 390 x 844 CSS pixels held either way up (pixel ratio 1: the layout scales with the
// screen, so any ratio gives the same CSS sizes), the advert's close control too.
TEST_F(InterfaceLayout, EveryControlIsAFingertipWideOnAPhoneEitherWayUp) {
  constexpr float kFingertip = 44.0f;
  for (const Size size : {Size{390, 844}, Size{844, 390}}) {
    for (const bool banner : {false, true}) {
      const engine::CanvasFit fit(size.w, size.h, banner);
      SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << (banner ? " with the banner" : ""));
      const Vec2 close = engine::AdvertCloseControl(fit).size();
      EXPECT_GE(std::min(close.x, close.y), kFingertip) << "the advert's close control";
      for (const char* level : {"Menu", "Gameplay"}) {
        Open(level);
        int controls = 0;
        float smallest = 1e9f;
        for (engine::GameObject* o : Objects())
          for (const auto& c : o->components())
            if (const auto* button = dynamic_cast<const engine::Button*>(c.get())) {
              ++controls;
              const Vec2 placed = fit.Place(*button).size();
              smallest = std::min(smallest, std::min(placed.x, placed.y));
              EXPECT_GE(std::min(placed.x, placed.y), kFingertip) << level << ": " << o->name;
            }
        EXPECT_GT(controls, 5) << level;
        RecordProperty(std::string(level) + "_" + std::to_string(size.w) + "x" + std::to_string(size.h) +
                           (banner ? "_banner" : "") + "_smallest_css_px",
                       std::to_string(smallest));
      }
    }
  }
}

TEST_F(InterfaceLayout, EveryRunScreenFitsWithoutOverlaps) {
  Open("Gameplay");
  Frames(30);
  CheckScreen("the run");
  // The longest words the missions' labels take, shown as during a run and at its end.
  const auto say = [&](const char* label, const char* text) {
    engine::GameObject* o = Named(label);
    if (o) o->GetComponent<engine::Text>()->text = text;
    return o;
  };
  engine::GameObject* notice = say("Mission Notice", "MISSION DONE: Pull in 140 coins with a scarab  +290");
  engine::GameObject* magnet = say("Magnet Time Label", "SCARAB 10s");
  ASSERT_TRUE(notice && magnet);
  notice->SetActive(true);
  magnet->SetActive(true);
  CheckScreen("the run with a mission's notice and the scarab's time");
  notice->SetActive(false);
  magnet->SetActive(false);
  ASSERT_TRUE(say("Run Missions Text", "2 MISSIONS DONE +290 GOLD, 1 MOVED ON"));
  Press("Pause Button");
  CheckScreen("the pause panel");
  Press("Resume Button");
  engine::GameObject* over = Named("Game Over Panel");
  ASSERT_NE(over, nullptr);
  over->SetActive(true);
  Frames(1);
  CheckScreen("the game-over panel");
}

TEST_F(InterfaceLayout, EverySpriteOfTheLevelsHasALookOfItsOwnAndItsWords) {
  const engine::UiWords words = content::InterfaceWords();
  for (const char* level : {"Menu", "Gameplay"}) {
    Open(level);
    int sprites = 0;
    for (engine::GameObject* o : Objects())
      for (const auto& c : o->components())
        if (const auto* image = dynamic_cast<const engine::Image*>(c.get()); image && !image->sprite.empty()) {
          ++sprites;
          SCOPED_TRACE(std::string(level) + ": " + image->sprite);
          const render::Look look = render::LookFor(image->sprite, words);
          EXPECT_NE(look.shape, render::Shape::Fallback);
          // Whatever carries words has the levels' words for it.
          const bool worded = look.shape == render::Shape::Button || look.shape == render::Shape::Tile ||
                              look.shape == render::Shape::PriceTag || look.shape == render::Shape::Mark ||
                              look.shape == render::Shape::Hint;
          if (worded) {
            EXPECT_NE(look.label, "");
          }
          // A hint's second line, the big portrait's name, a dance tile's owner.
          const std::string& sprite = image->sprite;
          const bool captioned = look.shape == render::Shape::Hint ||
                                 (look.shape == render::Shape::Portrait && sprite.rfind("Portrait ", 0) == 0) ||
                                 (look.shape == render::Shape::Tile && sprite.find(" Dance ") != std::string::npos);
          if (captioned) {
            EXPECT_NE(look.caption, "");
          }
        }
    EXPECT_GT(sprites, 5) << level;
  }
  EXPECT_EQ(render::LookFor("Something New", words).shape, render::Shape::Fallback);
  // Set at run time: the continue control without a key to pay with.
  const render::Look noContinue = render::LookFor(game::RunSummary::kNoContinueSprite, words);
  EXPECT_NE(noContinue.shape, render::Shape::Fallback);
  EXPECT_NE(noContinue.label, "");
  // Prices come from the shop's own figures.
  EXPECT_EQ(render::LookFor("Price Tag BoyRedCrown", words).price, game::MenuScene::kPrices[3]);
  EXPECT_EQ(render::LookFor("Price Tag BoyRedCrown", words).label, std::to_string(game::MenuScene::kPrices[3]));
  EXPECT_EQ(render::LookFor("BoyNems Dance Two Price Tag", words).price, game::DancesManager::kDancePrice);
}

// The picture says only what it is handed: every word and price from the table, none of its own.
TEST(InterfaceWords, TheLooksSayWhatTheTableHandedInSays) {
  engine::UiWords words;
  words.labels = {
      {"Play Button", "GO"}, {"Yes * Button", "TAKE"}, {"* Dance Two Button", "STEP 2"}, {"*Sound*", "NOISE"}};
  words.captions = {{"Jump Hint", "hop"}};
  words.lookNames = {{"BoyNems", "Nems"}};
  words.lookPrices = {{"BoyNems", 7}};
  words.dancePrice = 3;
  const struct {
    const char* sprite;
    std::string label, caption;
    int price;
  } cases[] = {
      {"Play Button", "GO", "", 0},
      {"Missions Button", "", "", 0},  // a word the table lacks: none
      {"Yes Dance Button", "TAKE", "", 0},
      {"Jump Hint", "", "hop", 0},
      {"Select BoyNems Button", "Nems", "", 0},
      {"Portrait BoyNems", "", "Nems", 0},
      {"BoyNems Dance Two Button", "STEP 2", "Nems", 0},
      {"Price Tag BoyNems", "7", "", 7},
      {"Price Tag Anubis", "0", "", 0},
      {"GirlCrown Dance One Price Tag", "3", "", 3},
      {"Sound Button", "NOISE", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    const render::Look look = render::LookFor(c.sprite, words);
    EXPECT_EQ(look.label, c.label);
    EXPECT_EQ(look.caption, c.caption);
    EXPECT_EQ(look.price, c.price);
  }
}

}  // namespace
}  // namespace rendertest
