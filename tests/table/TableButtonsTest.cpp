// The table-side button handlers: leaving a running game, leaving (or being
// killed) once the round is over, starting the next one, the warning line and
// the panels over the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "flow/ButtonController.h"
#include "flow/GameScenes.h"
#include "profile/Data.h"
#include "support/TestSupport.h"
#include "table/CanvasControllerInGame.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/TableTestSupport.h"

using namespace table_testing;

namespace {

void Advance(engine::World& world, float seconds) {
  for (float t = 0; t < seconds; t += 0.05f) world.Tick(0.05f);
}

}  // namespace

TEST(TableButtons, LeavingARunningGameForfeitsTheBet) {
  const struct {
    long long goldLeft;  // after the bet was taken
    bool league;
    long long gold, earn;
    int hearts;
  } cases[] = {
      {60, false, 60, -50, 3},
      {20, false, 50, 30, 3},
      {500, true, 500, -50, 2},
  };
  for (const auto& c : cases) {
    auto world = MakeTableWorld();
    GameSetup setup;
    setup.bet = 50;
    setup.gold = c.goldLeft + 50;
    setup.league = c.league;
    Data::LeagueHearts = 3;
    StartGame(*world, setup);
    Advance(*world, 1);
    ButtonController::Instance->ExitPopup();
    EXPECT_EQ(Data::PlayerBet, c.gold);
    EXPECT_EQ(Data::EarnGold, c.earn);
    EXPECT_EQ(Data::LeagueHearts, c.hearts);
    EXPECT_EQ(world->store().GetString("NextSceneName"), "Main");
    world->Tick(0.05f);
    EXPECT_EQ(world->activeSceneName(), EmptySceneName);
    world->Tick(0.05f);
    world->Tick(0.05f);
    EXPECT_EQ(world->activeSceneName(), MainSceneName);
  }
}

TEST(TableButtons, BackspaceGivesTheGameUpAndQuittingTheAppToo) {
  auto world = MakeTableWorld();
  GameSetup setup;
  setup.gold = 1000;
  StartGame(*world, setup);
  Advance(*world, 1);
  world->input().PressKey(engine::Key::Backspace);
  world->Tick(0.05f);
  EXPECT_EQ(Data::EarnGold, -50);
  Advance(*world, 0.2f);
  EXPECT_EQ(world->activeSceneName(), MainSceneName);

  StartGame(*world, setup);
  Advance(*world, 1);
  ButtonController::QuitDuringGame(*world);
  EXPECT_EQ(Data::EarnGold, -50);
  EXPECT_EQ(Data::PlayerBet, 950);
}

