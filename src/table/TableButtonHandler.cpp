/*
 * Carries out what the buttons ask for: starting and leaving games, tournament rounds and their
 * video continues, panels, drawing a card and sorting the hand. Gold, league hearts and tournament
 * progress live in Data's shared fields, and the methods that start or leave a game settle them
 * before the scene changes. Scene changes pass through LoadSceneWithIntermediate, which clears the
 * table first. FromTournament tells ExitPopup whether a bet or a tournament is being lost. Card
 * buttons act through HandController and do nothing while another move is under way.
 */
#include "table/TableButtonHandler.h"

#include <string>

#include "bots/Bot.h"
#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Selectable.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "profile/Economy.h"
#include "profile/LoadNextScene.h"
#include "profile/StoreKeys.h"
#include "services/AdMost.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/PlayScene.h"
#include "table/RoundController.h"
#include "table/ScenePanels.h"
#include "table/TableServices.h"
#include "ui/FloatingWarning.h"

namespace {

bool InTableScene(engine::World* world) { return world && world->activeSceneName() == PlaySceneName; }

// The table's round is over: the game is no longer running, its result is
// settled (the round settles as it ends), and leaving forfeits nothing.
bool RoundIsOver(engine::World* world) {
  // Outside the table scene, or before its controllers exist, the answer is false.
  if (!InTableScene(world) || !MainController::Instance) return false;
  RoundController* round = MainController::Instance->roundCont;
  return round && round->RoundEnded();
}

}  // namespace

