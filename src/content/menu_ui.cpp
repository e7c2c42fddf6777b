// menu_ui.cpp: the menu's panels and their buttons.
//
// The purchase panels are modal while open, so their confirm and decline buttons live inside
// them; everything else outside cannot be pressed meanwhile.
// Depends on: menu_ui.h, widgets.h, characters.h, panel_switch.h, sound_toggles.h, device_toggles.h,
// menu_counters.h, best_scores_board.h, engine, game (shop, best scores).
#include "content/menu_ui.h"

#include <string>
#include <vector>

#include "content/best_scores_board.h"
#include "content/characters.h"
#include "content/device_toggles.h"
#include "content/menu_counters.h"
#include "content/missions_board.h"
#include "content/move_hints.h"
#include "content/panel_switch.h"
#include "content/selection_marks.h"
#include "content/sound_toggles.h"
#include "content/widgets.h"
#include "game/data/mission_list.h"
#include "game/data/score_table.h"
#include "game/shop/dances_manager.h"
#include "game/shop/players_lists.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;
using game::MenuScene;

// Builds the menu's widgets in two places: the opening buttons go on the menu view, and the panels
// they open go on the canvas, some under a holder of their own. Clicks are bound to methods of the
// menu scene, the dance shop or small panel components, and the builders hand those owners the
// widgets they update later. Tiles, prices, looks and click handlers are matched by index alone,
// so their orders must agree. Many widget names are also keys in the table of InterfaceWords, so a
// renamed widget needs its entry there changed too.
const Vec2 kCentre(0.5f, 0.5f);

// "Buy Boy Nems for 10000 gold?"
std::string PriceQuestion(const std::string& what, int price) {
  std::string text = "Buy ";
  text += what;
  text += " for ";
  text += std::to_string(price);
  text += " gold?";
  return text;
}

// Two dances per look, in the looks' order after the default boy: "dance 2 of Default Girl".
std::string DanceName(int index) {
  std::string name = index % 2 ? "dance 2 of " : "dance 1 of ";
  // Index 5 is odd, so it is dance 2, and 1 + 5 / 2 = 3 picks character 3. The 1 steps over the
  // default boy at 0.
  name += CharacterName(1 + index / 2);
  return name;
}

// The picture of what a purchase question offers: "Offer BoyNems", "Offer Dance 3".
std::string OfferSprite(const std::string& look) { return "Offer " + look; }
// The number counts from 0, unlike the wording of DanceName: "Offer Dance 3" pictures dance 2 of
// character 2.
std::string DanceOfferSprite(int index) { return "Offer Dance " + std::to_string(index); }

// Fills rows from left to right and downwards, with the columns centred on x = 0. With 3 columns,
// a cell of 320 and a top of 500, index 5 is row 1, column 2: x = (2 - 1) * 320 = 320 and y = 500
// - 320 = 180. An even number of columns straddles the centre: four of 240 stand at -360, -120,
// 120 and 360.
Vec2 GridCell(int index, int columns, float cell, float top) {
  const int row = index / columns, column = index % columns;
  return Vec2((static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)) * cell,
              top - static_cast<float>(row) * cell);
}

