/*
 * Plays a computer opponent's turn and keeps its hand in order on screen. A turn draws a card,
 * sorts the hand into LastSortedHand, lays down sets, lays off single cards and then ends in
 * FinishTurn, either spread over pauses by DecideMove or all at once by PlayTurnNow. The later
 * steps read the evaluation the sort left behind, so sorting has to come before them. The level
 * classes choose the pile and the discard, handing the discard over through DiscardingCard, while
 * every effect on piles and spread areas goes through the BotTable.
 */
#include "bots/Bot.h"

#include <algorithm>

#include "bots/BotDecisions.h"
#include "bots/BotTable.h"
#include "cards/Card.h"
#include "cards/Constants.h"
#include "cards/TableState.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "profile/StoreKeys.h"
#include "services/FirebaseController.h"

namespace {

// Cards from the seventh on share the last slot, because every lookup caps its index at SlotCount
// - 1.
constexpr int SlotCount = 6;

struct SeatPlace {
  engine::Vector3 position;
  float turnDegrees;
};

// Any other name lands at the origin without a turn.
SeatPlace PlaceOf(const std::string& name) {
  if (name == "Bot1") return {{-2.5f, 1.1f, 0}, 0};
  if (name == "Bot2") return {{2.5f, -0.363f, 0}, 180};
  return {{0, 0, 0}, 0};
}

void RemoveFrom(std::vector<Card*>& hand, Card* card) {
  auto it = std::find(hand.begin(), hand.end(), card);
  if (it != hand.end()) hand.erase(it);
}

}  // namespace

Bot::Bot() {
  for (int i = 0; i < SlotCount; ++i) _positions.push_back({static_cast<float>(i), 0, static_cast<float>(i)});
  _botWaitSeconds = {0.8f, 1.3f, 1.8f};
}

// Setting FollowCardCount to 0 makes AddToMemory ignore new cards, so a level with a memory takes
// note of discards only once SetAgent has sized it again.
void Bot::Initialize(::AgentType agentType, bool sortingValue) {
  _seat = gameObject();
  AgentType = agentType;
  if (_seat) {
    _seat->name = Name;
    const SeatPlace place = PlaceOf(Name);
    engine::Transform* t = _seat->transform();
    t->SetLocalPosition(place.position);
    t->SetLocalEulerAngles({0, 0, place.turnDegrees});
    t->SetLocalScale(engine::Vector3::One());
  }
  BotHand.clear();
  FollowCardCount = 0;
  _turnInProgress = false;
  SortingByValue = sortingValue;
  DiscardingCard = nullptr;
  LastSortedHand.reset();
  if (FirebaseController::Instance)
    FirebaseController::Instance->SendCustomEvent(Name, "AgentType", AgentTypeName(AgentType));
}

// ------------------------------------------------------------------ dealing

void Bot::AddCard(Card* card) { BotHand.push_back(card); }

// The durations shrink by 0.05 per card, from 0.3 for the first to 0.05 for the sixth.
void Bot::DealHand() {
  for (size_t a = 0; a < BotHand.size(); ++a) {
    const engine::Vector3 slot = _positions[std::min<size_t>(a, SlotCount - 1)];
    BotHand[a]->SetRestingValues(slot, engine::Vector3::Zero(), 0.3f - 0.05f * static_cast<float>(a), false);
  }
}

// Callers must accept null, which stands for a bot without a seat or a seat without children.
engine::Transform* Bot::CardParentTransform() const {
  engine::GameObject* seat = _seat ? _seat : gameObject();
  if (!seat || seat->transform()->childCount() == 0) return nullptr;
  return seat->transform()->GetChild(0);
}

// ------------------------------------------------------------------ the turn

BotTable& Bot::Table() const { return table ? *table : *SceneTable; }

// The upper bound is exclusive, so the index stays within the list. The number comes from
// BotDecisions::Range, so each pause uses up one roll of a scripted source, which PlayTurnNow does
// not.
float Bot::Pause() const {
  return _botWaitSeconds[static_cast<size_t>(BotDecisions::Range(0, static_cast<int>(_botWaitSeconds.size())))];
}