namespace {

// One game of each kind the table settles, rigged so its outcome is known
// (the round ends at once, as with the knock button), and what the
// settlement leaves in the record: gold, hearts, experience, the tournament
// round and the ladder of bot 1 (the weaker bot steps up on a win, the winner
// steps down).
struct SettledGame {
  const char* what;
  GameSetup setup;
  bool playerWins;
  int tournamentRound;  // the round played; 0 outside a tournament
  long long gold;
  int hearts, experience, storedRound, bot1Level;
};

GameSetup Room(int bet, long long gold) {
  GameSetup setup;
  setup.bet = bet;
  setup.gold = gold;
  setup.level1 = setup.level2 = 2;
  return setup;
}

GameSetup League() {
  GameSetup setup = Room(50, 1000);
  setup.league = true;
  return setup;
}

GameSetup Tournament() {
  GameSetup setup = Room(50, 1000);
  setup.tournament = true;  // bots play Hard at the least
  return setup;
}

const SettledGame SettledGames[] = {
    {"won room game, bet 100", Room(100, 1000), true, 0, 1200, 3, 11, 1, 3},
    {"lost room game on the last 50 gold", Room(50, 50), false, 0, 50, 3, 10, 1, 1},
    {"lost league game", League(), false, 0, 950, 2, 10, 1, 1},
    {"won tournament round 2", Tournament(), true, 2, 1000, 3, 11, 3, 4},
    {"won tournament final, bet 100", Tournament(), true, 4, 1000 + 25 * 100, 3, 11, 1, 4},
};

void PlayToTheEnd(engine::World& world, const SettledGame& game) {
  Data::LeagueHearts = 3;
  Data::TournamentRound = game.tournamentRound ? game.tournamentRound : 1;
  Data::TournamentBet = 100;
  const char* low = "AC 2D 3S 4H 5C";   // 15
  const char* high = "KS QD JC 9H 8C";  // 47
  StartRiggedGame(world, game.setup, game.playerWins ? low : high, game.playerWins ? "KH QS 10D 7S 6C" : low,
                  "QC JH 8D 6S 9S", "9C", "", -1);
  world.store().Flush();  // the play button flushes the bet as the table opens
  RoundController::Instance->EndRound();
}

// The moments between the round's end and the result screen.
enum class Moment { BotsShowTheirCards, GameEndPanel, JustContinued };

void WaitFor(engine::World& world, Moment moment) {
  Advance(world, moment == Moment::BotsShowTheirCards ? 1.0f : 2.5f);
  if (moment == Moment::BotsShowTheirCards) return;
  ASSERT_TRUE(RoundController::Instance->PanelShown());
  if (moment == Moment::GameEndPanel) return;
  CanvasControllerInGame::Instance->gameEndContinueButton->Press();
  Advance(world, 0.2f);  // the result screen is half a second away
}

const char* Name(Moment moment) {
  switch (moment) {
    case Moment::BotsShowTheirCards: return "while the bots show their cards";
    case Moment::GameEndPanel: return "on the game-end panel";
    case Moment::JustContinued: return "just after CONTINUE";
  }
  return "";
}

std::string Describe(long long gold, int hearts, int experience, int round, int bot1Level) {
  return "gold " + std::to_string(gold) + ", hearts " + std::to_string(hearts) + ", experience " +
         std::to_string(experience) + ", round " + std::to_string(round) + ", bot 1 at " + std::to_string(bot1Level);
}

std::string Expected(const SettledGame& game) {
  return Describe(game.gold, game.hearts, game.experience, game.storedRound, game.bot1Level);
}

std::string InRecord(engine::World& world) {
  return Describe(Data::PlayerBet, Data::LeagueHearts, Data::Level, Data::TournamentRound,
                  world.store().GetInt("AgentTypeBot1", -1));
}

// What a new run would find: the file as the last flush left it.
std::string OnDisk(const std::filesystem::path& file) {
  engine::KeyValueStore disk(file);
  return Describe(static_cast<long long>(disk.GetFloat("playerBet", -1)), disk.GetInt("LeagueHearts", -1),
                  disk.GetInt("level", -1), disk.GetInt("tournamentRound", -1), disk.GetInt("AgentTypeBot1", -1));
}

constexpr Moment AllMoments[] = {Moment::BotsShowTheirCards, Moment::GameEndPanel, Moment::JustContinued};

}  // namespace

// Once the round is over, leaving is no forfeit, and the round is settled
// exactly once before the table goes, whichever way the player leaves.
TEST(TableButtons, LeavingAfterTheRoundEndedSettlesItOnceWhicheverWay) {
  enum class Leave { Backspace, ExitConfirmation, CloseWindow };
  const std::pair<Leave, const char*> ways[] = {{Leave::Backspace, "Backspace"},
                                                {Leave::ExitConfirmation, "the exit confirmation"},
                                                {Leave::CloseWindow, "closing the window"}};
  for (const SettledGame& game : SettledGames)
    for (const auto& [way, wayName] : ways)
      for (Moment moment : AllMoments) {
        SCOPED_TRACE(std::string(game.what) + ", left by " + wayName + " " + Name(moment));
        const auto file = testing_support::FreshDirectory("leave-settled") / "store.db";
        auto world = MakeTableWorld(file);
        PlayToTheEnd(*world, game);
        WaitFor(*world, moment);
        switch (way) {
          case Leave::Backspace: world->input().PressKey(engine::Key::Backspace); break;
          case Leave::ExitConfirmation: ButtonController::Instance->ExitPopup(); break;
          case Leave::CloseWindow:  // what the app does when its window closes
            ButtonController::QuitDuringGame(*world);
            world->store().Flush();
            break;
        }
        if (way != Leave::CloseWindow) {
          for (float t = 0; t < 2 && world->activeSceneName() != MainSceneName; t += 0.05f) world->Tick(0.05f);
          EXPECT_EQ(world->activeSceneName(), MainSceneName);
          Advance(*world, 1);  // nothing scheduled at the table comes back
        }
        EXPECT_EQ(InRecord(*world), Expected(game));
        EXPECT_EQ(OnDisk(file), Expected(game));
        if (HasFailure()) return;
      }
}