// Builds the character shop in three parts: the tiles, the purchase question and the prompt for
// too little gold. A tile gets two click handlers, the menu's select method and, once the question
// exists, one that words it for that character.
void SelectionPanel(GameObject& canvas, GameObject& menuView, MenuScene& menu) {
  GameObject& panel = Panel(canvas, "Players Selection Panel");
  menu.playersSelections = panel;
  BoundButton(menuView, "Characters Button", Vec2(0.5f, 0.0f), Vec2(-300.0f, 200.0f), menu,
              &MenuScene::OpenPlayersSelections);
  BoundButton(panel, "Close Selection Button", Vec2(1.0f, 1.0f), Vec2(-120.0f, -120.0f), menu,
              &MenuScene::ClosePlayerSelections)
      .rect.size = kRoundButtonSize;

  using Select = void (MenuScene::*)();
  // Entry i must select the character that kLooks[i], CharacterName(i) and kPrices[i] describe. A
  // swapped pair would ask about one character and select another.
  const Select operations[kCharacterCount] = {
      &MenuScene::SelectPlayer0,   &MenuScene::SelectedPlayer1, &MenuScene::SelectedPlayer2,
      &MenuScene::SelectedPlayer3, &MenuScene::SelectedPlayer4, &MenuScene::SelectedPlayer5,
      &MenuScene::SelectedPlayer6, &MenuScene::SelectedPlayer7, &MenuScene::SelectedPlayer8};
  std::vector<engine::Button*> tiles;
  auto& marks = panel.AddComponent<SelectionMarks>();
  // The lists filled here do not share one index. The select tags and the marks have an entry for
  // each character, but the price tags start at character 2, so entry 0 of priceTagCoin belongs to
  // character 2 and entry 5 to character 7.
  for (int i = 0; i < kCharacterCount; ++i) {
    const std::string& look = kLooks[static_cast<std::size_t>(i)];
    const Vec2 at = GridCell(i, 3, 320.0f, 500.0f);
    engine::Button& button = BoundButton(panel, "Select " + look + " Button", kCentre, at, menu, operations[i]);
    // Kept for the second pass over the tiles, which has to wait until the question and the offer
    // picture have been built.
    tiles.push_back(&button);
    button.rect.size = Vec2(280.0f, 280.0f);
    // A "select" tag on every tile; choosing a character takes its tag away for good.
    menu.select.emplace_back(
        Picture(panel, "Select Tag " + look, kCentre, at + Vec2(62.0f, 118.0f), Vec2(140.0f, 44.0f)));
    // Characters 2 to 7 are bought: their tags go once they are owned.
    if (i >= 2 && i <= 7)
      menu.priceTagCoin.emplace_back(
          Picture(panel, "Price Tag " + look, kCentre, at + Vec2(0.0f, -110.0f), Vec2(200.0f, 60.0f)));
    // The character in use is marked by a widget of its own, moved by the store's choice.
    marks.marks.emplace_back(Picture(panel, "Selected Mark " + look, kCentre, at, button.rect.size).gameObject());
  }

  // Browsing the cast as portraits, one at a time.
  GameObject& row = panel.AddChild("Portrait Row");
  // The portraits lie on top of each other at one spot, so showing one at a time is up to
  // PlayersLists. The row's children are the portraits alone, in the order of kLooks; the two
  // arrows are children of the panel.
  auto& lists = row.AddComponent<game::PlayersLists>();
  for (int i = 0; i < kCharacterCount; ++i)
    Picture(row, "Portrait " + kLooks[static_cast<std::size_t>(i)], kCentre, Vec2(0.0f, -500.0f), Vec2(240.0f));
  BoundButton(panel, "Portrait Left Button", kCentre, Vec2(-300.0f, -500.0f), lists, &game::PlayersLists::Left)
      .rect.size = kRoundButtonSize;
  BoundButton(panel, "Portrait Right Button", kCentre, Vec2(300.0f, -500.0f), lists, &game::PlayersLists::Right)
      .rect.size = kRoundButtonSize;

  GameObject& purchase = Panel(canvas, "Purchase Panel");
  // The first look's picture and the general question are only starting values: a click on a tile
  // replaces both.
  engine::Image& offer = Picture(purchase, OfferSprite(kLooks[0]), kCentre, Vec2(0.0f, 430.0f), Vec2(260.0f));
  engine::Text& question = Label(purchase, "Purchase Question", kCentre, Vec2(0.0f, 200.0f), "Buy this character?");
  // Each tile also words the question for its own character, and shows them, whether or not it
  // is put.
  for (int i = 0; i < kCharacterCount; ++i)
    tiles[static_cast<std::size_t>(i)]->onClick.AddConfigured(
        [q = engine::Ref<engine::Text>(question), o = engine::Ref<engine::Image>(offer), i] {
          // The handler holds its own copy of i, so it still names its tile's character after the
          // loop has ended. The widgets are held as Refs and tested at each click, not assumed to
          // be there.
          if (q) q->text = PriceQuestion(CharacterName(i), MenuScene::kPrices[i]);
          if (o) o->sprite = OfferSprite(kLooks[static_cast<std::size_t>(i)]);
        });
  engine::Button& yes =
      BoundButton(purchase, "Yes Purchase Button", kCentre, Vec2(-270.0f, -100.0f), menu, &MenuScene::BuyThisWeapon);
  menu.yesPurchaseTank = yes;
  // Declining goes through the menu scene, not a PanelSwitch as in the dance shop, so the scene
  // takes part in both answers.
  BoundButton(purchase, "No Purchase Button", kCentre, Vec2(270.0f, -100.0f), menu, &MenuScene::NoBuyThisWeapon);
  menu.purchase = purchase;

  GameObject& prompt = Panel(canvas, "Not Enough Gold Panel");
  Label(prompt, "Not Enough Gold Text", kCentre, Vec2(0.0f, 200.0f), "Not enough gold");
  BoundButton(prompt, "Close Gold Prompt Button", kCentre, Vec2(0.0f, -100.0f), menu, &MenuScene::NoBuyMoney);
  menu.PromoteTobuyCoins = prompt;
}