void Bot::OnBotTurn() {
  if (_turnRoutine.IsRunning()) StopRoutine(_turnRoutine);
  if (!gameObject()) {  // no scene to wait in
    PlayTurnNow();
    return;
  }
  _turnRoutine = StartRoutine(DecideMove());
}

// Same steps as PlayTurnNow, but the two halves of DecideNextMove are called separately so that a
// wait fits between them.
engine::Routine Bot::DecideMove() {
  if (_turnInProgress) {
    co_await engine::NextFrame{};
    co_return;
  }
  _turnInProgress = true;
  co_await engine::WaitSeconds{Pause()};
  CheckDrawOrGetDiscard();
  SortBotCards();
  co_await engine::WaitSeconds{Pause()};
  // The drawn card has landed by now (the pause outlasts its flight): only
  // now does it turn face down, so a card taken from the discard pile is seen
  // all the way into the hand.
  for (Card* card : BotHand) card->FrontActive(false);
  // Sets and lay-offs land before the throw flies, so each move can be seen.
  if (LayDownSetsAndLayOff() && animate) co_await engine::WaitSeconds{Constants::CardRestAnimDuration};
  FinishTurn();
  _turnInProgress = false;
}

void Bot::PlayTurnNow() {
  _turnInProgress = true;
  CheckDrawOrGetDiscard();
  SortBotCards();
  DecideNextMove();
  _turnInProgress = false;
}

void Bot::OnDisable() {
  if (_turnRoutine.IsValid()) StopRoutine(_turnRoutine);
  _turnRoutine = {};
  // A turn cut short must not block the next one.
  _turnInProgress = false;
}

void Bot::CheckDrawOrGetDiscard() {
  if (ShouldDrawFromDiscard())
    DrawDiscardCard();
  else
    DrawDeckCard();
}

// When the desk gives nothing the hand stays as it is and the turn simply goes on to its next
// step.
void Bot::DrawDeckCard() {
  if (Card* card = Table().DrawDesk()) GetCard(card);
}

// The fallback is needed because a level that plays blind may choose the discard pile without
// looking whether it holds a card.
void Bot::DrawDiscardCard() {
  if (Card* card = Table().DrawDiscard()) {
    GetCard(card);
  } else {
    engine::Log::Warning(Name + ": the discard pile is empty, drawing from the desk");
    DrawDeckCard();
  }
}

// The index is taken before the card is appended, so it is the card's own place. With ten cards in
// hand the new one gets handIndex 10, the last slot and sorting order 23, the same order ReOrder
// would give it.
void Bot::GetCard(Card* card) {
  const int i = static_cast<int>(BotHand.size());
  card->handIndex = i;
  BotHand.push_back(card);
  card->SetRestingValues(_positions[static_cast<size_t>(std::min(i, SlotCount - 1))], engine::Vector3::Zero(),
                         Constants::CardRestAnimDuration, false);
  engine::Transform* holder = CardParentTransform();
  if (animate && holder && card->gameObject()) card->DealCardAndSetSortingOrderAfter(holder, 2 * i + 3);
  // Seen face up while it flies; the turn turns it down once it has landed.
  if (!(animate && holder && card->gameObject())) card->FrontActive(false);
  card->SetTouchable(false);
}

void Bot::SortBotCards() { LastSortedHand = BotDecisions::SortHand(BotHand, SortingByValue); }

void Bot::DecideNextMove() {
  LayDownSetsAndLayOff();
  FinishTurn();
}

// ReOrder runs first because the sort has just changed the sequence of the hand, and the slots and
// indices must follow it.
bool Bot::LayDownSetsAndLayOff() {
  const size_t before = BotHand.size();
  ReOrder();
  SpreadArea();
  LayOffCards();
  return BotHand.size() != before;
}

