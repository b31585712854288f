// MainController: the game's set-up. The two bots at the levels stored for
// their seats, the deck, and the deal: five cards to each seat, one every
// 0.2 s, then the first discard turned up and the rest stacked as the desk
// (the deal's rule is TableState's).
#include <string>

#include "bots/Bot.h"
#include "bots/BotTemplate.h"
#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "cards/CardTemplate.h"
#include "cards/TableState.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "profile/StoreKeys.h"
#include "table/CanvasControllerInGame.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/SceneBotTable.h"

void MainController::CreateBots() {
  engine::KeyValueStore& store = world()->store();
  // A seat with no stored level starts from the level that 0 maps to.
  AgentType level1 = AgentTypeFromInt(store.GetInt(StoreKeys::AgentTypeOf("Bot1"), 0));
  AgentType level2 = AgentTypeFromInt(store.GetInt(StoreKeys::AgentTypeOf("Bot2"), 0));
  engine::Log::Info(std::string("Bot1 Agent Type: ") + AgentTypeName(level1));
  engine::Log::Info(std::string("Bot2 Agent Type: ") + AgentTypeName(level2));
  // In a tournament Expert stays and every other level becomes Hard. This changes the local values
  // only, not the stored levels.
  if (RoundController::IsTournamentGame()) {
    if (level1 != AgentType::Expert) level1 = AgentType::Hard;
    if (level2 != AgentType::Expert) level2 = AgentType::Hard;
  }
  engine::Log::Info(std::string("Bot1 Agent Type: ") + AgentTypeName(level1));
  engine::Log::Info(std::string("Bot2 Agent Type: ") + AgentTypeName(level2));

  // The template must be registered before make instantiates it by path.
  BotTemplate::Register(world()->resources());
  Bot::SceneTable = &SceneBotTable::Shared();
  engine::Transform* seats = nullptr;
  if (engine::GameObject* holder = world()->Find("Bots")) seats = holder->transform();
  // Returns null when the seat or its bot component cannot be made; DealCards later refuses to
  // deal without both bots.
  auto make = [&](const char* name, AgentType level) -> Bot* {
    engine::GameObject* seat = world()->resources().Instantiate(BotTemplate::Path, *world(), seats);
    if (!seat) return nullptr;
    Bot* bot = AddBotOfLevel(seat, level);
    if (!bot) return nullptr;
    bot->Name = name;
    bot->Initialize(level, AgentProfileOf(level).sortingByValue);
    bot->SetAgent();
    return bot;
  };
  bot1 = make("Bot1", level1);
  bot2 = make("Bot2", level2);
  // Runs even if a bot could not be made, so the callback must allow for a null bot1 or bot2.
  if (onBotsCreated) onBotsCreated(*this);
}

void MainController::CreateDeck() {
  engine::Transform* holder = DeskCardsController::Instance ? DeskCardsController::Instance->_cards : nullptr;
  CardTemplate::Register(world()->resources());
  _cards.clear();
  _cards.reserve(Card::DeckSize);
  for (CardType type : AllCardTypes)
    for (int value = Card::MinValue; value <= Card::MaxValue; ++value)
      if (Card* card = CreateCard(*world(), holder, type, value)) _cards.push_back(card);
  // Copied before the shuffle, so _cardsholder keeps creation order while _cards is shuffled and
  // used up by the deal.
  _cardsholder = _cards;
  _cardColliders.clear();
  // One entry is added per card, so a collider and its card share the same index. Reordering
  // either list alone would switch the wrong card's collider.
  for (Card* card : _cardsholder) _cardColliders.push_back(card->gameObject()->GetComponent<engine::Collider2D>());
  SyncCardColliders();
  CardLogic::Shuffle(_cards);
}

void MainController::DestroyCards() {
  // The hint goes first because lowering its card uses the card's transform.
  moveHintCardToInitialPosition(true);
  _currentCard = nullptr;
  for (Card* card : _cardsholder)
    if (card && card->gameObject()) world()->Destroy(card->gameObject());
  // All three lists are emptied together, so none keeps pointers to destroyed cards and the
  // indices of cards and colliders still match.
  _cardsholder.clear();
  _cardColliders.clear();
  _cards.clear();
}