// The exit confirmation says what leaving costs: the bet while the round runs,
// nothing once it is over and settled.
TEST(TableButtons, TheExitConfirmationSaysWhatLeavingCosts) {
  {
    auto world = MakeTableWorld();
    PlayToTheEnd(*world, SettledGames[0]);
    CanvasControllerInGame* canvas = CanvasControllerInGame::Instance;
    ASSERT_TRUE(canvas && canvas->exitMessage);
    WaitFor(*world, Moment::BotsShowTheirCards);
    canvas->exitButton->Press();
    EXPECT_EQ(canvas->exitMessage->text, CanvasControllerInGame::ExitAfterTheRoundText);
  }
  auto running = MakeTableWorld();
  GameSetup setup;
  StartGame(*running, setup);
  Advance(*running, 1);
  CanvasControllerInGame::Instance->exitButton->Press();
  EXPECT_EQ(CanvasControllerInGame::Instance->exitMessage->text, CanvasControllerInGame::ExitDuringTheRoundText);
}

// A game killed once its round is over (no handler runs at all) keeps the
// result the screen shows or is about to show.
TEST(TableButtons, AKillAfterTheRoundEndedKeepsItsResult) {
  for (const SettledGame& game : SettledGames)
    for (Moment moment : AllMoments) {
      SCOPED_TRACE(std::string(game.what) + ", killed " + Name(moment));
      const auto file = testing_support::FreshDirectory("kill-settled") / "store.db";
      auto world = MakeTableWorld(file);
      PlayToTheEnd(*world, game);
      WaitFor(*world, moment);
      EXPECT_EQ(OnDisk(file), Expected(game));
      if (HasFailure()) return;
    }
}

// CONTINUE opens the screen of the game that was settled, the tournament's
// also after the final closed the tournament.
TEST(TableButtons, ContinueShowsTheResultScreenOfTheSettledGame) {
  const char* titles[] = {"KNOCK GAME  \u00B7  BET 100", "KNOCK GAME  \u00B7  BET 50", "LEAGUE MATCH  \u00B7  BET 50",
                          "ROUND 2 WON", "CHAMPION!"};
  for (size_t i = 0; i < std::size(SettledGames); ++i) {
    const SettledGame& game = SettledGames[i];
    SCOPED_TRACE(game.what);
    auto world = MakeTableWorld(testing_support::FreshDirectory("result-screen") / "store.db");
    PlayToTheEnd(*world, game);
    WaitFor(*world, Moment::JustContinued);
    Advance(*world, 0.6f);
    CanvasControllerInGame* canvas = CanvasControllerInGame::Instance;
    const bool tournament = game.tournamentRound > 0;
    EXPECT_EQ(canvas->tournamentRoundEndCanvas->alpha > 0, tournament);
    EXPECT_EQ(canvas->roundEndCanvas->alpha > 0, !tournament);
    EXPECT_EQ((tournament ? canvas->tournamentTitle : canvas->resultTitle)->text, titles[i]);
    EXPECT_EQ(InRecord(*world), Expected(game)) << "settled once";
  }
}

TEST(TableButtons, StartingTheNextGameTakesTheBetOrWarns) {
  const struct {
    const char* scene;
    long long gold;
    int bet;
    bool league;
    int hearts;
    const char* warning;  // empty: the table opens
  } cases[] = {
      {"Main", 1, 50, false, 3, "You only have 1 gold"},
      {"Main", 30, 50, false, 3, "You only have 30 golds"},
      {"Play", 30, 100, false, 3, "Not enough gold \n Bet was 100"},
      {"Main", 500, 50, true, 0, "You have no life!"},
      {"Main", 0, 50, false, 3, ""},  // no gold at all: 50 to play with
      {"Play", 400, 100, false, 3, ""},
  };
  for (const auto& c : cases) {
    auto world = MakeTableWorld();
    if (std::string(c.scene) == "Play")
      StartGame(*world, GameSetup{});
    else
      world->LoadSceneNow(MainSceneName);
    world->Tick(0.05f);
    Data::PlayerBet = c.gold;
    Data::Bet = c.bet;
    Data::IsLeague = c.league ? 1 : 0;
    Data::LeagueHearts = c.hearts;
    ButtonController::Instance->PlayScene();
    if (*c.warning) {
      EXPECT_EQ(ButtonController::Instance->WarningText->text, c.warning);
      EXPECT_TRUE(ButtonController::Instance->WarningText->gameObject()->activeSelf());
      EXPECT_NE(world->store().GetString("NextSceneName"), "Play");
    } else {
      EXPECT_EQ(world->store().GetString("NextSceneName"), "Play");
      EXPECT_EQ(Data::TotalBet, 3 * c.bet);
      EXPECT_EQ(Data::PlayerBet, std::max<long long>(c.gold, 50) - c.bet);
    }
  }
}