// The round ends here on an empty hand, on a knock, or when the last card is thrown; otherwise the
// turn passes on. In knock mode an empty hand is tested before the total, so a bot that has laid
// down everything ends the round without knocking or throwing.
void Bot::FinishTurn() {
  BotTable& t = Table();
  if (Data::Knock) {
    if (BotHand.empty()) {
      t.EndRound();
      return;
    }
    if (TableState::BotMayKnock(Data::Level, TotalHand(), t.RoundCount())) {
      engine::Log::Info(Name + " knocks with " + std::to_string(TotalHand()));
      t.EndRound();
      return;
    }
  }

  // The level's override leaves its choice in DiscardingCard; null means nothing is thrown.
  DiscardCardFromHand();
  engine::Log::Info(Name + " discards " + (DiscardingCard ? DiscardingCard->ToString() : std::string("nothing")));
  if (DiscardingCard) {
    Card* card = DiscardingCard;
    // The card leaves the hand before the table receives it, so it is never in both at once.
    RemoveFrom(BotHand, card);
    t.ThrowCard(card);
    DiscardingCard = nullptr;
  }
  if (!BotHand.empty()) {
    t.NextStep();
    ReOrder();
  } else {
    t.EndRound();
  }
}

// Works from the evaluation made after the draw and does nothing without one. Groups of fewer than
// three cards are skipped.
void Bot::SpreadArea() {
  if (!LastSortedHand) return;
  const OrderResult& sorted = *LastSortedHand;
  if (sorted.CountOfSuitsSets() == 0 && sorted.CountOfMeldsSets() == 0) return;
  // Copies: the evaluation stays as it was made while the hand shrinks.
  std::vector<CardList> sets;
  for (const CardArray& set : sorted.suitsSets)
    if (set.cards.size() >= 3) sets.emplace_back(set.cards.begin(), set.cards.end());
  for (const CardArray& set : sorted.meldsSets)
    if (set.cards.size() >= 3) sets.emplace_back(set.cards.begin(), set.cards.end());
  BotTable& t = Table();
  for (const CardList& set : sets) {
    // A refused set stays in the hand and still counts in TotalHand.
    if (!t.SpreadSet(set)) continue;
    for (Card* card : set) RemoveFrom(BotHand, card);
  }
}

// Repeats its passes because one card can open a place for another. If an area holds a run 4, 5, 6
// and the hand holds 8 then 7, the first pass places the 7 and the second the 8. Every pass but
// the last places at least one card, so as many passes as there are cards are enough.
void Bot::LayOffCards() {
  BotTable& t = Table();
  std::vector<Card*> laidOff;
  const int maxPasses = static_cast<int>(BotHand.size());
  bool laidThisPass = true;
  for (int pass = 0; laidThisPass && pass < maxPasses; ++pass) {
    laidThisPass = false;
    for (Card* card : BotHand) {
      if (std::find(laidOff.begin(), laidOff.end(), card) != laidOff.end()) continue;
      const int areas = t.SpreadAreaCount();
      for (int area = 0; area < areas; ++area) {
        if (!t.CheckCard(area, card)) continue;
        engine::Log::Info("BOTINJECTDONE: " + card->ToString());
        t.LayOff(area, card);
        // Only noted here, since erasing from BotHand would invalidate the loop that is walking
        // it.
        laidOff.push_back(card);
        laidThisPass = true;
        break;
      }
    }
  }
  for (Card* card : laidOff) {
    engine::Log::Info("BOTINJECTREMOVE: " + card->ToString());
    RemoveFrom(BotHand, card);
    // Sorting again replaces LastSortedHand, which would otherwise still offer the laid-off card
    // to the discard choice.
    SortBotCards();
  }
}

// Brings index, draw order and position back in line with BotHand after it changes. The card at
// index 3 gets sorting order 9 and slot 3; cards without an object skip the move.
void Bot::ReOrder() {
  for (size_t a = 0; a < BotHand.size(); ++a) {
    Card* card = BotHand[a];
    card->handIndex = static_cast<int>(a);
    card->SetSortingOrder(3 + 2 * static_cast<int>(a));
    if (card->gameObject()) card->transform()->SetLocalPosition(_positions[std::min<size_t>(a, SlotCount - 1)]);
  }
}

// ------------------------------------------------------------------ end of round

int Bot::TotalHand() const {
  int total = 0;
  for (const Card* card : BotHand) total += card->GetValue();
  return total;
}