// ---------------------------------------------------------------- deal

void MainController::StartGame() {
  static const int draws[] = {-1, 0, 1, 2};
  // The four draws are equally likely, and both 0 and 1 give bot 1 the first turn: it opens half
  // the games, the player and bot 2 a quarter each.
  StartGameWith(draws[engine::Random::Range(0, 4)]);
}

void MainController::StartGameWith(int r) {
  index = 0;
  // NextStep adds 1 before it reads the step, so the counter starts one short: -1 becomes 0 and
  // the player draws, 1 becomes 2 for bot 1, and 2 becomes 3 for bot 2.
  turnCount = r == 0 ? 1 : r;
  gameEnded = false;
  _canMoveCard = false;
  SetInitialButton();
  DealCards();
  MoveCards();
}

// Settles who gets which card at once but leaves the cards in _cards; MoveCards then sends them to
// the seats one by one. DealOf and SeatOfDealtCard must therefore agree on the order, or a card
// would fly to a seat whose hand does not hold it.
void MainController::DealCards() {
  if (_cards.size() < TableState::DealtCount || !handCont || !bot1 || !bot2) {
    engine::Log::Error("MainController: cannot deal (" + std::to_string(_cards.size()) + " cards)");
    return;
  }
  const TableState::Deal deal = TableState::DealOf(_cards);
  const auto& [mine, first, second] = deal.hands;
  for (int i = 0; i < TableState::HandSize; ++i) {
    const size_t at = static_cast<size_t>(i);
    handCont->cardsInHand.push_back(mine[at]);
    bot1->AddCard(first[at]);
    bot2->AddCard(second[at]);
    for (Card* card : {mine[at], first[at], second[at]}) {
      card->handIndex = i;
      card->SetSortingOrder(3 + 2 * i);
    }
  }
  for (Card* card : _cards) card->SetSortingOrder(1);
  handCont->DealHand();
  bot1->DealHand();
  bot2->DealHand();
}

// Moves one card per call and schedules itself again 0.2 s later. After 15 cards the next call
// turns up the first discard, fills the desk and starts the turn cycle. A game ended meanwhile
// stops the chain.
void MainController::MoveCards() {
  if (gameEnded || _cards.empty()) return;
  if (index < TableState::DealtCount) {
    Card* card = _cards.front();
    // Orders run from 10 to 24, so each card flies above those dealt before it.
    card->SetSortingOrder(index + 10);
    engine::Transform* holders[] = {playerHandHolder, bot1 ? bot1->CardParentTransform() : nullptr,
                                    bot2 ? bot2->CardParentTransform() : nullptr};
    card->DealCard(holders[TableState::SeatOfDealtCard(index)]);
    _cards.erase(_cards.begin());
    Invoke(0.2f, [this] { MoveCards(); });
    // The count includes the card just leaving: 51 after the first card, 37 after the fifteenth,
    // and 36 once the discard is up.
    if (Canvas()) Canvas()->SetRemainCard(Card::DeckSize - 1 - index);
    ++index;
    return;
  }
  if (Canvas()) Canvas()->EnableSortButton();
  Card* first = _cards.front();
  first->SetSortingOrder(2);
  if (DiscardCardsController::Instance) DiscardCardsController::Instance->BotDiscardsCard(first);
  _cards.erase(_cards.begin());
  // Set before the hand is sorted, because PlayersStep answers false until index reaches this
  // value.
  index = DealtIndex;
  if (DeskCardsController::Instance) DeskCardsController::Instance->GetCards(_cards);
  if (handCont) handCont->OnOrderPressed();
  // Whatever the sorting did to the controls, they start dark here; NextStep then lights those the
  // first step allows.
  SetInitialButton();
  DisableSpreadTable();
  if (Canvas()) {
    Canvas()->SetSumHand();
    Canvas()->SetRemainCard(Card::DeckSize - DealtIndex);
  }
  // The desk has been given the remaining cards by now, and _cardsholder still lists the whole
  // deck for DestroyCards.
  _cards.clear();
  NextStep();
}