// Builds six switches in one column, 200 apart from y = 400 down to -600. At 140 high they leave
// gaps of 60, so a further switch needs a new place below or the whole column moved.
void SettingsPanel(GameObject& canvas, GameObject& menuView, MenuScene& menu) {
  GameObject& panel = Panel(canvas, "Settings Panel");
  menu.settingPanel = panel;
  Label(panel, "Settings Title", kCentre, Vec2(0.0f, 600.0f), "Settings");
  BoundButton(menuView, "Settings Button", Vec2(1.0f, 1.0f), Vec2(-120.0f, -120.0f), menu,
              &MenuScene::OpenSettingsPanel)
      .rect.size = kRoundButtonSize;
  BoundButton(panel, "Close Settings Button", Vec2(1.0f, 1.0f), Vec2(-120.0f, -120.0f), menu,
              &MenuScene::CloseSettingsPanel)
      .rect.size = kRoundButtonSize;

  // Sound effects and music, each a button whose label tells its state.
  auto& toggles = panel.AddComponent<SoundToggles>();
  // The owner and method are generic so that SoundToggles and DeviceToggles can share this. The
  // label must be a child of its button, because DeviceToggles::Refresh hides a switch by way of
  // the label's parent. The labels get no words here; their owner writes them.
  const auto labelled = [&](const char* name, Vec2 at, auto& owner, auto flip) {
    engine::Button& button = BoundButton(panel, name, kCentre, at, owner, flip);
    button.rect.size = Vec2(520.0f, 140.0f);
    return engine::Ref<engine::Text>(Label(button.gameObject(), std::string(name) + " Label", kCentre, at));
  };
  toggles.soundLabel = labelled("Sound Button", Vec2(0.0f, 400.0f), toggles, &SoundToggles::ToggleSound);
  toggles.musicLabel = labelled("Music Button", Vec2(0.0f, 200.0f), toggles, &SoundToggles::ToggleMusic);
  // Comes after both labels are assigned, since a refresh can only reach labels the component
  // already holds.
  toggles.Refresh();
  // The first runs' hints, to see them again.
  auto& hints = panel.AddComponent<HintsToggle>();
  // Built without the helper above, but to the same size and with the label again a child of the
  // button. At y = 0 it fills the place between Music at 200 and Picture at -200.
  engine::Button& hintsButton =
      BoundButton(panel, "Hints Button", kCentre, Vec2(0.0f, 0.0f), hints, &HintsToggle::Toggle);
  hintsButton.rect.size = Vec2(520.0f, 140.0f);
  hints.label = Label(hintsButton.gameObject(), "Hints Button Label", kCentre, Vec2(0.0f, 0.0f));

  // The picture and vibration, below them, shown where the device can use them.
  auto& device = panel.AddComponent<DeviceToggles>();
  device.pictureLabel = labelled("Picture Button", Vec2(0.0f, -200.0f), device, &DeviceToggles::StepPicture);
  device.vibrationLabel = labelled("Vibration Button", Vec2(0.0f, -400.0f), device, &DeviceToggles::ToggleVibration);
  device.motionLabel = labelled("Motion Button", Vec2(0.0f, -600.0f), device, &DeviceToggles::ToggleReduceMotion);
  // Writes the first texts and hides what the device is not yet known to support. DeviceToggles
  // refreshes again whenever it is enabled, so a later answer from the host still takes effect.
  device.Refresh();
}

