/*
 * Handles the buttons of the menu and the table: starting and leaving games, opening panels,
 * drawing a card, sorting the hand, and the line of text that warns the player. One live Instance
 * serves the static helpers. Starting or leaving a game changes the Data fields first, saves them,
 * and only then goes through LoadSceneWithIntermediate, which clears the table. Leaving a running
 * round has its price in ExitPopup, while an ended round is settled by the round itself. A message
 * given to TellPlayer is kept in static state so that it can outlast a scene.
 */
#include "profile/ButtonController.h"

#include <string>

#include "bots/Bot.h"
#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/RewardedVideo.h"
#include "engine/Selectable.h"
#include "engine/Tween.h"
#include "engine/Widget.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "profile/Economy.h"
#include "profile/StoreKeys.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/TableServices.h"

namespace {

const std::string TableSceneName = "Play";

bool InTableScene(engine::World* world) { return world && world->activeSceneName() == TableSceneName; }

// The table's round when it is over: the game is no longer running, and
// leaving forfeits nothing.
RoundController* EndedRound(engine::World* world) {
  if (!InTableScene(world) || !MainController::Instance) return nullptr;
  RoundController* round = MainController::Instance->roundCont;
  return round && round->RoundEnded() ? round : nullptr;
}

}  // namespace

void ButtonController::Awake() {
  // A second controller removes itself before it touches Instance or the save-failure hook. The
  // hook captures nothing and goes through the static TellPlayer, so it does not depend on this
  // object staying alive.
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
  Data::TellSaveFailed = [] { TellPlayer(Data::SaveFailedWarning); };
}

void ButtonController::Start() {
  if (Instance == this && !_mustSee.empty()) TellPlayer(_mustSee);
}

void ButtonController::OnDestroy() {
  // A message to keep that has not had its time on the line goes on to the next scene's.
  const bool mustSeeUp = !_mustSee.empty() && WarningText && WarningText->text == _mustSee &&
                         world()->time().time() < _mustSeeUntil;
  // The message counts as still showing only while the line holds this very text and its time has
  // not run out; otherwise it is dropped. A duplicate controller fails the Instance test and
  // leaves both the message and the pointer alone.
  if (Instance == this && !mustSeeUp) _mustSee.clear();
  if (_warningSeq) _warningSeq.Kill();
  if (Instance == this) Instance = nullptr;
}

void ButtonController::TellPlayer(const std::string& text) {
  // Stored before the line is looked for: with no controller alive, the text waits here until the
  // Start of the next one shows it.
  _mustSee = text;
  if (!Instance || !Instance->WarningText) return;
  Instance->setWarnText(text);
  _mustSeeUntil = Instance->world()->time().time() + WarningSeconds;
}

void ButtonController::PlayButtonSound() { table::Sound("button"); }

void ButtonController::SetTablePanelOpen(bool open) {
  if (MainController::Instance && InTableScene(MainController::Instance->world()))
    MainController::Instance->anyPanelIsOpen = open;
}

// ---------------------------------------------------------------- scenes

static_assert(ButtonController::WarningSortingOrder > engine::RewardedVideo::PanelSortingOrder,
              "the warning line must draw above the ad's video panel");

void ButtonController::PlayScene() {
  if (Data::IsLeague == 1 && Data::LeagueHearts <= 0) {
    setWarnText("You have no life!");
    return;
  }
  if (Data::PlayerBet <= 0) {
    Data::PlayerBet = Economy::GoldFloor;
    Data::SetPlayerBet();
  }
  // Gold of 0 or less was raised to the floor just above, but a bet higher than the floor still
  // ends in the refusal below, where nothing is charged and no scene is loaded.
  if (Data::PlayerBet >= Data::Bet) {
    if (Data::IsLeague == 1) {
      Data::UpdateLeaguePoints(0);
      engine::Log::Info("LeagueHearts: " + std::to_string(Data::LeagueHearts));
      Data::SetDB();
    }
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
    LoadSceneWithIntermediate(TableSceneName);
    return;
  }
  const std::string scene = world() ? world()->activeSceneName() : std::string();
  engine::Log::Info(scene);
  if (scene == "Main")
    setWarnText("You only have " + std::to_string(Data::PlayerBet) + (Data::PlayerBet == 1 ? " gold" : " golds"));
  else if (scene == TableSceneName)
    setWarnText("Not enough gold \n Bet was " + std::to_string(Data::Bet));
}

void ButtonController::MainScene() {
  // A round the table has ended goes with its settlement, whatever shows on the table.
  if (RoundController* round = EndedRound(world())) round->Settle();
  if (world()) world()->tweens().KillAll();
  table::Event("exit", "back", "main_menu");
  Data::SetDB();
  LoadSceneWithIntermediate("Main");
  FromTournament = false;
}