// The first live handler stays the shared one; a later one destroys itself and leaves Instance
// alone.
void TableButtonHandler::Awake() {
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void TableButtonHandler::OnDestroy() {
  // A duplicate removed in Awake also passes through here and must not clear the pointer to the
  // handler still in use.
  if (Instance == this) Instance = nullptr;
}

void TableButtonHandler::PlayButtonSound() { table::Sound("button"); }

// ---------------------------------------------------------------- scenes

void TableButtonHandler::PlayScene() {
  // Checked before anything is charged or changed, so a refused league game costs nothing.
  if (Data::IsLeague == 1 && Data::LeagueHearts <= 0) {
    FloatingWarning::Say("You have no life!");
    return;
  }
  // An empty purse is filled to the floor first; the comparison with the bet below then uses the
  // new amount.
  if (Data::PlayerBet <= 0) {
    Data::PlayerBet = Economy::GoldFloor;
    Data::SetPlayerBet();
  }
  if (Data::PlayerBet >= Data::Bet) {
    if (Data::IsLeague == 1) {
      Data::UpdateLeaguePoints(0);
      engine::Log::Info("LeagueHearts: " + std::to_string(Data::LeagueHearts));
      Data::SetDB();
    }
    // Marks a room or league game, for which leaving early costs the bet.
    FromTournament = false;
    if (world()) world()->tweens().KillAll();
    Data::SetBotAvatar();
    if (Data::Instance) Data::Instance->SetBotNames();
    Data::SetBet();
    // The bet is spent the moment the table opens: the gold goes to the disk
    // now, so a game cut short by a crash or a forced quit costs the bet as
    // leaving does instead of handing it back at the next start.
    Data::SetPlayerBet();
    if (world()) world()->store().Flush();
    LoadSceneWithIntermediate(PlaySceneName);
    return;
  }
  // The refusal is worded by scene: the menu names the gold owned, the table the bet that was not
  // met. In other scenes the name is only logged.
  const std::string scene = world() ? world()->activeSceneName() : std::string();
  engine::Log::Info(scene);
  if (scene == "Main")
    FloatingWarning::Say("You only have " + std::to_string(Data::PlayerBet) +
                         (Data::PlayerBet == 1 ? " gold" : " golds"));
  else if (scene == PlaySceneName)
    FloatingWarning::Say("Not enough gold \n Bet was " + std::to_string(Data::Bet));
}

void TableButtonHandler::MainScene() {
  // Comes before Data::SetDB, so that a tournament ended here is already cleared when the data is
  // saved.
  GiveUpALostRound();
  if (world()) world()->tweens().KillAll();
  table::Event("exit", "back", "main_menu");
  Data::SetDB();
  LoadSceneWithIntermediate("Main");
  FromTournament = false;
}

void TableButtonHandler::LeaveTournament() {
  // QuitDuringGame can lead here without a handler, so the world is looked up instead of taken
  // from an instance.
  engine::World* w = engine::World::Current();
  if (w) {
    w->store().SetInt(StoreKeys::TournamentVideoWatched, 0);
    w->store().SetInt(StoreKeys::TournamentRoundInPlay, 0);
  }
  FromTournament = false;
  ClearTournament();
  Data::SetDB();
  // ClearTournament leaves Data::Knock alone, so the event still reports the mode that was played.
  table::Event("tournament_end", "lost", Data::Knock ? "with_knock" : "with_spread");
}

// Puts the fields back to their starting values. Apart from the bots' sprite list nothing is
// stored here; LeaveTournament calls Data::SetDB afterwards.
void TableButtonHandler::ClearTournament() {
  Data::IsTournament = 0;
  Data::TournamentRound = 1;
  Data::TournamentKnock = 1;
  Data::tournamentVideoWatched = 0;
  if (engine::World* w = engine::World::Current()) w->store().SetString(StoreKeys::TournamentBotSpritesIndexes, "");
}

// Does nothing unless a round is marked as in play. A mark left without a running tournament is
// just removed.
void TableButtonHandler::GiveUpALostRound() {
  if (!Data::TournamentRoundInPlay()) return;
  if (Data::IsTournament == 1) {
    engine::Log::Info("A tournament round was lost and no other try was bought: the tournament is over");
    LeaveTournament();
  } else {
    Data::SetTournamentRoundInPlay(false);
  }
}

void TableButtonHandler::PlayTournament() {
  // From here until the round is won, leaving it any way ends the tournament.
  Data::SetTournamentRoundInPlay(true);
  FromTournament = true;
  if (world()) world()->tweens().KillAll();
  // The round is played in the tournament's own mode, whatever the rooms' switch says.
  Data::Knock = Data::TournamentKnock == 1;
  // Knock and Type describe the same choice and must change together.
  Data::Type = Data::Knock ? GameType::Knock : GameType::Spread;
  // Starts from zero so that no result of an earlier game is carried into this round.
  Data::EarnGold = 0;
  Data::SetBotAvatarinTournament();
  if (Data::Instance) Data::Instance->SetBotNamesinTournament();
  LoadSceneWithIntermediate(PlaySceneName);
}

void TableButtonHandler::ShowRewardedVideo(engine::GameObject* watchAndContinueButton) {
  PlayButtonSound();
  // Compared before counting up, so exactly TournamentContinues requests pass and the next one is
  // refused.
  if (Data::tournamentVideoWatched >= Economy::TournamentContinues) {
    if (watchAndContinueButton) {
      if (auto* button = watchAndContinueButton->GetComponent<engine::Button>()) button->interactable = false;
      engine::DoShakePosition(watchAndContinueButton->transform(), 0.5f, {5, 5, 5}, 20, 10, true, true);
    }
    FloatingWarning::Say("For each tournament, you have 3 chances to continue by watching ad");
    return;
  }
  Data::tournamentVideoWatched += 1;
  // Counted on disk when asked for, whether or not a video then plays.
  if (world()) {
    world()->store().SetInt(StoreKeys::TournamentVideoWatched, Data::tournamentVideoWatched);
    world()->store().Flush();
  }
  table::Event("tournament_video_watched", "count", std::to_string(Data::tournamentVideoWatched));
  if (!AdMost::Instance) {
    engine::Log::Warning("A tournament continue was asked for, but the scene has no rewarded videos");
    return;
  }
  AdMost::Instance->What("tournament");
  AdMost::Instance->LoadRewardedVideo();
}

void TableButtonHandler::NextRound() {
  // Unlike MainScene, this returns to the menu with the flag set, so the tournament still counts
  // as under way.
  FromTournament = true;
  LoadSceneWithIntermediate("Main");
}

// Leaving a finished round is an ordinary return to the menu. Otherwise the game is counted as
// lost, and the bet, the tournament or a league heart goes with it.
void TableButtonHandler::ExitPopup() {
  if (RoundIsOver(world())) {
    MainScene();
    return;
  }
  // A tournament round takes no bet at its table: only a room or league game's bet is lost here.
  const bool tournamentGame = Data::IsTournament == 1 && FromTournament;
  if (!tournamentGame) Data::EarnGold -= Data::Bet;
  // Replaces the loss noted above instead of adding to it. If the floor were 100 and the purse 40,
  // within the range, EarnGold would become 60 and the purse 100.
  if (Data::PlayerBet >= Economy::LeaveTopUpLowest && Data::PlayerBet < Economy::GoldFloor) {
    Data::EarnGold = Economy::GoldFloor - Data::PlayerBet;
    Data::PlayerBet = Economy::GoldFloor;
  }
  // A game left is a game lost.
  RoundController::CountGame(false, tournamentGame);
  // Clears IsTournament and FromTournament, which is why tournamentGame was worked out beforehand.
  if (tournamentGame) LeaveTournament();
  if (Data::IsLeague == 1) Data::LeagueHearts -= 1;
  if (world()) world()->tweens().KillAll();
  table::Event("exit", "back", "main_menu");
  Data::SetDB();
  LoadSceneWithIntermediate("Main");
  FromTournament = false;
}

// A finished round forfeits no bet, but a tournament round still marked as in play ends its
// tournament. A running game is given up just as with the exit button.
void TableButtonHandler::QuitDuringGame(engine::World& world) {
  if (RoundIsOver(&world)) {
    GiveUpALostRound();
    return;
  }
  if (world.activeSceneName() == PlaySceneName && Instance) Instance->ExitPopup();
}

void TableButtonHandler::LoadSceneWithIntermediate(const std::string& sceneName) {
  engine::World* w = world();
  if (!w) return;
  // Cards and bots are removed while the table scene is still active, and the bot pointers are
  // cleared so that nothing reaches the destroyed objects through the controller.
  if (InTableScene(w) && MainController::Instance) {
    MainController* main = MainController::Instance;
    main->DestroyCards();
    for (Bot* bot : {main->bot1, main->bot2})
      if (bot && bot->gameObject()) w->Destroy(bot->gameObject());
    main->bot1 = nullptr;
    main->bot2 = nullptr;
  }
  LoadNextScene::Open(*w, sceneName);
}

// ---------------------------------------------------------------- panels

void TableButtonHandler::OpenPanel(engine::GameObject* panel) { ScenePanels::Open(panel); }

void TableButtonHandler::ClosePanel(engine::GameObject* panel) { ScenePanels::Close(panel); }

void TableButtonHandler::autoHintTurnOffButton() {
  Data::Autohint = false;
  if (world()) {
    world()->store().SetInt(StoreKeys::Autohint, 0);
    world()->store().Flush();
  }
  PlayButtonSound();
  if (MainController* main = MainController::Instance) {
    main->moveHintCardToInitialPosition(true);
    // Works out again whether cards may be moved: only while the game runs and the step is 0 or 1.
    main->_canMoveCard = !main->gameEnded && main->Step() <= 1;
  }
}

// ---------------------------------------------------------------- table buttons

void TableButtonHandler::DrawDeskCard() {
  Card* card = DeskCardsController::Instance ? DeskCardsController::Instance->TopCard() : nullptr;
  if (!card) return;
  // Set before the draw is known to be allowed; DrawCard takes it back if it refuses.
  card->isHand = true;
  DrawCard(card);
}

void TableButtonHandler::DrawDiscardCard() {
  Card* card = DiscardCardsController::Instance ? DiscardCardsController::Instance->GetCard() : nullptr;
  if (!card) return;
  card->isHand = true;
  DrawCard(card);
}

void TableButtonHandler::DrawCard(Card* card) {
  HandController* hand = HandController::Instance;
  MainController* main = MainController::Instance;
  // Only the player's draw step draws, and never in the middle of another move.
  if (!card || !hand || !main || main->gameEnded || main->Step() != 0 || hand->Committing() || hand->userIsMovingCard) {
    if (card) card->isHand = false;
    return;
  }
  // Starts and ends a drag at once, so a button press takes the same path through HandController
  // as a card dragged by hand.
  hand->_isCardOutOfHand = true;
  hand->OnCardDragStart(card);
  hand->OnCardDragEnd(card);
}

void TableButtonHandler::ChangeSort() {
  if (sortToggle) {
    // The overload plays the sound and reorders the hand, so returning here avoids doing both
    // twice. Without a toggle, each press flips the order.
    ChangeSort(sortToggle->isOn());
    return;
  }
  PlayButtonSound();
  CardLogic::SortingByValue = !CardLogic::SortingByValue;
  ReorderHand();
}

void TableButtonHandler::ChangeSort(bool toggleIsOn) {
  PlayButtonSound();
  // The toggle is inverted: on means not sorted by value.
  CardLogic::SortingByValue = !toggleIsOn;
  ReorderHand();
}

void TableButtonHandler::ReorderHand() {
  // Not in the middle of a move: the move's end orders the hand anyway.
  HandController* hand = HandController::Instance;
  if (!hand || hand->Committing() || hand->userIsMovingCard || hand->cardsInHand.empty()) return;
  hand->OnOrderPressed();
}