// The dance shop runs on its own DancesManager, so unlike the character shop it needs nothing from
// the menu scene. Manager and switch sit on the shop object, the parent of the list, the purchase
// question and the prompt.
void DancePanel(GameObject& canvas, GameObject& menuView) {
  GameObject& shop = canvas.AddChild("Dance Shop");
  auto& dances = shop.AddComponent<game::DancesManager>();
  GameObject& panel = Panel(shop, "Dance Panel");
  auto& panelSwitch = shop.AddComponent<PanelSwitch>();
  panelSwitch.panel = panel;
  BoundButton(menuView, "Dances Button", Vec2(0.5f, 0.0f), Vec2(300.0f, 200.0f), panelSwitch, &PanelSwitch::Open);
  BoundButton(panel, "Close Dances Button", Vec2(1.0f, 1.0f), Vec2(-120.0f, -120.0f), panelSwitch, &PanelSwitch::Close)
      .rect.size = kRoundButtonSize;
  // A second gold label, inside the panel and written by the dance shop; the one on the menu view
  // belongs to the menu scene.
  dances.coinText = &Label(panel, "Dance Gold Label", Vec2(0.0f, 1.0f), Vec2(220.0f, -80.0f));

  using Select = void (game::DancesManager::*)();
  using M = game::DancesManager;
  // The order is dance one then dance two for each look, starting with the look after the default
  // boy. The names, the questions and MenuDancer all derive the look from i / 2 and the move from
  // i % 2, so a new entry must keep the pairs together.
  const Select operations[M::kDanceCount] = {
      &M::SelectedDanceOneDefaultGirl,    &M::SelectedDanceTwoDefaultGirl,   &M::SelectedDanceOneBoyNems,
      &M::SelectedDanceTwoBoyNems,        &M::SelectedDanceOneBoyRedCrown,   &M::SelectedDanceTwoBoyRedCrow,
      &M::SelectedDanceOneBoyWhiteCrown,  &M::SelectedDanceTwoBoyWhiteCrow,  &M::SelectedDanceOneGirlCrown,
      &M::SelectedDanceTwoGirlCrow,       &M::SelectedDanceOneGirlRedCrown,  &M::SelectedDanceTwoGirlRedCrow,
      &M::SelectedDanceOneGirlWhiteCrown, &M::SelectedDanceTwoGirlWhiteCrow, &M::SelectedDanceOneAnubis,
      &M::SelectedDanceTwoAnubis};
  for (int i = 0; i < M::kDanceCount; ++i) {
    // Two dances per look, in the looks' order after the default boy.
    const std::string name = kLooks[static_cast<std::size_t>(1 + i / 2)] + (i % 2 ? " Dance Two" : " Dance One");
    // Low enough that the panel's title keeps its room on a landscape screen.
    const Vec2 at = GridCell(i, 4, 240.0f, 510.0f);
    // Index 15, the last, is dance two of kLooks[8]. It lands in row 3, column 3, at x = 360 and y
    // = 510 - 720 = -210.
    engine::Button& button = BoundButton(panel, name + " Button", kCentre, at, dances, operations[i]);
    button.rect.size = Vec2(200.0f, 200.0f);
    // Button and price tag are added in the same pass, so index i means the same dance in both
    // lists.
    dances.dancesBtn.emplace_back(button);
    dances.priceTagCoin.emplace_back(
        Picture(panel, name + " Price Tag", kCentre, at + Vec2(0.0f, -80.0f), Vec2(160.0f, 50.0f)));
  }

  GameObject& purchase = Panel(shop, "Dance Purchase Panel");
  engine::Image& offer = Picture(purchase, DanceOfferSprite(0), kCentre, Vec2(0.0f, 430.0f), Vec2(260.0f));
  engine::Text& question = Label(purchase, "Dance Purchase Question", kCentre, Vec2(0.0f, 200.0f), "Buy this dance?");
  // A second pass, because the handlers capture the question and the picture, which are built
  // after the tiles.
  for (int i = 0; i < M::kDanceCount; ++i)
    dances.dancesBtn[static_cast<std::size_t>(i)]->onClick.AddConfigured(
        [q = engine::Ref<engine::Text>(question), o = engine::Ref<engine::Image>(offer), i] {
          // Only the name varies between the questions: one price holds for every dance.
          if (q) q->text = PriceQuestion(DanceName(i), M::kDancePrice);
          if (o) o->sprite = DanceOfferSprite(i);
        });
  engine::Button& yes =
      BoundButton(purchase, "Yes Dance Button", kCentre, Vec2(-270.0f, -100.0f), dances, &M::YesButThisDance);
  dances.yesPurchaseTank = yes;
  // Here the switch is only bound to close the panel. The manager is handed the panel itself as
  // its purchase panel, and the same goes for the prompt below.
  auto& purchaseSwitch = purchase.AddComponent<PanelSwitch>();
  purchaseSwitch.panel = purchase;
  BoundButton(purchase, "No Dance Button", kCentre, Vec2(270.0f, -100.0f), purchaseSwitch, &PanelSwitch::Close);
  dances.purchase = purchase;

  GameObject& prompt = Panel(shop, "Dance Not Enough Gold Panel");
  Label(prompt, "Dance Not Enough Gold Text", kCentre, Vec2(0.0f, 200.0f), "Not enough gold");
  auto& promptSwitch = prompt.AddComponent<PanelSwitch>();
  promptSwitch.panel = prompt;
  BoundButton(prompt, "Close Dance Gold Prompt Button", kCentre, Vec2(0.0f, -100.0f), promptSwitch,
              &PanelSwitch::Close);
  dances.PromoteTobuyCoins = prompt;
}

