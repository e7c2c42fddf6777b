// shop_looks_test.cpp: the shops say what they sell, on the real "Menu" level: each character's
// tile shows that character's portrait and name, the one in use is marked by a widget of its
// own, locked tiles offer their price rather than "SELECT", each dance shows its own dancer, the
// big portrait names the character on show, and a purchase question shows what it offers.
// Depends on: content/level_fixture.h, content (looks), game (shop, menu), render/ui_looks.h.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/characters.h"
#include "content/interface_words.h"
#include "content/level_fixture.h"
#include "engine/screen_layout.h"
#include "game/data/data_management.h"
#include "game/flow/menu_scene.h"
#include "game/shop/dances_manager.h"
#include "game/shop/players_lists.h"
#include "render/ui_looks.h"

namespace rendertest {
namespace {

struct ShopLooks : contenttest::LevelTest {
  const engine::UiWords words = content::InterfaceWords();
  // The sprites on the screen now, as the painter sees them.
  std::set<std::string, std::less<>> Shown() {
    std::set<std::string, std::less<>> shown;
    for (const engine::Widget* w : engine::WidgetsInDrawOrder(*e))
      if (const auto* image = dynamic_cast<const engine::Image*>(w); image && !image->sprite.empty())
        shown.insert(image->sprite);
    return shown;
  }
  bool SelectDrawn(const std::string& look) {
    const std::string tag = "Select Tag " + look;
    const auto shown = Shown();
    return shown.count(tag) && render::Drawn(render::LookFor(tag, words), shown);
  }
  void Press(const std::string& name) {
    engine::GameObject* button = Named(name);
    ASSERT_NE(button, nullptr) << name;
    Click(*button);
  }
};

TEST_F(ShopLooks, TilesShowTheirOwnCharacterAndMarkTheOneInUse) {
  Frames(1);
  Press("Characters Button");
  for (int i = 0; i < content::kCharacterCount; ++i) {
    const std::string& look = content::kLooks[static_cast<std::size_t>(i)];
    SCOPED_TRACE(look);
    const render::Look tile = render::LookFor("Select " + look + " Button", words);
    EXPECT_EQ(tile.shape, render::Shape::Tile);
    EXPECT_EQ(tile.portrait, i);
    EXPECT_EQ(tile.label, content::CharacterName(i));
  }
  // A fresh save: the default boy in use, marked; the default girl and Anubis to be chosen; the
  // six bought ones locked, each with its price.
  std::set<std::string, std::less<>> shown = Shown();
  for (int i = 0; i < content::kCharacterCount; ++i) {
    const std::string& look = content::kLooks[static_cast<std::size_t>(i)];
    SCOPED_TRACE(look);
    EXPECT_EQ(shown.count("Selected Mark " + look), i == 0 ? 1u : 0u);
    const bool locked = i >= 2 && i <= 7;
    EXPECT_EQ(shown.count("Price Tag " + look), locked ? 1u : 0u);
    EXPECT_EQ(SelectDrawn(look), i == 1 || i == 8) << "SELECT on the tile";
  }

  // Choosing the default girl moves the mark; her select widget goes for good, and the
  // boy's, never taken away, offers him again.
  Press("Select DefaultGirl Button");
  shown = Shown();
  EXPECT_EQ(game::DataManagement::instance->selectedPlayers, 1);
  EXPECT_EQ(shown.count("Selected Mark DefaultGirl"), 1u);
  EXPECT_EQ(shown.count("Selected Mark DefaultBoy"), 0u);
  EXPECT_FALSE(Named("Select Tag DefaultGirl")->activeSelf());
  EXPECT_FALSE(SelectDrawn("DefaultGirl"));
  EXPECT_TRUE(SelectDrawn("DefaultBoy"));
  // The mark is a widget of its own, not one of the Part's select widgets.
  for (const auto& select : game::MenuScene::instance->select)
    EXPECT_EQ(select->sprite.rfind("Select Tag ", 0), 0u) << select->sprite;

  // Back to the boy: the mark follows, and the girl's tile no longer says SELECT (her widget
  // is gone until the level loads again).
  Press("Select DefaultBoy Button");
  shown = Shown();
  EXPECT_EQ(shown.count("Selected Mark DefaultBoy"), 1u);
  EXPECT_FALSE(SelectDrawn("DefaultBoy"));
  // After a reload the store's choice is marked from the start.
  Press("Select Anubis Button");
  Open("Menu");
  Press("Characters Button");
  shown = Shown();
  EXPECT_EQ(shown.count("Selected Mark Anubis"), 1u);
  EXPECT_EQ(shown.count("Selected Mark DefaultBoy"), 0u);
  EXPECT_FALSE(SelectDrawn("Anubis"));
  EXPECT_TRUE(SelectDrawn("DefaultBoy"));
}

TEST_F(ShopLooks, TheBigPortraitNamesTheCharacterOnShow) {
  Frames(1);
  Press("Characters Button");
  const auto* lists = e->FindComponent<game::PlayersLists>();
  ASSERT_NE(lists, nullptr);
  auto onShow = [&] {
    std::string sprite;
    for (const auto& child : lists->playersList)
      if (child && child->activeInHierarchy()) {
        EXPECT_EQ(sprite, "") << "two portraits on show";
        sprite = child->GetComponent<engine::Image>()->sprite;
      }
    return sprite;
  };
  for (int step = 0; step <= content::kCharacterCount; ++step) {
    const int index = step % content::kCharacterCount;
    const render::Look portrait = render::LookFor(onShow(), words);
    EXPECT_EQ(portrait.shape, render::Shape::Portrait);
    EXPECT_EQ(portrait.portrait, index);
    EXPECT_EQ(portrait.caption, content::CharacterName(index));
    Press("Portrait Right Button");
  }
  Press("Portrait Left Button");
  Press("Portrait Left Button");
  EXPECT_EQ(render::LookFor(onShow(), words).caption, "Anubis");
}

TEST_F(ShopLooks, EachDanceShowsItsOwnDancer) {
  Frames(1);
  const auto* shop = e->FindComponent<game::DancesManager>();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->dancesBtn.size(), static_cast<std::size_t>(game::DancesManager::kDanceCount));
  for (int i = 0; i < game::DancesManager::kDanceCount; ++i) {
    const render::Look look = render::LookFor(shop->dancesBtn[static_cast<std::size_t>(i)]->sprite, words);
    EXPECT_EQ(look.dance, i) << shop->dancesBtn[static_cast<std::size_t>(i)]->sprite;
    EXPECT_EQ(look.caption, content::CharacterName(1 + i / 2));
  }
}

TEST_F(ShopLooks, APurchaseQuestionShowsWhatItOffers) {
  Frames(1);
  game::DataManagement::instance->coinScore = 60000;
  Press("Characters Button");
  Press("Select GirlCrown Button");
  ASSERT_TRUE(Named("Purchase Panel")->activeInHierarchy());
  std::set<std::string, std::less<>> shown = Shown();
  EXPECT_EQ(shown.count("Offer GirlCrown"), 1u);
  EXPECT_EQ(render::LookFor("Offer GirlCrown", words).portrait, 5);
  Press("No Purchase Button");
  Press("Close Selection Button");
  Press("Dances Button");
  Press("BoyNems Dance Two Button");
  ASSERT_TRUE(Named("Dance Purchase Panel")->activeInHierarchy());
  shown = Shown();
  EXPECT_EQ(shown.count("Offer Dance 3"), 1u);
  EXPECT_EQ(render::LookFor("Offer Dance 3", words).dance, 3);
}

}  // namespace
}  // namespace rendertest
