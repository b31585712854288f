/*
 * Keeps the card list, its evaluation and its screen layout in step while cards enter and leave
 * the hand. The end of a drag starts CommitMove, which changes the list, lays the cards out again,
 * waits for the animations and only then accepts input. Order refreshes dummyResult, which the
 * group colours and SpreadTable read, so it has to run after a change to cardsInHand. The hint
 * functions evaluate copies of the hand against the remembered discards and the spread areas, and
 * leave the hand itself as it is.
 */
#include "table/HandController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "cards/Constants.h"
#include "cards/SpreadController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/Widget.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "table/CanvasControllerInGame.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/TableRefusals.h"

namespace {

CanvasControllerInGame* Canvas() { return CanvasControllerInGame::Instance; }
MainController* Main() { return MainController::Instance; }

bool HasSet(const OrderResult& result) { return result.CountOfMeldsSets() > 0 || result.CountOfSuitsSets() > 0; }

bool Contains(std::span<Card* const> cards, const Card* card) {
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// Gives an empty tag for a null card, a card without a game object or one without a parent, so
// callers can compare without checks of their own.
const std::string& TagOfParent(const Card* card) {
  // Static because the function returns a reference, which has to outlive the call.
  static const std::string none;
  if (!card || !card->gameObject()) return none;
  engine::Transform* parent = card->transform()->parent();
  return parent ? parent->gameObject()->tag : none;
}

// The cards of `a` that `b` also holds, in the order of `a`.
std::vector<Card*> Common(std::span<Card* const> a, std::span<Card* const> b) {
  std::vector<Card*> out;
  for (Card* card : a)
    if (Contains(b, card)) out.push_back(card);
  return out;
}

// Returns a copy, and an empty list when there is no MainController, so loops over the areas need
// no null check.
std::vector<SpreadController*> Areas() { return Main() ? Main()->spreadCont : std::vector<SpreadController*>{}; }

}  // namespace

// ---------------------------------------------------------------- lifecycle

void HandController::Awake() {
  // A second controller destroys itself before it touches the shared pointers, so the first one
  // stays registered.
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
  CardHand::Current = this;
}

void HandController::Start() {
  FollowCards.clear();
  FollowCards.reserve(Constants::PlayerFollowCardCount);
}

void HandController::OnDestroy() {
  // Each pointer is cleared only if it still points here; otherwise a duplicate that destroyed
  // itself in Awake would unregister the live hand.
  if (Instance == this) Instance = nullptr;
  if (CardHand::Current == this) CardHand::Current = nullptr;
}

bool HandController::Owns(const Card* card) const {
  return std::find(cardsInHand.begin(), cardsInHand.end(), card) != cardsInHand.end();
}

// ---------------------------------------------------------------- layout

std::vector<CardTransformData> HandController::Layout(int n) {
  // The fan uses the width it has: a few cards lie side by side, more overlap
  // just enough to fit, each card's corner index always in view.
  constexpr float Width = 11.2f, CardWidth = 2.4f, WidestStep = 2.55f;
  // The step is capped at WidestStep until the cards no longer fit: 4 cards could use 8.8 / 3 =
  // 2.93 and get 2.55, 5 cards get 8.8 / 4 = 2.2, 6 get 1.76. A single card takes 0, which avoids
  // dividing by zero.
  const float step = n > 1 ? std::min(WidestStep, (Width - CardWidth) / static_cast<float>(n - 1)) : 0;
  std::vector<CardTransformData> slots;
  // The clamp matters because a negative n cast to size_t would ask for an enormous reservation.
  slots.reserve(static_cast<size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    // Subtracting half of n - 1 centres the row on 0: 5 cards lie at -4.4, -2.2, 0, 2.2 and 4.4,
    // which with half a card on either side fills the width of 11.2 exactly.
    const float x = step * (static_cast<float>(i) - 0.5f * static_cast<float>(n - 1));
    slots.push_back({{x, 0, static_cast<float>(n - i)}, {0, 0, 0}});
  }
  return slots;
}

// Builds the layouts for all six hand sizes and gives the cards their resting places in the
// five-card one. It sets values only; no card is told to move here.
void HandController::DealHand() {
  _handCard1 = Layout(1);
  _handCard2 = Layout(2);
  _handCard3 = Layout(3);
  _handCard4 = Layout(4);
  _handCard5 = Layout(5);
  _handCard6 = Layout(6);
  _currentTransformData = _handCard5;
  // Bounded by both lists, so a short hand leaves slots free and a sixth card would keep its old
  // resting values. The third argument falls from 0.3 for the first card to 0.1 for the fifth.
  for (size_t i = 0; i < cardsInHand.size() && i < _currentTransformData.size(); ++i) {
    const CardTransformData& slot = _currentTransformData[i];
    cardsInHand[i]->SetRestingValues(slot.Pos, slot.Rot, 0.3f - 0.05f * static_cast<float>(i), false);
  }
}

// Picks the layout by card count and sends the cards to its slots from left to right. With
// withoutMovingCard the dragged card is left out and the others close the gap; with stillMoving it
// keeps a slot reserved but is not animated.
engine::Completion HandController::MoveHandCardsToTheirPositions(bool withoutMovingCard, bool stillMoving) {
  // Builds the layouts on first use, in case no deal has done it yet.
  if (_handCard6.empty()) DealHand();
  // Takes one off without looking for movingCard in the list, so callers pass true only while that
  // card is in the hand.
  const int count = static_cast<int>(cardsInHand.size()) - (withoutMovingCard ? 1 : 0);
  // Index 0 holds the six-card layout, which therefore serves 6 cards and also any count outside 1
  // to 5, including an empty hand.
  const std::vector<CardTransformData>* layouts[] = {&_handCard6, &_handCard1, &_handCard2,
                                                     &_handCard3, &_handCard4, &_handCard5};
  _currentTransformData = *layouts[count >= 1 && count <= 5 ? count : 0];
  const int slots = static_cast<int>(_currentTransformData.size());
  std::vector<engine::Completion> moves;
  int s = 0;
  int o = 3;
  Card* hint = Main() ? Main()->HintCard : nullptr;
  for (size_t i = 0; i < cardsInHand.size(); ++i) {
    Card* card = cardsInHand[i];
    card->handIndex = static_cast<int>(i);
    // Skips before s and o advance, so the next card takes this slot, yet after handIndex is set,
    // so the dragged card still knows its list position.
    if (card == movingCard && withoutMovingCard) continue;
    // Cards beyond the last slot share it instead of reading past the end. Every layout has at
    // least one slot, so the index cannot be negative.
    const CardTransformData& slot = _currentTransformData[static_cast<size_t>(std::min(s, slots - 1))];
    card->SetRestingValues(slot.Pos, slot.Rot, Constants::CardRestAnimDuration, false);
    // A resting card slides to its slot, while the released one goes through DealCard, which is
    // given the hand's holder. A card still under the finger gets neither, so it keeps its
    // travelling sorting order.
    if (card != movingCard) {
      moves.push_back(card->MoveToResting(card == hint));
      card->SetSortingOrder(o);
    } else if (!stillMoving) {
      moves.push_back(card->DealCard(playerHandParentGo));
      card->SetSortingOrder(o);
    }
    ++s;
    o += 3;  // a card takes three orders (base, face, highlight): the next card lies above all three
  }
  return engine::WhenAll(moves);
}

// Evaluates a copy, takes the new display order from the result, then refreshes colours, total and
// controls. dummyResult has to be set before those steps because they show the new evaluation.
engine::Completion HandController::Order() {
  engine::Log::Info("ORDER");
  std::vector<Card*> copy = cardsInHand;
  dummyResult = CardLogic::Order(copy, false);
  CardList ordered = CardLogic::OrderResultToHandCards(copy, dummyResult);
  cardsInHand.assign(ordered.begin(), ordered.end());
  SetGroupColors();
  if (Canvas()) Canvas()->SetSumHand();
  if (Main())
    Main()->ShowHandOptions();
  else if (Canvas())
    Canvas()->SetSpread(HasSet(dummyResult));
  return MoveHandCardsToTheirPositions(false, false);
}

// Numbers the complete sets through both kinds with one running counter, starting with the kind
// the hand is sorted by. Sorted by value, two melds and one suit set get groups 0, 1 and 2. Old
// marks are removed first so cards that left a set lose theirs.
void HandController::SetGroupColors() {
  for (Card* card : cardsInHand) card->DisableGroupIcon();
  int group = 0;
  auto mark = [&](const CardArrayList& sets) {
    for (const CardArray& set : sets) {
      // Incomplete sets are passed over without using up a group number.
      if (set.cards.size() < 3) continue;
      for (Card* card : cardsInHand)
        if (Contains(set.cards, card)) card->SetGroupColor(group);
      ++group;
    }
  };
  if (CardLogic::SortingByValue) {
    mark(dummyResult.meldsSets);
    mark(dummyResult.suitsSets);
  } else {
    mark(dummyResult.suitsSets);
    mark(dummyResult.meldsSets);
  }
}

void HandController::OnOrderPressed() {
  for (Card* card : FollowCards) engine::Log::Info(card->ToString());
  engine::Log::Info("    ");
  Order();
  // Comes after Order so that the hint is matched to the freshly arranged hand.
  if (Main()) Main()->CheckHintCardTween(BestCardToDiscard());
}

void HandController::SetActiveHandCards(bool enb) {
  for (Card* card : cardsInHand) card->SetTouchable(enb);
}

// ---------------------------------------------------------------- moves

void HandController::BlockInput(bool block) {
  if (!playSceneCanvasGroup) return;
  playSceneCanvasGroup->interactable = !block;
  playSceneCanvasGroup->blocksRaycasts = !block;
}

void HandController::OnCardDragStart(Card* movingCard1) {
  if (!movingCard1) return;
  userIsMovingCard = true;
  if (Canvas()) Canvas()->DisAbleButtons();
  movingCard = movingCard1;
  movingCard1->StopAnimations();
  // Has to be read before the next line overwrites it; CommitMove puts this order back when the
  // card returns to its pile.
  _initialSortingOrder = movingCard1->GetSortingOrder();
  movingCard1->SetSortingOrder(Card::TravellingSortingOrder);
}

engine::Completion HandController::OnCardDragEnd(Card* movingCard1) {
  if (!movingCard1) return {};
  // A second release during a running commit is dropped with an empty completion, since two
  // commits would share movingCard and the input lock.
  if (_committing) {
    engine::Log::Warning("HandController: a move is still being committed, " + movingCard1->ToString() + " ignored");
    return {};
  }
  return StartRoutine(CommitMove(movingCard1)).done;
}

// Works in two halves. Up to the co_await it picks one branch from the card's flags and changes
// the lists; after it, once the animations are done, it clears the flags and unlocks input. The
// branches are tested in order of priority, so moving one changes which target wins when several
// flags are set.
engine::Routine HandController::CommitMove(Card* card) {
  _committing = true;
  BlockInput(true);
  movingCard = card;
  userIsMovingCard = false;
  MainController* main = Main();
  if (main) main->_canMoveCard = false;
  std::vector<engine::Completion> pending;

  // While a draw is due, spreads and the discard pile are not considered as targets at all.
  if (_isCardOutOfHand) {
    engine::Log::Info("END1");
    // Released over the hand and not yet held, so this is the draw. The due-draw flag is cleared
    // at once, which limits it to one card.
    if (card->isHand && !Owns(card)) {
      _isCardOutOfHand = false;
      Card* taken = nullptr;
      if (TagOfParent(card) == "DeskCard") {
        if (DeskCardsController::Instance) taken = DeskCardsController::Instance->GetCard();
      } else if (DiscardCardsController::Instance) {
        taken = DiscardCardsController::Instance->DrawCard();
      }
      // The pile decides which card is drawn. If that differs from the dragged one, the mismatch
      // is logged and the pile's card is kept, so hand and pile still agree on who holds it.
      if (taken != card)
        engine::Log::Error("HandController: drew " + (taken ? taken->ToString() : std::string("nothing")) +
                           " instead of " + card->ToString());
      if (taken) {
        if (Canvas()) Canvas()->MarkLastThrow(-1);
        cardsInHand.push_back(taken);
        // Runs before NextStep so the turn advances with the new card already evaluated.
        pending.push_back(Order());
        if (main) {
          main->setNewCurrentCard(taken);
          main->NextStep();
        }
      }
    } else if (Owns(card)) {
      // A hand card thrown or laid off before the draw goes back to its place.
      if (card->isDiscarded || card->isSpread || !card->unfitTables.empty())
        TableRefusals::Refuse(TableRefusals::DrawFirst, card->transform());
      pending.push_back(MoveHandCardsToTheirPositions(false, false));
    } else {
      // Back onto its pile, taking longer the farther it was dragged.
      engine::Transform* t = card->transform();
      const engine::Vector3 at = t->localPosition();
      const float d = std::sqrt(at.x * at.x + at.y * at.y);
      const int order = _initialSortingOrder;
      // The time grows with the square root of the distance: 4 units take 0.3 and 9 units 0.45.
      // The target is the local origin, the place of the card on its parent pile.
      engine::Tween back = engine::DoLocalMove(t, {0, 0, 0}, 0.15f * std::sqrt(d));
      // The order is captured by value and restored only on arrival, so the card stays above the
      // others on its way back.
      back.OnComplete([card, order] {
        card->SetSortingOrder(order);
        engine::Log::Info("INITIALORDER: " + std::to_string(order));
      });
      pending.push_back(back.done());
    }
  } else if (card->isSpread && Owns(card)) {
    engine::Log::Info("END3");
    std::vector<SpreadController*> areas = Areas();
    // Of the areas the card touches, the one with the highest index is tried first. With none
    // touched, a stays -1 and the range check below fails.
    int a = -1;
    for (int index : card->spreadableTables) a = std::max(a, index);
    if (a >= 0 && a < static_cast<int>(areas.size()) && areas[static_cast<size_t>(a)]->CheckCardHand(card)) {
      engine::Log::Info("spreadburdaolmalı");
      pending.push_back(SetSpreadTable(areas[static_cast<size_t>(a)]));
    } else {
      engine::Log::Info("spreadburdaolmamalı");
      // The preferred area refused the card, so the first area that accepts it is taken, and
      // failing that the card goes back to the hand.
      SpreadController* target = nullptr;
      for (SpreadController* area : areas)
        if (area->CheckCardHand(card)) {
          target = area;
          break;
        }
      if (target)
        pending.push_back(SetSpreadTable(target));
      else
        pending.push_back(MoveHandCardsToTheirPositions(false, false));
    }
    // SetSpreadTable has already removed the card, so this evaluates what is left. There is no
    // NextStep in this branch: laying off does not end the step, and the player still has to
    // throw.
    pending.push_back(Order());
    CheckEnd();
    if (main) main->DisableSpreadTable();
  } else if (card->isDiscarded && Owns(card)) {
    engine::Log::Info("END2");
    // The card leaves the hand before the pile receives it, so it is not in both lists. The Owns
    // test above guarantees that find succeeds.
    cardsInHand.erase(std::find(cardsInHand.begin(), cardsInHand.end(), card));
    if (DiscardCardsController::Instance) DiscardCardsController::Instance->AddCard(card);
    if (Canvas()) Canvas()->MarkLastThrow(0);
    pending.push_back(Order());
    CheckEnd();
    // With an empty hand CheckEnd has just ended the round, so the turn must not advance as well.
    if (!cardsInHand.empty() && main) main->NextStep();
  } else {
    engine::Log::Info("END4");
    if (Owns(card) && !card->isHand && !card->unfitTables.empty())
      TableRefusals::Refuse(TableRefusals::FitsNoSpread, card->transform());
    pending.push_back(MoveHandCardsToTheirPositions(false, false));
  }

  // The hand and the piles are already up to date here; only the animations are awaited, with
  // input still blocked.
  co_await engine::WhenAll(pending);

  if (Canvas()) Canvas()->EnableButtons();
  // Fetched again because the controller may have gone away during the wait.
  main = Main();
  if (main && card == main->HintCard) main->CheckHintCardTween(card);
  // Cleared only now, since the branches above decide by these flags; left set, they would steer
  // the card's next move.
  card->SetFlagsFalse();
  if (TagOfParent(card) == "PlayerCard") {
    for (SpreadController* area : Areas()) area->CheckCardHand(card);
  } else {
    card->SelectCard(false);
  }
  movingCard = nullptr;
  // Card moves are the player's only in the two player steps of a running round.
  if (main) main->_canMoveCard = !main->gameEnded && main->Step() <= 1;
  BlockInput(false);
  _committing = false;
}

// Lays off movingCard, so the caller must have set it. The card is taken from the hand at once,
// while the hint and the total are refreshed after its animation.
engine::Completion HandController::SetSpreadTable(SpreadController* spread) {
  if (!movingCard || !spread) return {};
  Card* card = movingCard;
  auto at = std::find(cardsInHand.begin(), cardsInHand.end(), card);
  if (at != cardsInHand.end()) cardsInHand.erase(at);
  engine::Completion laid = spread->GetCard(card, false);
  // The lambda captures nothing and takes its data as parameters, because parameters are copied
  // into the coroutine frame while captures would die with the lambda object at the first
  // suspension.
  auto after = [](HandController* hand, engine::Completion c) -> engine::Routine {
    co_await c;
    if (MainController* main = Main()) {
      main->CheckHintCardTween(hand->BestCardToDiscard());
      main->setNewCurrentCard(nullptr);
    }
    if (Canvas()) Canvas()->SetSumHand();
  };
  return StartRoutine(after(this, laid)).done;
}

void HandController::SpreadTable() {
  MainController* main = Main();
  // Refused outside the two player steps, during a commit and during a drag, since each of those
  // may be relying on the current card list.
  if (!main || main->gameEnded || main->Step() > 1 || _committing || userIsMovingCard) return;
  const bool meldsFirst = CardLogic::SortingByValue;
  const CardArrayList& first = meldsFirst ? dummyResult.meldsSets : dummyResult.suitsSets;
  const CardArrayList& second = meldsFirst ? dummyResult.suitsSets : dummyResult.meldsSets;
  auto complete = [](const CardArrayList& sets) {
    return std::count_if(sets.begin(), sets.end(), [](const CardArray& s) { return s.cards.size() > 2; });
  };
  // The kind the hand is sorted by goes first, and the other only if the first has no complete
  // set. With one of each, sorted by value, this press lays the meld.
  const CardArrayList sets = complete(first) > 0 ? first : second;
  for (const CardArray& set : sets) {
    if (set.cards.size() < 3) continue;
    SpreadController* area = main->GetSpreadTable();
    // Without a free area the remaining sets simply stay in the hand.
    if (!area) break;
    area->SpreadSet(std::span<Card* const>(set.cards.data(), set.cards.size()));
    for (Card* card : set.cards) {
      card->SelectCard(false);
      // Pointers to a laid card are dropped before Order runs, so the layout does not treat it as
      // the released card.
      if (movingCard == card) movingCard = nullptr;
      auto at = std::find(cardsInHand.begin(), cardsInHand.end(), card);
      if (at != cardsInHand.end()) cardsInHand.erase(at);
      if (main->_currentCard == card) main->_currentCard = nullptr;
    }
  }
  // A set of the other kind left in hand keeps the button lit: the next press lays it.
  Order();  // shows the new total too
  main->CheckHintCardTween(BestCardToDiscard());
  main->setNewCurrentCard(nullptr);
  CheckEnd();
}

void HandController::CheckEnd() {
  engine::Log::Info(std::to_string(cardsInHand.size()));
  if (cardsInHand.empty() && RoundController::Instance) RoundController::Instance->EndRound();
}

// ---------------------------------------------------------------- memory and hints

void HandController::AddCardToFollow(Card* card) {
  if (!card) return;
  // Drops the oldest entry before adding, so at a limit of 50 the 51st discard pushes out the
  // first.
  if (static_cast<int>(FollowCards.size()) >= Constants::PlayerFollowCardCount) FollowCards.erase(FollowCards.begin());
  FollowCards.push_back(card);
}

void HandController::RemoveCardsFromFollow() { FollowCards.clear(); }

// True means no seen card, discarded or lying in a spread, would complete the combination. A
// single such card makes it false, even if other cards could still complete it.
bool HandController::CheckFollowAndSpreadCards(std::span<Card* const> cards) const {
  std::vector<Card*> candidates(FollowCards.begin(), FollowCards.end());
  for (SpreadController* area : Areas())
    for (Card* card : area->getCards()) candidates.push_back(card);
  std::vector<Card*> test;
  for (Card* candidate : candidates) {
    if (Contains(cards, candidate)) continue;
    // Rebuilt for each candidate, so every test holds the combination plus exactly one card.
    test.assign(cards.begin(), cards.end());
    test.push_back(candidate);
    if (CardLogic::IsSet(test)) return false;
  }
  return true;
}

bool HandController::isInjectible(Card* card) const {
  for (SpreadController* area : Areas())
    if (area->CheckCard(card)) return true;
  return false;
}

// Tries the reasons to take the top discard from strongest to weakest: it fits a spread, it
// completes a set, it opens at least two live combinations, or, with Knock on, it is much lower
// than a loose card. An empty pile gives false.
bool HandController::ShouldDrawFromDiscard() const {
  Card* top = DiscardCardsController::Instance ? DiscardCardsController::Instance->GetCard() : nullptr;
  if (!top) return false;
  if (isInjectible(top)) return true;
  std::vector<Card*> hand = cardsInHand;
  std::vector<Card*> withTop = cardsInHand;
  withTop.push_back(top);
  const OrderResult h1 = CardLogic::Order(hand, false);
  const OrderResult h1Plus = CardLogic::Order(withTop, false);
  const OrderResult h2 = CardLogic::Order(hand, true);
  const OrderResult h2Plus = CardLogic::Order(withTop, true);
  if (h1Plus.CountOfSuitsSets() > h1.CountOfSuitsSets() || h1Plus.CountOfMeldsSets() > h1.CountOfMeldsSets() ||
      h2Plus.CountOfSuitsSets() > h2.CountOfSuitsSets() || h2Plus.CountOfMeldsSets() > h2.CountOfMeldsSets())
    return true;

  // Counts combinations that contain the top card and can still be completed. The four lists are
  // counted separately, so one that appears in two of them counts twice.
  int live = 0;
  for (const CardArrayList* list :
       {&h1Plus.missingMelds, &h1Plus.missingSuits, &h2Plus.missingMelds, &h2Plus.missingSuits}) {
    for (const CardArray& combination : *list) {
      if (!Contains(combination.cards, top)) continue;
      if (!CheckFollowAndSpreadCards(combination.cards)) continue;
      ++live;
      for (Card* card : combination.cards) engine::Log::Info(card->ToString());
    }
  }
  if (live >= 2) return true;
  if (!Data::Knock) return false;

  const std::vector<Card*> common = Common(h1.deadwoods, h2.deadwoods);
  // Searches from the back for the first loose card worth more than the top one, and that card
  // alone decides. With a top of 2 and a 9 in hand the gap is 7, so the roll must fall below 77; a
  // gap of 6 or less refuses. The answer can therefore differ between calls.
  for (auto it = common.rbegin(); it != common.rend(); ++it) {
    if ((*it)->GetValue() <= top->GetValue()) continue;
    const int g = (*it)->GetValue() - top->GetValue();
    if (g <= 6) return false;
    engine::Log::Info("drawdurum2");
    return engine::Random::Range(0, 100) < 11 * g;
  }
  return false;
}

// Returns the highest card of the given ones that fits no spread, or null if none is left or the
// chosen card is not in the hand.
Card* HandController::GetCardToDiscard(std::span<Card* const> cards) const {
  std::vector<Card*> list(cards.begin(), cards.end());
  // Runs backwards so an erase does not shift cards still to be tested; the decrement inside the
  // condition keeps the unsigned index from wrapping.
  for (size_t i = list.size(); i-- > 0;)
    if (isInjectible(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  if (list.empty()) return nullptr;
  Card* highest = list.front();
  // The >= lets the later card win a tie.
  for (Card* card : list)
    if (card->value >= highest->value) highest = card;
  engine::Log::Info(highest->ToString());
  Card* answer = nullptr;
  for (Card* card : cardsInHand)
    if (card == highest) {
      answer = card;
      engine::Log::Info("CardToDiscard 2");
      break;
    }
  engine::Log::Info("CardToDiscard 3");
  return answer;
}

// Widens the choice step by step: cards loose in both evaluations, cards loose in the first, pairs
// that can no longer be completed, then the whole hand. The result is null when the hand is empty
// or every card fits a spread.
Card* HandController::BestCardToDiscard() const {
  std::vector<Card*> hand = cardsInHand;
  const OrderResult h1 = CardLogic::Order(hand, false);
  const OrderResult h2 = CardLogic::Order(hand, true);
  engine::Log::Info("case1");
  const std::vector<Card*> common = Common(h1.deadwoods, h2.deadwoods);
  if (Card* card = GetCardToDiscard(common)) return card;
  engine::Log::Info("case2");
  if (Card* card = GetCardToDiscard(h1.deadwoods)) return card;
  engine::Log::Info("case3");
  for (size_t i = h1.missingSuits.size(); i-- > 0;) {
    const CardArray& pair = h1.missingSuits[i];
    // True means the pair is still live, so it is kept; only pairs with a completing card already
    // seen are broken up.
    if (CheckFollowAndSpreadCards(pair.cards)) continue;
    if (Card* card = GetCardToDiscard(pair.cards)) return card;
  }
  engine::Log::Info("case4");
  for (size_t i = h1.missingMelds.size(); i-- > 0;) {
    const CardArray& pair = h1.missingMelds[i];
    if (CheckFollowAndSpreadCards(pair.cards)) continue;
    if (Card* card = GetCardToDiscard(pair.cards)) return card;
  }
  engine::Log::Info("case5");
  return GetCardToDiscard(hand);
}
