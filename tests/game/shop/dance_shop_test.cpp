// dance_shop_test.cpp: the dance shop in a menu level of its own, pressed the way the
// front-end presses it (a click queued on the widget's object, then a frame).
// Each dance offered, bought and picked through its own button and operations; the prompt
// when the gold is one short; a purchase that takes exactly the gold, neither picks the dance
// nor closes the panel, and is saved; only the last offer is bought; the confirmation panel
// holding the pointer while open; the picked dance pressed again doing nothing at all; the
// newest model dancing; price tags hidden again after a restart; a level with parts missing or
// lists too short; the model's four dance requests.
// Depends on: game/shop/{dances_manager,dances}.h, game/data (store, save file, reader),
// game/common/audio_manager.h, engine, game/common/test_engine.h, GoogleTest.
#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "game/common/audio_manager.h"
#include "game/common/test_engine.h"
#include "game/data/data_management.h"
#include "game/data/nrbf.h"
#include "game/data/save_file.h"
#include "game/shop/dances.h"
#include "game/shop/dances_manager.h"

namespace game {
namespace {

using engine::Animator;
using engine::Button;
using engine::GameObject;
using engine::Ref;

constexpr std::int32_t kPrice = DancesManager::kDancePrice;
constexpr std::size_t kDances = DancesManager::kDanceCount;

using Operation = void (DancesManager::*)();

struct DanceRow {
  const char* select;
  Operation selectOp;
  Operation buyOp;
  bool second;  // the second dance of its pair: "IsBellyDancing"
};

#define DANCE(select, buy, second) \
  DanceRow { #select, &DancesManager::select, &DancesManager::buy, second }
const DanceRow kRows[kDances] = {
    DANCE(SelectedDanceOneDefaultGirl, BuyDanceOne, false),
    DANCE(SelectedDanceTwoDefaultGirl, BuyDanceTwo, true),
    DANCE(SelectedDanceOneBoyNems, BuyDanceThree, false),
    DANCE(SelectedDanceTwoBoyNems, BuyDanceFour, true),
    DANCE(SelectedDanceOneBoyRedCrown, BuyDanceFive, false),
    DANCE(SelectedDanceTwoBoyRedCrow, BuyDanceSix, true),
    DANCE(SelectedDanceOneBoyWhiteCrown, BuyDanceSeven, false),
    DANCE(SelectedDanceTwoBoyWhiteCrow, BuyDanceEight, true),
    DANCE(SelectedDanceOneGirlCrown, BuyDanceNine, false),
    DANCE(SelectedDanceTwoGirlCrow, BuyDanceTen, true),
    DANCE(SelectedDanceOneGirlRedCrown, BuyDanceEleven, false),
    DANCE(SelectedDanceTwoGirlRedCrow, BuyDanceTwelve, true),
    DANCE(SelectedDanceOneGirlWhiteCrown, BuyDanceThirteen, false),
    DANCE(SelectedDanceTwoGirlWhiteCrow, BuyDanceFourteen, true),
    DANCE(SelectedDanceOneAnubis, BuyDanceFifteen, false),
    DANCE(SelectedDanceTwoAnubis, BuyDanceSixteen, true),
};
#undef DANCE

std::vector<bool> Only(std::size_t index, bool value = true) {
  std::vector<bool> flags(kDances, !value);
  flags[index] = value;
  return flags;
}

struct LevelOptions {
  std::size_t buttons = kDances;
  std::size_t tags = kDances;
};

// The menu level's dance panel, wired as the content wires it. The confirmation panel starts
// hidden and holds its confirm button (which closes it) and a decline button; two dancing
// models, the second made last.
class ShopDancesManager : public testing::Test {
 protected:
  void Open(LevelOptions options = {}) {
    engine::EngineConfig config;
    config.seed = 7;
    config.dataDirectory = dir.path();
    e = std::make_unique<engine::Engine>(config);
    e->RegisterLevel("Menu", [this, options](engine::Engine& en) { BuildLevel(en, options); });
    e->LoadLevelNow("Menu");  // the store reads the file on creation; start-ups come next frame
  }
  // The same game started again on the same save file.
  void Restart(LevelOptions options = {}) {
    e.reset();
    Open(options);
  }
  void Frame() { e->Frame(test::kFrame); }
  void Click(const Ref<GameObject>& widget) {
    e->input().QueuePointer(*widget, engine::PointerEvent::Click);
    e->Frame(test::kFrame);
  }

  DataManagement& store() const { return *DataManagement::instance; }
  DancesManager& shop() const { return *shop_; }
  GameDataManager Stored() const {
    const auto bytes = ReadWholeFile(store().SavePath(), 1 << 20).value_or(std::vector<std::uint8_t>{});
    const nrbf::Decoded d = nrbf::Read(bytes.data(), bytes.size());
    EXPECT_EQ(d.status, nrbf::Status::Record);
    return d.record ? *d.record : GameDataManager{};
  }
  std::vector<bool> TagsShown() const {
    std::vector<bool> shown;
    for (const Ref<GameObject>& tag : tags) shown.push_back(tag->activeSelf());
    return shown;
  }
  std::uint64_t Clicks() const { return clickSource->playSerial(); }
  const std::deque<std::string>& LogLines() const { return e->log().lines(); }

  test::TempDirectory dir;
  std::unique_ptr<engine::Engine> e;
  engine::AudioClipPtr clickClip = engine::MakeClip("click", 0.1f);
  Ref<DancesManager> shop_;
  std::vector<Ref<GameObject>> buttons, tags;
  Ref<GameObject> purchase, prompt, confirm, decline, goldLabel;
  Ref<engine::AudioSource> clickSource;
  Ref<Animator> olderDancer, dancer;

 private:
  void BuildLevel(engine::Engine& en, LevelOptions options) {
    en.CreateObject("Data Management").AddComponent<DataManagement>();
    GameObject& click = en.CreateObject("Click");
    auto& source = click.AddComponent<engine::AudioSource>();
    auto& audio = click.AddComponent<AudioManager>();
    audio.audioSource = &source;
    audio.clickClip = clickClip;
    clickSource = source;

    auto& manager = en.CreateObject("Dances Manager").AddComponent<DancesManager>();
    shop_ = manager;
    GameObject& panel = en.CreateObject("Dance Panel");
    buttons.clear();
    tags.clear();
    for (std::size_t i = 0; i < options.buttons; ++i) {
      auto& button = panel.AddChild("Dance " + std::to_string(i)).AddComponent<Button>();
      button.onClick.AddConfigured(manager, kRows[i].selectOp);
      manager.dancesBtn.emplace_back(button);
      buttons.emplace_back(button.gameObject());
    }
    for (std::size_t i = 0; i < options.tags; ++i) {
      auto& tag = panel.AddChild("Price " + std::to_string(i)).AddComponent<engine::Image>();
      manager.priceTagCoin.emplace_back(tag);
      tags.emplace_back(tag.gameObject());
    }
    auto& gold = panel.AddChild("Gold").AddComponent<engine::Text>();
    manager.coinText = gold;
    goldLabel = gold.gameObject();

    GameObject& offer = en.CreateObject("Purchase");
    auto& yes = offer.AddChild("Yes").AddComponent<Button>();
    yes.onClick.AddConfigured(manager, &DancesManager::YesButThisDance);
    auto& no = offer.AddChild("No").AddComponent<Button>();
    no.onClick.AddConfigured([p = Ref<GameObject>(offer)] { p->SetActive(false); });
    offer.SetActive(false);
    GameObject& shortOfGold = en.CreateObject("Promote To Buy Coins");
    shortOfGold.SetActive(false);
    manager.purchase = offer;
    manager.PromoteTobuyCoins = shortOfGold;
    manager.yesPurchaseTank = yes;
    purchase = offer;
    prompt = shortOfGold;
    confirm = yes.gameObject();
    decline = no.gameObject();

    for (Ref<Animator>* model : {&olderDancer, &dancer}) {
      GameObject& o = en.CreateObject("Dancer");
      *model = o.AddComponent<Animator>();
      o.AddComponent<Dances>();
    }
  }
};

std::string GoldText(const Ref<GameObject>& label) { return label->GetComponent<engine::Text>()->text; }

// --- each dance through its own button and operations ---------------------------------------

class ShopDanceTable : public ShopDancesManager, public testing::WithParamInterface<std::size_t> {};

TEST_P(ShopDanceTable, IsOfferedBoughtAndPickedThroughItsOwnButton) {
  const std::size_t i = GetParam();
  const auto index = static_cast<std::int32_t>(i);
  const DanceRow& row = kRows[i];
  SCOPED_TRACE(row.select);
  Open();
  store().coinScore = kPrice;
  store().selectedDances = (index + 1) % static_cast<std::int32_t>(kDances);
  Frame();

  Click(buttons[i]);
  ASSERT_TRUE(purchase->activeSelf());
  Click(confirm);
  EXPECT_FALSE(purchase->activeSelf());
  EXPECT_EQ(*store().dances, Only(i));
  EXPECT_EQ(*Stored().GetDances(), Only(i));
  EXPECT_EQ(store().coinScore, 0);
  EXPECT_EQ(TagsShown(), Only(i, false));
  EXPECT_TRUE(LogLines().empty());

  Click(buttons[i]);
  EXPECT_EQ(LogLines(), std::deque<std::string>{"SelectedDances " + std::to_string(i)});
  EXPECT_EQ(Stored().GetSelectedDances(), index);
  EXPECT_EQ(dancer->GetBool("IsDancing"), !row.second);
  EXPECT_EQ(dancer->GetBool("IsBellyDancing"), row.second);
  EXPECT_EQ(Clicks(), 1u) << "only the pick sounds";
  EXPECT_EQ(clickSource->playingClip(), clickClip);
}

INSTANTIATE_TEST_SUITE_P(Dances, ShopDanceTable, testing::Range<std::size_t>(0, kDances),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return std::string(kRows[info.param].select);
                         });

TEST_F(ShopDancesManager, EachBuyOperationBuysItsOwnDance) {
  Open();
  store().coinScore = static_cast<std::int32_t>(kDances) * kPrice;
  Frame();
  std::vector<bool> bought(kDances, false);
  for (std::size_t i = 0; i < kDances; ++i) {
    (shop().*kRows[i].buyOp)();
    bought[i] = true;
    EXPECT_EQ(*store().dances, bought) << "after buying dance " << i;
  }
  EXPECT_EQ(store().coinScore, 0);
}

// --- offers and purchases --------------------------------------------------------------------

TEST_F(ShopDancesManager, OneGoldShortShowsOnlyThePromptAndSavesNothing) {
  Open();
  store().coinScore = kPrice - 1;  // not saved: a save would put it in the file
  Frame();
  Click(buttons[6]);
  EXPECT_TRUE(prompt->activeSelf());
  EXPECT_FALSE(purchase->activeSelf());
  EXPECT_EQ(shop().yesPurchaseTank->onClick.listenerCount(), 0u);
  EXPECT_EQ(store().coinScore, kPrice - 1);
  EXPECT_EQ(*store().dances, std::vector<bool>(kDances, false));
  EXPECT_EQ(Stored().GetCoinScore(), 0);
  EXPECT_EQ(Clicks(), 0u);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ShopDancesManager, BuyingTakesExactlyThePriceAndNeitherPicksNorClosesThePanel) {
  Open();
  store().coinScore = kPrice;
  Frame();
  EXPECT_EQ(GoldText(goldLabel), "5000");
  Click(buttons[6]);
  ASSERT_TRUE(purchase->activeSelf());
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_FALSE(Stored().GetDances()->at(6)) << "the offer itself saves nothing";
  EXPECT_EQ(Clicks(), 0u);

  // The buy alone, without the confirm button's own handler that closes the panel.
  shop().BuyDanceSeven();
  EXPECT_EQ(store().coinScore, 0);
  EXPECT_EQ(GoldText(goldLabel), "0");
  EXPECT_EQ(*store().dances, Only(6));
  EXPECT_EQ(TagsShown(), Only(6, false));
  const GameDataManager saved = Stored();
  EXPECT_EQ(*saved.GetDances(), Only(6));
  EXPECT_EQ(saved.GetCoinScore(), 0);
  EXPECT_EQ(store().selectedDances, 0);
  EXPECT_EQ(shop().selectedDances, 0);
  EXPECT_TRUE(purchase->activeSelf());
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(Clicks(), 0u);
}

TEST_F(ShopDancesManager, OnlyTheLastOfferIsBought) {
  Open();
  store().coinScore = 3 * kPrice;
  Frame();
  // As handlers: through the pointer the open panel keeps the second press from arriving.
  shop().SelectedDanceTwoBoyNems();
  shop().SelectedDanceTwoBoyWhiteCrow();
  const engine::ClickEvent& onClick = shop().yesPurchaseTank->onClick;
  EXPECT_EQ(onClick.listenerCount(), 1u);
  EXPECT_EQ(onClick.configuredCount(), 1u) << "the level's own handler stays";

  Click(confirm);
  EXPECT_EQ(*store().dances, Only(7));
  EXPECT_EQ(store().coinScore, 2 * kPrice);
  EXPECT_FALSE(purchase->activeSelf());
}

TEST_F(ShopDancesManager, TheOpenPanelHoldsThePointer) {
  Open();
  store().coinScore = 3 * kPrice;
  (*store().dances)[9] = true;
  Frame();
  ASSERT_NE(purchase->GetComponent<engine::ModalPanel>(), nullptr);

  Click(buttons[3]);
  ASSERT_TRUE(purchase->activeSelf());
  Click(buttons[7]);  // would take over the confirm button
  Click(buttons[9]);  // would pick a bought dance
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(store().selectedDances, 0);
  EXPECT_EQ(Clicks(), 0u);

  Click(confirm);
  EXPECT_FALSE(purchase->activeSelf());
  std::vector<bool> bought(kDances, false);
  bought[3] = bought[9] = true;
  EXPECT_EQ(*store().dances, bought);
  EXPECT_EQ(store().coinScore, 2 * kPrice);

  // Closed, the panel lets the shop be pressed again; its decline button works while open.
  Click(buttons[7]);
  ASSERT_TRUE(purchase->activeSelf());
  Click(decline);
  EXPECT_FALSE(purchase->activeSelf());
  Click(buttons[9]);
  EXPECT_EQ(LogLines(), std::deque<std::string>{"SelectedDances 9"});
  EXPECT_EQ(store().coinScore, 2 * kPrice);
}

// --- picking ---------------------------------------------------------------------------------

struct RepeatCase {
  const char* name;
  std::size_t dance;
  std::int32_t selected;
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class ShopPickedAgain : public ShopDancesManager, public testing::WithParamInterface<RepeatCase> {};

TEST_P(ShopPickedAgain, DoesNothingAtAll) {
  const RepeatCase& c = GetParam();
  Open();
  store().coinScore = kPrice;
  (*store().dances)[c.dance] = true;
  store().selectedDances = c.selected;
  store().ankhKey = 42;  // not saved: a save would put it in the file
  Frame();

  Click(buttons[c.dance]);
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(Clicks(), 0u);
  EXPECT_EQ(Stored().GetAnkhKeys(), 0);
  EXPECT_TRUE(dancer->bools().empty());
  EXPECT_TRUE(olderDancer->bools().empty());
  EXPECT_FALSE(purchase->activeSelf());
  EXPECT_EQ(store().coinScore, kPrice);
}

INSTANTIATE_TEST_SUITE_P(Dances, ShopPickedAgain,
                         testing::Values(RepeatCase{"TheSelectedOne", 5, 5},
                                         // A first start leaves dance 0 as the pick though it is not bought.
                                         RepeatCase{"DanceZeroBoughtAfterAFirstStart", 0, 0}),
                         [](const testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

TEST_F(ShopDancesManager, PickingDanceFivePlaysTheSecondDanceOnTheNewestModelAndIsSaved) {
  Open();
  (*store().dances)[5] = true;
  Frame();
  dancer->SetBool("IsDancing", true);
  Click(buttons[5]);
  EXPECT_TRUE(dancer->GetBool("IsBellyDancing"));
  EXPECT_FALSE(dancer->GetBool("IsDancing"));
  EXPECT_TRUE(olderDancer->bools().empty());
  EXPECT_EQ(LogLines(), std::deque<std::string>{"SelectedDances 5"});
  EXPECT_EQ(store().selectedDances, 5);
  EXPECT_EQ(shop().selectedDances, 5);
  EXPECT_EQ(Stored().GetSelectedDances(), 5);
  EXPECT_EQ(Clicks(), 1u);

  // The picked dance's button is put on show, whatever hid it.
  (*store().dances)[9] = true;
  buttons[9]->SetActive(false);
  shop().SelectedDanceTwoGirlCrow();
  EXPECT_TRUE(buttons[9]->activeSelf());
}

TEST_F(ShopDancesManager, TagsOfBoughtDancesStayHiddenAfterARestart) {
  Open();
  store().coinScore = 2 * kPrice + 7;
  Frame();
  for (std::size_t dance : {2u, 12u}) {
    Click(buttons[dance]);
    Click(confirm);
  }
  std::vector<bool> shown(kDances, true);
  shown[2] = shown[12] = false;
  EXPECT_EQ(TagsShown(), shown);

  Restart();
  Frame();
  EXPECT_EQ(TagsShown(), shown);
  EXPECT_EQ(GoldText(goldLabel), "7");
  EXPECT_EQ(shop().dances, store().dances) << "the store's array itself";
}

// --- what the store holds --------------------------------------------------------------------

// Gold changes outside the shop too (a character bought, a reward, a run in the menu): the
// label shows the store's amount from the next frame on, as plain decimal text.
TEST_F(ShopDancesManager, TheGoldLabelFollowsTheStore) {
  Open();
  Frame();
  for (const std::int32_t gold : {12000, 0, -3, std::numeric_limits<std::int32_t>::max()}) {
    store().coinScore = gold;
    Frame();
    EXPECT_EQ(GoldText(goldLabel), std::to_string(gold));
  }
}

// A save from another build may hold a dance index this one does not have: the shop takes it as
// the default dance, and the store and the file keep it until the player picks one.
TEST_F(ShopDancesManager, AStoredDanceOutsideTheListCountsAsTheDefaultUntilAPick) {
  for (const std::int32_t stored : {16, 1000, -1}) {
    SCOPED_TRACE(stored);
    Restart();  // on the last case's save
    store().selectedDances = stored;
    (*store().dances)[0] = (*store().dances)[4] = true;
    store().Save();
    Restart();
    Frame();
    EXPECT_EQ(shop().selectedDances, 0);
    shop().SelectedDanceOneDefaultGirl();  // the default dance is the picked one already
    EXPECT_EQ(store().selectedDances, stored);
    EXPECT_EQ(Stored().GetSelectedDances(), stored);
    EXPECT_TRUE(LogLines().empty());
    shop().SelectedDanceOneBoyRedCrown();
    EXPECT_EQ(Stored().GetSelectedDances(), 4);
  }
}

// --- missing parts ---------------------------------------------------------------------------

TEST_F(ShopDancesManager, APickWithoutModelOrClickPlayerStillCounts) {
  Open();
  (*store().dances)[5] = true;
  (*store().dances)[8] = true;
  Frame();
  for (const auto& model : {olderDancer, dancer}) model->gameObject().Destroy();
  Frame();
  ASSERT_FALSE(Dances::instance);
  EXPECT_NO_THROW(shop().SelectedDanceTwoBoyRedCrow());
  EXPECT_NO_THROW(shop().DanceOne());
  EXPECT_NO_THROW(shop().DanceTwo());
  EXPECT_EQ(Stored().GetSelectedDances(), 5);
  EXPECT_EQ(Clicks(), 1u);

  clickSource->gameObject().Destroy();
  Frame();
  ASSERT_FALSE(AudioManager::instance);
  EXPECT_NO_THROW(shop().SelectedDanceOneGirlCrown());
  EXPECT_EQ(LogLines(), (std::deque<std::string>{"SelectedDances 5", "SelectedDances 8"}));
}

TEST_F(ShopDancesManager, WithoutTheStoreNothingIsOfferedOrBought) {
  Open();
  Frame();
  e->FindByName("Data Management")->Destroy();
  Frame();
  ASSERT_FALSE(DataManagement::instance);
  EXPECT_NO_THROW(shop().SelectedDanceOneBoyNems());
  EXPECT_NO_THROW(shop().BuyDanceThree());
  EXPECT_FALSE(purchase->activeSelf());
  EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(ShopDancesManager, ShortListsAndArraysAreSkippedNotIndexed) {
  Open({.buttons = 2, .tags = 2});
  // Flags for four dances only, 1 and 3 bought; buttons and tags for the first two.
  store().dances = MakeBoolArray(4);
  (*store().dances)[1] = (*store().dances)[3] = true;
  store().coinScore = kPrice;
  Frame();
  EXPECT_EQ(TagsShown(), (std::vector<bool>{true, false}));

  EXPECT_NO_THROW(shop().SelectedDanceTwoBoyNems());  // bought, but no button to show
  EXPECT_EQ(LogLines(), std::deque<std::string>{"SelectedDances 3"});

  // Beyond the flags a dance could be paid for but never recorded: not on offer, not sold.
  EXPECT_NO_THROW(shop().SelectedDanceOneGirlRedCrown());
  EXPECT_FALSE(purchase->activeSelf());
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_NO_THROW(shop().BuyDanceEleven());
  EXPECT_EQ(store().coinScore, kPrice);
  EXPECT_EQ(store().dances->size(), 4u);
}

// --- the dancing model -----------------------------------------------------------------------

struct MoveCase {
  const char* name;
  void (Dances::*move)();
  bool dancing, bellyDancing;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ShopDances : public testing::TestWithParam<MoveCase> {};

TEST_P(ShopDances, EachRequestTurnsOneDanceOnAndTheOtherOff) {
  const MoveCase& c = GetParam();
  test::TestEngine t;
  t.e.RegisterLevel("Menu", [](engine::Engine& en) {
    GameObject& o = en.CreateObject("Dancer");
    o.AddComponent<Animator>();
    o.AddComponent<Dances>();
  });
  t.e.LoadLevelNow("Menu");
  ASSERT_TRUE(Dances::instance) << "set on creation";
  Animator& anim = *t.e.FindComponent<Animator>();
  // Start from the opposite dance, so both flags must change.
  anim.SetBool("IsDancing", !c.dancing);
  anim.SetBool("IsBellyDancing", !c.bellyDancing);

  (*Dances::instance.*c.move)();
  EXPECT_EQ(anim.GetBool("IsDancing"), c.dancing);
  EXPECT_EQ(anim.GetBool("IsBellyDancing"), c.bellyDancing);
}

INSTANTIATE_TEST_SUITE_P(Moves, ShopDances,
                         testing::Values(MoveCase{"DefaultGirlDanceOne", &Dances::DefaultGirlDanceOne, true, false},
                                         MoveCase{"DefaultGirlDanceTwo", &Dances::DefaultGirlDanceTwo, false, true},
                                         MoveCase{"BoyNemsDanceOne", &Dances::BoyNemsDanceOne, true, false},
                                         MoveCase{"BoyNemslDanceTwo", &Dances::BoyNemslDanceTwo, false, true}),
                         [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(ShopDancesModel, AModelWithoutAStateMachineIgnoresRequests) {
  test::TestEngine t;
  t.e.RegisterLevel("Menu", [](engine::Engine& en) { en.CreateObject("Dancer").AddComponent<Dances>(); });
  t.e.LoadLevelNow("Menu");
  ASSERT_TRUE(Dances::instance);
  EXPECT_NO_THROW(Dances::instance->BoyNemsDanceOne());
  EXPECT_NO_THROW(Dances::instance->BoyNemslDanceTwo());
}

}  // namespace
}  // namespace game