TEST(TableButtons, APanelOverTheTablePausesTheCards) {
  auto world = MakeTableWorld();
  StartGame(*world, GameSetup{});
  world->Tick(0.05f);
  engine::GameObject* panel = world->Find(MainController::FirstAutoHintPanelName);
  ASSERT_NE(panel, nullptr);
  ButtonController::Instance->OpenPanel(panel);
  EXPECT_TRUE(MainController::Instance->anyPanelIsOpen);
  ButtonController::Instance->ClosePanel(panel);
  EXPECT_FALSE(MainController::Instance->anyPanelIsOpen);
}

// The hints' introduction is asked as leaving the table is: the same framed
// panel and title, and glossy buttons that show their pressed face under the
// finger; OK closes it, "Turn off" turns the hints off too.
TEST(TableButtons, TheHintsQuestionLooksLikeLeavingTheTable) {
  auto world = MakeTableWorld();
  StartGame(*world, GameSetup{.autohint = true, .hintPanelShown = false});
  world->Tick(0.05f);
  engine::GameObject* hints = world->Find(MainController::FirstAutoHintPanelName);
  engine::GameObject* leaving = CanvasControllerInGame::Instance->exitPanel;
  ASSERT_NE(hints, nullptr);
  auto box = [](engine::GameObject* panel) { return panel->transform()->Find("Box"); };
  auto title = [&](engine::GameObject* panel) {
    engine::Transform* t = box(panel) ? box(panel)->Find("Title") : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  };
  ASSERT_NE(box(hints), nullptr);
  ASSERT_NE(title(hints), nullptr) << "no title in the panel's frame";
  EXPECT_EQ(title(hints)->text, "Hints");
  engine::SpritePtr frame = box(leaving)->gameObject()->GetComponent<engine::UiImage>()->sprite;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(box(hints)->gameObject()->GetComponent<engine::UiImage>()->sprite, frame);
  EXPECT_EQ(title(hints)->fontSize, title(leaving)->fontSize);
  EXPECT_EQ(title(hints)->color, title(leaving)->color);

  const struct {
    const char* button;
    bool hintsStayOn;
  } cases[] = {{"OkButton", true}, {"TurnOffButton", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Data::Autohint = true;
    ButtonController::Instance->OpenPanel(hints);
    Advance(*world, 0.5f);
    engine::Button* button = nullptr;
    for (engine::Button* b : hints->GetComponentsInChildren<engine::Button>())
      if (b->gameObject()->name == c.button) button = b;
    ASSERT_NE(button, nullptr);
    auto* face = button->gameObject()->GetComponent<engine::UiImage>();
    const engine::SpritePtr normal = face->sprite;
    EXPECT_NE(normal, nullptr);
    world->input().BeginTouch(0, button->widget()->CanvasCenter());
    Advance(*world, 0.1f);  // the face follows the press a frame later
    EXPECT_NE(face->sprite, normal) << "no pressed face";
    world->input().EndTouch(0);
    Advance(*world, 0.1f);
    EXPECT_EQ(face->sprite, normal);
    EXPECT_FALSE(engine::GroupState::Of(hints).blocksRaycasts);
    EXPECT_EQ(Data::Autohint, c.hintsStayOn);
  }
}

TEST(TableButtons, ASecondWarningRestartsTheLine) {
  auto world = MakeTableWorld();
  world->LoadSceneNow(MainSceneName);
  ButtonController* buttons = ButtonController::Instance;
  buttons->setWarnText("first");
  Advance(*world, 1);
  buttons->setWarnText("second");
  world->Tick(0.05f);
  EXPECT_EQ(buttons->WarningText->text, "second");
  EXPECT_LT(buttons->WarningText->transform()->localPosition().y, -190.0f);
  Advance(*world, 3.5f);
  EXPECT_FALSE(buttons->WarningText->gameObject()->activeSelf());
}