void Bot::ShowCards() {
  engine::World* w = world();
  // A seat turned half a turn holds its cards upside down and fans them from
  // the right; shown face up they are turned back and stacked the other way,
  // so that they read like every other hand: upright, each card's corner
  // visible beside the next.
  engine::Transform* holder = CardParentTransform();
  // A point one unit up in the holder's own space comes out below the holder only when the seat is
  // upside down.
  const bool turned = holder && holder->TransformPoint({0, 1, 0}).y < holder->position().y;
  const int count = static_cast<int>(BotHand.size());
  for (int a = 0; a < count; ++a) {
    Card* card = BotHand[static_cast<size_t>(a)];
    if (turned && card->gameObject()) {
      engine::Transform* t = card->transform();
      const engine::Vector3 e = t->localEulerAngles();
      t->SetLocalEulerAngles({e.x, e.y, e.z + 180});
      // With four cards the orders run 9, 7, 5, 3 instead of 3, 5, 7, 9.
      card->SetSortingOrder(3 + 2 * (count - 1 - a));
    }
    if (!w || !animate || !card->gameObject()) {
      card->FrontActive(true);
      continue;
    }
    engine::Transform* t = card->transform();
    engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, p.y, p.z + 1});
    engine::Sequence flip = engine::MakeSequence(*w);
    flip.SetOwner(card->gameObject());  // dies with the card
    // A full relative turn brings the card back to the angle it started from.
    flip.Append(engine::DoLocalRotate(t, {-360, 0, 0}, 0.6f).SetRelative().SetEase(engine::Ease::Linear));
    // The face shows halfway through the turn, at any game speed.
    w->scheduler().Invoke(
        0.3f, [card] { card->FrontActive(true); }, this);
  }
}

// ------------------------------------------------------------------ decisions

bool Bot::CheckFollowCards(std::span<Card* const> cards) const {
  return BotDecisions::CheckFollowCards(cards, FollowCards);
}

Card* Bot::GetCardToDiscard(std::span<Card* const> cards) { return BotDecisions::GetCardToDiscard(cards); }

// Judges the hand as it is before the draw, so it must be asked before GetCard adds a card.
bool Bot::ShouldDrawFromDiscardAs(::AgentType level) {
  BotTable& t = Table();
  return BotDecisions::ShouldDrawFromDiscard(level, BotHand, SortingByValue, t.DiscardTop(), t.DiscardCount(),
                                             FollowCards);
}

// The old choice is cleared first so that it cannot be thrown again, and a missing evaluation is
// made on the spot because the choice below dereferences it.
void Bot::DiscardCardFromHandAs(::AgentType level) {
  DiscardingCard = nullptr;
  if (!LastSortedHand) SortBotCards();
  DiscardingCard = BotDecisions::CardToDiscard(level, BotHand, *LastSortedHand, FollowCards);
}

void Bot::ResetFollowMemory(::AgentType level) {
  FollowCardCount = BotDecisions::FollowCardCountOf(level);
  FollowCards.clear();
}

void Bot::RememberDiscard(Card* card) {
  BotDecisions::AddToMemory(FollowCards, FollowCardCount, card, BotDecisions::FullMemory::DropOldest);
}

void Bot::ForgetDiscard(Card* card) { BotDecisions::RemoveFromMemory(FollowCards, card); }

// ------------------------------------------------------------------ ladder

void Bot::SaveAgentType() {
  engine::World* w = engine::World::Current();
  if (!w) {
    engine::Log::Error(Name + ": no world to store the level in");
    return;
  }
  w->store().SetInt(StoreKeys::AgentTypeOf(Name), static_cast<int>(AgentType));
}

void Bot::LevelUpAgent() {
  // Below this count nothing changes and nothing is stored; LevelDownAgent has no such threshold.
  if (Data::Level < 3) return;
  // No bound is checked here, so keeping the result within the known levels is left to
  // AgentTypeFromInt.
  AgentType = AgentTypeFromInt(static_cast<int>(AgentType) + 1);
  SaveAgentType();
}

void Bot::LevelDownAgent() {
  AgentType = AgentTypeFromInt(static_cast<int>(AgentType) - 1);
  SaveAgentType();
}
