/*
 * Fills a panel with the player's figures and a chart of recent results, both read from the
 * key-value store, and builds the game speed button. Rows turns figures into pairs of caption and
 * value. BuildStatisticsPanel calls it once with blank figures to create the labels, and Refresh
 * calls it with the stored ones and replaces the values by position. This works because the number
 * and order of rows don't depend on the figures, a rule any new row must keep.
 */
#include "menu/StatisticsPanel.h"

#include <algorithm>
#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/MenuArt.h"
#include "menu/MenuButtonHandler.h"
#include "menu/MenuWidgets.h"
#include "profile/BetRooms.h"
#include "profile/GameSpeed.h"
#include "table/IconArt.h"
#include "ui/FloatingWarning.h"

using namespace engine;
using namespace mainmenu;

namespace {

constexpr Color WinGreen = Color::Rgb(80, 210, 110);
constexpr Color LossRed = Color::Rgb(235, 90, 80);
constexpr Color EmptySlot = Color::Rgb(255, 255, 255, 50);
constexpr float RowHeight = 50;
constexpr float FirstRowY = 545;
constexpr float ChartLineY = -495;
constexpr float BarWidth = 36, BarPitch = 42;

// The arguments are played then won, but the text puts the wins first: PlayedWon(10, 4) gives "4
// won of 10".
std::string PlayedWon(int played, int won) { return std::to_string(won) + " won of " + std::to_string(played); }

std::string GoldText(int64_t gold) { return std::to_string(gold) + " gold"; }

}  // namespace