// Makes one empty row for each run the score table can keep and hands them to the board, which is
// left to fill them.
void BestScoresPanel(GameObject& canvas, GameObject& menuView) {
  GameObject& holder = canvas.AddChild("Best Scores");
  GameObject& panel = Panel(holder, "Best Scores Panel");
  auto& panelSwitch = holder.AddComponent<PanelSwitch>();
  panelSwitch.panel = panel;
  BoundButton(menuView, "Best Scores Button", Vec2(0.0f, 0.5f), Vec2(200.0f, -400.0f), panelSwitch, &PanelSwitch::Open);
  BoundButton(panel, "Close Best Scores Button", Vec2(1.0f, 1.0f), Vec2(-120.0f, -120.0f), panelSwitch,
              &PanelSwitch::Close)
      .rect.size = kRoundButtonSize;
  auto& board = panel.AddComponent<BestScoresBoard>();
  for (std::size_t i = 0; i < game::ScoreTable::kMaxRuns; ++i) {
    // Rows go down by 100 from y = 450, so the third stands at 250. Each is 90 high, which leaves
    // 10 between neighbours.
    engine::Text& row =
        Label(panel, "Best Run " + std::to_string(i + 1), kCentre, Vec2(0.0f, 450.0f - 100.0f * static_cast<float>(i)));
    row.fontSize = 40.0f;
    row.rect.size = Vec2(1000.0f, 90.0f);  // a whole line of the plate, as wide as a phone upright
    board.rows.emplace_back(row);
  }
}

// Gives each active mission two lines, the task and its progress, with one line below them all for
// the missions done.
void MissionsPanel(GameObject& canvas, GameObject& menuView) {
  GameObject& holder = canvas.AddChild("Missions");
  GameObject& panel = Panel(holder, "Missions Panel");
  auto& panelSwitch = holder.AddComponent<PanelSwitch>();
  panelSwitch.panel = panel;
  BoundButton(menuView, "Missions Button", Vec2(1.0f, 0.5f), Vec2(-200.0f, -400.0f), panelSwitch, &PanelSwitch::Open);
  BoundButton(panel, "Close Missions Button", Vec2(1.0f, 1.0f), Vec2(-120.0f, -120.0f), panelSwitch,
              &PanelSwitch::Close)
      .rect.size = kRoundButtonSize;
  auto& board = panel.AddComponent<MissionsBoard>();
  for (std::size_t i = 0; i < game::MissionList::kActive; ++i) {
    // The second mission has its task at 420 - 260 = 160 and its progress at 70. There is room for
    // three: a fourth would put its progress at -450, running into the done line at -400.
    const float top = 420.0f - 260.0f * static_cast<float>(i);
    engine::Text& task = Label(panel, "Mission " + std::to_string(i + 1), kCentre, Vec2(0.0f, top));
    task.fontSize = 46.0f;
    task.rect.size = Vec2(1000.0f, 90.0f);
    engine::Text& progress =
        Label(panel, "Mission Progress " + std::to_string(i + 1), kCentre, Vec2(0.0f, top - 90.0f));
    progress.fontSize = 40.0f;
    progress.rect.size = Vec2(1000.0f, 80.0f);
    // Both lists grow together, so entry i of each belongs to the same mission.
    board.tasks.emplace_back(task);
    board.progress.emplace_back(progress);
  }
  engine::Text& done = Label(panel, "Missions Done Text", kCentre, Vec2(0.0f, -400.0f));
  done.fontSize = 40.0f;
  done.rect.size = Vec2(1000.0f, 80.0f);
  board.done = done;
}