// Clears the tournament both in memory and in the store, then saves, so that neither still holds
// the old bracket's progress. It loads no scene; ExitPopup does that afterwards.
void ButtonController::LeaveTournament() {
  if (world()) world()->store().SetInt(StoreKeys::TournamentVideoWatched, 0);
  FromTournament = false;
  Data::TournamentKnock = 1;
  if (world()) world()->store().SetString(StoreKeys::TournamentBotSpritesIndexes, "");
  Data::IsTournament = 0;
  Data::tournamentVideoWatched = 0;
  Data::TournamentRound = 1;
  Data::SetDB();
  table::Event("tournament_end", "lost", Data::Knock ? "with_knock" : "with_spread");
}

void ButtonController::ExitPopup() {
  if (EndedRound(world())) {
    MainScene();
    return;
  }
  // For a game opened by PlayScene the bet was spent when the table opened, so only the tally of
  // earnings drops here.
  Data::EarnGold -= Data::Bet;
  if (Data::PlayerBet >= Economy::LeaveTopUpLowest && Data::PlayerBet < Economy::GoldFloor) {
    // Worked out before PlayerBet is raised, or the difference would be 0. If the floor were 50
    // and 30 gold remained, EarnGold would become 20, replacing the figure from the line above,
    // and PlayerBet 50.
    Data::EarnGold = Economy::GoldFloor - Data::PlayerBet;
    Data::PlayerBet = Economy::GoldFloor;
  }
  if (Data::IsTournament == 1 && FromTournament) LeaveTournament();
  if (Data::IsLeague == 1) Data::LeagueHearts -= 1;
  if (world()) world()->tweens().KillAll();
  table::Event("exit", "back", "main_menu");
  Data::SetDB();
  LoadSceneWithIntermediate("Main");
  FromTournament = false;
}

// Quitting in mid-round costs the same as leaving through the popup; an ended round is only
// settled. Outside the table scene nothing happens.
void ButtonController::QuitDuringGame(engine::World& world) {
  if (RoundController* round = EndedRound(&world)) {
    round->Settle();
    return;
  }
  if (world.activeSceneName() == TableSceneName && Instance) Instance->ExitPopup();
}

void ButtonController::LoadSceneWithIntermediate(const std::string& sceneName) {
  engine::World* w = world();
  if (!w) return;
  // Cards and bots are removed while the table scene is still loaded, and the bot pointers are
  // cleared so that nothing follows them to destroyed objects.
  if (InTableScene(w) && MainController::Instance) {
    MainController* main = MainController::Instance;
    main->DestroyCards();
    for (Bot* bot : {main->bot1, main->bot2})
      if (bot && bot->gameObject()) w->Destroy(bot->gameObject());
    main->bot1 = nullptr;
    main->bot2 = nullptr;
  }
  // EmptyScene is loaded without being told where to go next, so the destination has to be in the
  // store first.
  w->store().SetString(StoreKeys::NextSceneName, sceneName);
  w->LoadScene("EmptyScene");
}

// ---------------------------------------------------------------- messages

void ButtonController::setWarnText(const std::string& warnText) {
  engine::Log::Info("Warning: " + warnText);
  if (!WarningText || !WarningText->gameObject()) return;
  WarningText->text = warnText;
  engine::Text* label = WarningText;
  engine::GameObject* object = label->gameObject();
  engine::Transform* t = object->transform();
  auto show = [label, object, t] {
    object->SetActive(true);
    t->SetLocalPosition({0, -200, 0});
    label->fontSize = 80;
    label->color.a = 1;
  };
  show();  // the line is up at once, not only from the next frame
  // The sequence is built once and replayed. `show` is also its first step, so a replay starts
  // again with full alpha and the line in place, showing the text set above.
  if (_warningSeq) {
    _warningSeq.Restart();
    return;
  }
  _warningSeq = engine::MakeSequence(*world());
  _warningSeq.SetOwner(object);
  _warningSeq.AppendCallback(show);
  _warningSeq.Append(engine::DoLocalMove(t, {0, -120, 0}, 2.0f).SetEase(engine::Ease::OutSine));
  _warningSeq.Join(engine::DoScale(t, 1.0f, 0.2f));
  _warningSeq.AppendInterval(0.5f);
  _warningSeq.Append(engine::DoAlphaField(object, label, &label->color, 0, 0.5f));
  _warningSeq.OnComplete([label, object, t] {
    t->SetLocalPosition({0, -200, 0});
    t->SetLocalScale({0, 0, 0});
    object->SetActive(false);
    label->color.a = 1;
  });
  // Keeps the finished sequence, so that the Restart above has something to replay. One run lasts
  // 2.0 + 0.5 + 0.5 = 3 seconds; the scaling runs alongside the move.
  _warningSeq.SetAutoKill(false);
}