void StatisticsPanel::Awake() {
  // The first live panel keeps the role, and a later one removes itself without touching Instance.
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void StatisticsPanel::OnDestroy() {
  // The test matters when a duplicate is destroyed: it must not clear the pointer to the panel
  // still in use.
  if (Instance == this) Instance = nullptr;
}

std::vector<std::pair<std::string, std::string>> StatisticsPanel::Rows(const GameStatistics::Figures& f) {
  std::vector<std::pair<std::string, std::string>> rows;
  rows.push_back({"Games", PlayedWon(f.Played(), f.Won())});
  rows.push_back({"Win rate", std::to_string(f.WinRatePercent()) + "%"});
  rows.push_back({"Knock games", PlayedWon(f.knockPlayed, f.knockWon)});
  rows.push_back({"Spread games", PlayedWon(f.spreadPlayed, f.spreadWon)});
  for (int room = 0; room < BetRooms::Count; ++room)
    rows.push_back({BetRooms::At(room).name, PlayedWon(f.placePlayed[room], f.placeWon[room])});
  rows.push_back(
      {"League games", PlayedWon(f.placePlayed[GameStatistics::LeaguePlace], f.placeWon[GameStatistics::LeaguePlace])});
  rows.push_back({"Tournament games", PlayedWon(f.placePlayed[GameStatistics::TournamentPlace],
                                                f.placeWon[GameStatistics::TournamentPlace])});
  rows.push_back({"Winning streak", std::to_string(f.streak) + " (best " + std::to_string(f.bestStreak) + ")"});
  rows.push_back({"Biggest pot won", GoldText(f.biggestPot)});
  rows.push_back({"Gold won", GoldText(f.goldWon)});
  rows.push_back({"Gold lost", GoldText(f.goldLost)});
  // A best rank of 0 means there is none to tell, so the bracket is left out and the row shows the
  // number of seasons alone.
  rows.push_back(
      {"League seasons", std::to_string(f.seasonsPlayed) +
                             (f.bestSeasonRank > 0 ? " (best rank " + std::to_string(f.bestSeasonRank) + ")" : "")});
  rows.push_back({"Tournaments", std::to_string(f.tournamentsWon) + " won of " + std::to_string(f.tournamentsEntered)});
  rows.push_back(
      {"Daily bonus best streak", std::to_string(f.bonusBestStreak) + (f.bonusBestStreak == 1 ? " day" : " days")});
  return rows;
}

void StatisticsPanel::Refresh() {
  if (!world()) return;
  const GameStatistics::Figures figures = GameStatistics::Read(world()->store());
  const auto rows = Rows(figures);
  // Only the value texts are rewritten; the captions stay as built. Stopping at the shorter list
  // protects against a label that was not created.
  for (size_t i = 0; i < rows.size() && i < values.size(); ++i) values[i]->text = rows[i].second;

  // Starting from 1 keeps the division below valid when there are no games or none of them moved
  // gold. Wins and losses are compared by size, so both sides of the chart share one scale.
  int64_t largest = 1;
  for (const GameStatistics::Result& r : figures.recent) largest = std::max<int64_t>(largest, std::llabs(r.gold));
  for (size_t slot = 0; slot < bars.size(); ++slot) {
    UiImage* bar = bars[slot];
    if (!bar) continue;
    Widget* rect = bar->widget();
    // Slots without a game turn into faint flat dashes centred on the line. Colour, pivot and size
    // are all set again because the slot may have held a bar before a reset.
    if (slot >= figures.recent.size()) {
      bar->color = EmptySlot;
      rect->pivot = {0.5f, 0.5f};
      rect->size = {BarWidth, 6};
      continue;
    }
    // The largest result fills ChartHeight and the others are in proportion: with 2000 as the
    // largest, a game of 500 gets a quarter of it. Very small results are raised to 14.
    const GameStatistics::Result& r = figures.recent[slot];
    // A game that moved no gold still shows as a short bar of its colour.
    const float height =
        std::max(14.0f, ChartHeight * static_cast<float>(std::llabs(r.gold)) / static_cast<float>(largest));
    bar->color = r.won ? WinGreen : LossRed;
    // The bar's position never changes; the pivot decides its direction. At 0 the bottom edge sits
    // on the line and a win grows upwards, at 1 the top edge does and a loss hangs down.
    rect->pivot = {0.5f, r.won ? 0.0f : 1.0f};
    rect->size = {BarWidth, height};
  }
}

void StatisticsPanel::Open() {
  // The figures are read before the panel appears, so it doesn't open with old ones.
  Refresh();
  if (MenuButtonHandler::Instance) MenuButtonHandler::Instance->OpenPanel(gameObject());
}

void StatisticsPanel::AskReset() {
  if (confirm && MenuButtonHandler::Instance) MenuButtonHandler::Instance->OpenPanel(confirm);
}

void StatisticsPanel::ConfirmReset() {
  // The reset goes to the store first and Refresh then reads it back, so the panel shows what is
  // really stored. KeepFigures is called last just to close the question.
  if (world()) GameStatistics::Reset(world()->store());
  Refresh();
  KeepFigures();
}

void StatisticsPanel::KeepFigures() {
  if (confirm && MenuButtonHandler::Instance) MenuButtonHandler::Instance->ClosePanel(confirm);
}

GameObject* BuildStatisticsPanel(World& w, Transform* canvasRoot, Transform* topBar, GameObject* rooms) {
  GameObject* frame = nullptr;
  GameObject* panel = CenterPanel(w, canvasRoot, "Statistics", IconArt::Get("Panel"), {980, 1560}, &frame);
  auto* stats = panel->AddComponent<StatisticsPanel>();
  Transform* f = frame->transform();
  Label(w, f, "Title", "Statistics", {800, 100}, {0, 680}, 70, Gold);

  const auto rows = StatisticsPanel::Rows(GameStatistics::Figures{});
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows run down from y = 545 in steps of 50, so row 3 stands at 395.
    const float y = FirstRowY - RowHeight * static_cast<float>(i);
    Label(w, f, "Name" + std::to_string(i), rows[i].first, {440, RowHeight}, {-190, y}, 34, Cream, false,
          TextAlign::Left);
    Text* value = Label(w, f, "Value" + std::to_string(i), rows[i].second, {420, RowHeight}, {200, y}, 34,
                        Color::White(), true, TextAlign::Right);
    value->oneLine = true;
    // The position in `values` must equal the row number, since Refresh pairs them by index.
    stats->values.push_back(value);
  }

  // The last results: a line with the wins above and the losses below.
  Label(w, f, "ChartTitle", "Last 20 games", {800, 50}, {0, ChartLineY + StatisticsPanel::ChartHeight + 35}, 34, Gold);
  Picture(w, f, "ChartLine", MenuArt::Rounded(8, 8, 2, Color::White(), Color::White()),
          {BarPitch * GameStatistics::RecentCount, 3}, {0, ChartLineY}, Color::Rgb(255, 255, 255, 120));
  // One white sprite serves all the bars, and each bar's colour tints it green, red or faint.
  const SpritePtr bar = MenuArt::Rounded(12, 12, 4, Color::White(), Color::White());
  for (int slot = 0; slot < GameStatistics::RecentCount; ++slot) {
    // This centres the row on x = 0. With 20 slots the first bar is at -9.5 * 42 = -399 and the
    // last at 399, with gaps of 6 between bars 36 wide.
    const float x = (static_cast<float>(slot) - (GameStatistics::RecentCount - 1) / 2.0f) * BarPitch;
    stats->bars[slot] = Picture(w, f, "Bar" + std::to_string(slot), bar, {BarWidth, 6}, {x, ChartLineY}, EmptySlot);
  }

  TextButton(
      w, f, "StatisticsResetButton", "Red", "Reset", {300, 110}, {0, -660}, [stats] { stats->AskReset(); }, 44);
  PanelCloseButton(w, f, {420, 710}, panel, rooms);

  // The question before a reset, over the panel.
  GameObject* askFrame = nullptr;
  GameObject* ask = CenterPanel(w, canvasRoot, "StatisticsReset", IconArt::Get("PanelSmall"), {860, 600}, &askFrame);
  Transform* a = askFrame->transform();
  Label(w, a, "Title", "Reset statistics?", {760, 90}, {0, 180}, 58, Gold);
  Label(w, a, "Text", "Every figure and the chart start again from nothing. Your gold and level stay.", {720, 140},
        {0, 40}, 38, Cream, false);
  // These callbacks hold `stats` as a plain pointer to a component on the statistics panel. The
  // question is a separate panel on the canvas, so it must not be used after that one is
  // destroyed.
  TextButton(
      w, a, "StatisticsConfirm", "Red", "Reset", {300, 110}, {-170, -170}, [stats] { stats->ConfirmReset(); }, 44);
  TextButton(
      w, a, "StatisticsKeep", "Green", "Keep", {300, 110}, {170, -170}, [stats] { stats->KeepFigures(); }, 44);
  stats->confirm = ask;

  // The level bar opens the panel (the star beside it tells the wins to the next level).
  if (topBar) {
    MakeButton(w, topBar, "StatisticsButton", nullptr, {300, 80}, {-80, -30}, [stats, rooms] {
      // The rooms are stopped even if Open found no handler to show the panel with. The close
      // button is given the same `rooms`.
      stats->Open();
      MenuButtonHandler::DisableFingerTrack(rooms);
    });
  }
  return panel;
}

GameObject* BuildSpeedSetting(World& w, Transform* back) {
  GameObject* o = Node(w, back, "Speed", {110, 110}, {0, -75});
  auto* rect = o->GetComponent<Widget>();
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  auto* disc = o->AddComponent<UiImage>();
  disc->sprite = MenuArt::Rounded(110, 110, 55, Color::Rgb(120, 70, 210), Color::Rgb(70, 30, 150));
  auto* press = o->AddComponent<Button>();
  press->targetGraphic = disc;
  // The label starts from the stored setting, so a choice made earlier is shown as soon as the
  // button is built.
  const bool fast = GameSpeed::IsFast(w.store());
  Text* label = Label(w, o->transform(), "Label", fast ? "2x" : "1x", {110, 80}, {0, 0}, 46, Color::White());
  press->onClick.AddListener([&w, label] {
    // The setting is read from the store at each press instead of being remembered, so the switch
    // is right even if it was changed elsewhere. The world is captured by reference and must
    // outlive the button.
    const bool nowFast = !GameSpeed::IsFast(w.store());
    GameSpeed::SetFast(w.store(), nowFast);
    label->text = nowFast ? "2x" : "1x";
    FloatingWarning::Say(GameSpeed::Label(nowFast));
  });
  return o;
}
