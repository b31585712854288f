#include "table/TableTestSupport.h"

#include <algorithm>
#include <map>

#include "bots/Bot.h"
#include "cards/Card.h"
#include "engine/KeyValueStore.h"
#include "menu/GameScenes.h"
#include "profile/ButtonController.h"
#include "profile/Data.h"
#include "support/TestSupport.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/PlayScene.h"
#include "table/SpreadController.h"

namespace table_testing {

std::unique_ptr<engine::World> MakeTableWorld() {
  auto world = testing_support::MakeWorld();
  RegisterGameScenes(*world);
  EnsureSceneServices(*world);
  return world;
}

void StartGame(engine::World& world, const GameSetup& setup) {
  engine::KeyValueStore& store = world.store();
  store.SetInt("AgentTypeBot1", setup.level1);
  store.SetInt("AgentTypeBot2", setup.level2);
  Data::Knock = setup.knock;
  Data::Type = setup.knock ? GameType::Knock : GameType::Spread;
  Data::Level = setup.experience;
  Data::Autohint = setup.autohint;
  Data::FirstAutoHintInfoIsShown = setup.hintPanelShown ? 1 : 0;
  Data::IsLeague = setup.league ? 1 : 0;
  if (setup.league && Data::LeagueHearts <= 0) Data::LeagueHearts = 5;
  Data::IsTournament = setup.tournament ? 1 : 0;
  ButtonController::FromTournament = setup.tournament;
  if (setup.tournament && (Data::TournamentRound < 1 || Data::TournamentRound > 4)) Data::TournamentRound = 1;
  Data::EarnGold = 0;
  Data::Bet = setup.bet;
  Data::PlayerBet = setup.gold;
  if (!setup.tournament) Data::SetBet();
  world.LoadSceneNow(PlaySceneName);
}

std::string CheckCardPlaces() {
  MainController* main = MainController::Instance;
  if (!main) return "no game controller";
  if (main->_cardsholder.size() != 52) return "the deck holds " + std::to_string(main->_cardsholder.size()) + " cards";
  std::map<const Card*, std::vector<std::string>> places;
  auto add = [&](const auto& cards, const std::string& place) {
    for (const Card* card : cards) places[card].push_back(place);
  };
  if (main->index < 16) {
    // Dealing: the cards not yet dealt are still the working deck.
    add(main->_cards, "deck");
    if (HandController::Instance) add(HandController::Instance->cardsInHand, "hand");
    if (main->bot1) add(main->bot1->BotHand, "bot1");
    if (main->bot2) add(main->bot2->BotHand, "bot2");
    for (const Card* card : main->_cardsholder)
      if (places[card].empty()) return card->ToString() + " is nowhere during the deal";
    return {};
  }
  if (HandController::Instance) add(HandController::Instance->cardsInHand, "hand");
  if (main->bot1) add(main->bot1->BotHand, "bot1");
  if (main->bot2) add(main->bot2->BotHand, "bot2");
  if (DeskCardsController::Instance) add(DeskCardsController::Instance->Cards(), "desk");
  if (DiscardCardsController::Instance) add(DiscardCardsController::Instance->Cards(), "discard");
  for (size_t i = 0; i < main->spreadCont.size(); ++i)
    add(main->spreadCont[i]->getCards(), "spread " + std::to_string(i));
  for (const Card* card : main->_cardsholder) {
    const auto& where = places[card];
    if (where.size() != 1) {
      std::string text = card->ToString() + " is in " + std::to_string(where.size()) + " places:";
      for (const auto& p : where) text += " " + p;
      return text;
    }
  }
  if (places.size() != 52) return "a place holds a card that is not of the deck";
  return {};
}

}  // namespace table_testing