void ButtonController::setGoldTextInPosition(const std::string& warnText, float position_x, float position_y,
                                             float position_z) {
  // Finished first because both animations drive the same label: the completion step hides and
  // parks the line before this call places it.
  if (_warningSeq && _warningSeq.IsPlaying()) _warningSeq.Complete();
  if (!WarningText || !WarningText->gameObject()) return;
  engine::Text* label = WarningText;
  engine::GameObject* object = label->gameObject();
  engine::Transform* t = object->transform();
  label->text = warnText;
  t->SetPosition({position_x, position_y, position_z});
  engine::Sequence s = engine::MakeSequence(*world());
  s.SetOwner(object);
  s.AppendCallback([label, object, t] {
    object->SetActive(true);
    t->SetLocalScale({1, 1, 1});
    label->fontSize = 100;
  });
  s.AppendInterval(1.3f);
  s.Append(engine::DoAlphaField(object, label, &label->color, 0, 0.2f));
  s.OnComplete([label, object, t] {
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({0, 0, 0});
    object->SetActive(false);
    label->color.a = 1;
  });
}

// ---------------------------------------------------------------- panels

void ButtonController::EnableCvs(engine::GameObject* panel) {
  if (!panel) return;
  // A panel needs no PanelGroup of its own: the first show or hide adds one, and later calls find
  // it again.
  auto* group = panel->GetComponent<engine::PanelGroup>();
  if (!group) group = panel->AddComponent<engine::PanelGroup>();
  group->Show();
}

void ButtonController::DisableCvs(engine::GameObject* panel) {
  if (!panel) return;
  auto* group = panel->GetComponent<engine::PanelGroup>();
  if (!group) group = panel->AddComponent<engine::PanelGroup>();
  group->Hide();
}

void ButtonController::OpenPanel(engine::GameObject* panel) {
  if (!panel) return;
  PlayButtonSound();
  panel->SetActive(true);
  EnableCvs(panel);
  if (panel->transform()->childCount() > 0)
    engine::DoPunchScale(panel->transform()->GetChild(0), {0.04f, 0.04f, 0.04f}, 0.3f, 1, 0);
  SetTablePanelOpen(true);
  table::Event("click", "open", panel->name);
  if (world()) engine::Log::Info(world()->activeSceneName());
}

void ButtonController::ClosePanel(engine::GameObject* panel) {
  if (!panel) return;
  table::Event("click", "close", panel->name);
  PlayButtonSound();
  // The panel is hidden through its PanelGroup; this method does not deactivate the object itself,
  // although OpenPanel activates it.
  DisableCvs(panel);
  SetTablePanelOpen(false);
}

void ButtonController::CloseCenterPanel(engine::GameObject* panel) { ClosePanel(panel); }

void ButtonController::autoHintTurnOffButton() {
  Data::Autohint = false;
  if (world()) {
    world()->store().SetInt(StoreKeys::Autohint, 0);
    world()->store().Flush();
  }
  PlayButtonSound();
  if (MainController* main = MainController::Instance) {
    main->moveHintCardToInitialPosition(true);
    // Card moves are given back only in steps 0 and 1 of a game still running; from step 2 on the
    // flag becomes false.
    main->_canMoveCard = !main->gameEnded && main->Step() <= 1;
  }
}

// ---------------------------------------------------------------- table buttons

void ButtonController::DrawDeskCard() {
  Card* card = DeskCardsController::Instance ? DeskCardsController::Instance->TopCard() : nullptr;
  if (!card) return;
  // Marked before any check is made; DrawCard takes the mark off again when it refuses the draw.
  card->isHand = true;
  DrawCard(card);
}

void ButtonController::DrawDiscardCard() {
  Card* card = DiscardCardsController::Instance ? DiscardCardsController::Instance->GetCard() : nullptr;
  if (!card) return;
  card->isHand = true;
  DrawCard(card);
}

void ButtonController::DrawCard(Card* card) {
  HandController* hand = HandController::Instance;
  MainController* main = MainController::Instance;
  // Only the player's draw step draws, and never in the middle of another move.
  if (!card || !hand || !main || main->gameEnded || main->Step() != 0 || hand->Committing() ||
      hand->userIsMovingCard) {
    if (card) card->isHand = false;
    return;
  }
  // A press is played as a drag that starts and ends at once, so it runs through the
  // HandController's own drag handlers. The flag is set first so that it already holds when the
  // drag starts.
  hand->_isCardOutOfHand = true;
  hand->OnCardDragStart(card);
  hand->OnCardDragEnd(card);
}

void ButtonController::ChangeSort() {
  // The toggle, when there is one, decides the order: on means not by value, off means by value.
  // Returning here also keeps the sound from playing twice.
  if (sortToggle) {
    ChangeSort(sortToggle->isOn());
    return;
  }
  PlayButtonSound();
  CardLogic::SortingByValue = !CardLogic::SortingByValue;
  ReorderHand();
}

void ButtonController::ChangeSort(bool toggleIsOn) {
  PlayButtonSound();
  CardLogic::SortingByValue = !toggleIsOn;
  ReorderHand();
}

void ButtonController::ReorderHand() {
  // Not in the middle of a move: the move's end orders the hand anyway.
  HandController* hand = HandController::Instance;
  // The chosen order is already stored in SortingByValue, so stopping here puts off only the
  // visible reordering.
  if (!hand || hand->Committing() || hand->userIsMovingCard || hand->cardsInHand.empty()) return;
  hand->OnOrderPressed();
}