// The game's name over the menu, and the key and best-score counters beside the gold.
void Counters(GameObject& menuView, MenuScene& menu) {
  // The title heads a column hung from the top edge: title at -320, best score at -452, daily text
  // at -520 and daily button at -650. Moving or enlarging one means checking its neighbours.
  engine::Text& title = Label(menuView, "Menu Title", Vec2(0.5f, 1.0f), Vec2(0.0f, -320.0f), "ANKH RUNNER");
  title.rect.size = Vec2(900.0f, 170.0f);
  title.fontSize = 70.0f;
  auto& counters = menuView.AddComponent<MenuCounters>();
  counters.keysText = Label(menuView, "Menu Key Label", Vec2(0.0f, 1.0f), Vec2(220.0f, -180.0f), "0");
  // The starting text has the same form as the one MenuCounters writes, so a best score of 0
  // causes no rewrite.
  engine::Text& best = Label(menuView, "Menu Best Text", Vec2(0.5f, 1.0f), Vec2(0.0f, -452.0f), "BEST 0");
  best.rect.size = Vec2(600.0f, 70.0f);
  counters.bestText = best;
  // The daily run: the day's best and the streak over its button, all above the heads of the
  // characters on a landscape screen, where the canvas is squatter.
  BoundButton(menuView, "Daily Run Button", Vec2(0.5f, 1.0f), Vec2(0.0f, -650.0f), menu, &MenuScene::GoToDailyRun)
      .rect.size = Vec2(420.0f, 120.0f);
  // Starts empty and stays so until MenuCounters finds a daily run to report.
  engine::Text& daily = Label(menuView, "Daily Run Text", Vec2(0.5f, 1.0f), Vec2(0.0f, -520.0f), "");
  daily.rect.size = Vec2(700.0f, 60.0f);
  daily.fontSize = 40.0f;
  counters.dailyText = daily;
}

}  // namespace

// The caller supplies a menu view that already exists, since every builder here puts its buttons
// on it. The menu scene is filled in along the way, while the dance, best-score and missions
// panels do without it and open through their own switches.
void BuildMenuUi(GameObject& canvas, GameObject& menuView, MenuScene& menu) {
  menu.coinText = &Label(menuView, "Menu Gold Label", Vec2(0.0f, 1.0f), Vec2(220.0f, -80.0f));
  BoundButton(menuView, "Play Button", Vec2(0.5f, 0.0f), Vec2(0.0f, 450.0f), menu, &MenuScene::GoToGamePlayScene);
  BoundButton(menuView, "Reward Gold Button", Vec2(0.0f, 0.5f), Vec2(200.0f, 0.0f), menu, &MenuScene::RewardAdGold);
  BoundButton(menuView, "Reward Key Button", Vec2(0.0f, 0.5f), Vec2(200.0f, -200.0f), menu, &MenuScene::RewardAdKey);
  Counters(menuView, menu);
  SelectionPanel(canvas, menuView, menu);
  SettingsPanel(canvas, menuView, menu);
  DancePanel(canvas, menuView);
  BestScoresPanel(canvas, menuView);
  MissionsPanel(canvas, menuView);
}

}  // namespace content
