#include "table/TablePlayer.h"

#include <algorithm>
#include <vector>

#include "cards/Card.h"
#include "cards/SpreadController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Selectable.h"
#include "engine/Widget.h"
#include "engine/World.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/TableButtons.h"

using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

bool HasSet(const OrderResult& r) { return r.CountOfMeldsSets() > 0 || r.CountOfSuitsSets() > 0; }

// The middle of a spread area's set on the table.
Vector2 AreaPoint(SpreadController* area) {
  engine::Transform* t = area->transform();
  const Vector3 centre = t->TransformPoint({-0.25f, 0, 0});
  return Flat(centre);
}

}  // namespace

void TablePlayer::Start() { _routine = StartRoutine(Play()); }

void TablePlayer::OnDisable() {
  if (world()) world()->input().CancelTouch(fingerId);
}

Vector2 TablePlayer::Screen(Vector2 w) const {
  engine::Camera* camera = engine::Camera::main(*world());
  return camera ? camera->WorldToScreenPoint({w.x, w.y, 0}) : w;
}

Vector2 TablePlayer::TouchPointOf(engine::World& world, Card* card) {
  const int mask =
      engine::Physics2D::LayerBit(MainController::CardsLayer) | engine::Physics2D::LayerBit(MainController::TableLayer);
  engine::Transform* t = card->transform();
  for (float fx : {0.0f, -0.6f, -0.8f, -0.4f, 0.6f, 0.8f}) {
    for (float fy : {0.0f, 0.6f, -0.6f}) {
      const Vector2 p = Flat(t->TransformPoint({1.2f * fx, 1.68f * fy, 0}));
      engine::Collider2D* hit = world.physics().Raycast(p, {0, 0}, MainController::TouchQueryDistance, mask);
      if (hit && hit->gameObject() == card->gameObject()) return p;
    }
  }
  return Flat(t->position());
}

engine::Routine TablePlayer::Tap(Vector2 w) {
  engine::Input& input = world()->input();
  input.BeginTouch(fingerId, Screen(w));
  co_await engine::NextFrame{};
  input.EndTouch(fingerId);
  co_await engine::NextFrame{};
}

engine::Routine TablePlayer::DoubleTap(Card* card) {
  const Vector2 p = TouchPointOf(*world(), card);
  // A card already selected needs one tap only: the touch selects it again.
  if (!card->isSelected) co_await StartRoutine(Tap(p));
  co_await StartRoutine(Tap(p));
}

engine::Routine TablePlayer::Drag(Card* card, Vector2 to) {
  engine::Input& input = world()->input();
  const Vector2 start = TouchPointOf(*world(), card);
  input.BeginTouch(fingerId, Screen(start));
  co_await engine::NextFrame{};
  // The first move only starts the drag (the card keeps its offset from the
  // finger from there on), so it goes just past the threshold.
  Vector2 direction = to - Flat(card->transform()->position());
  const float length = direction.Length();
  direction = length > 1e-4f ? direction * (1.0f / length) : Vector2{0, 1};
  const Vector2 first = start + direction * (MainController::DragThreshold * 2);
  input.MoveTouch(fingerId, Screen(first));
  co_await engine::NextFrame{};
  const Vector2 finger = to - (Flat(card->transform()->position()) - first);
  const int steps = std::max(dragSteps, 1);
  for (int i = 1; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    input.MoveTouch(fingerId, Screen(first + (finger - first) * f));
    co_await engine::NextFrame{};
  }
  input.EndTouch(fingerId);
  co_await engine::NextFrame{};
}

bool TablePlayer::Busy() const {
  MainController* main = MainController::Instance;
  HandController* hand = HandController::Instance;
  return !main || !hand || !main->_canMoveCard || main->gameEnded || hand->Committing() || hand->userIsMovingCard;
}

engine::Routine TablePlayer::Press(TableButton button) {
  engine::Input& input = world()->input();
  // A control that is still moving into place may slip from under the
  // finger; the press is tried again a few times before the handler is run.
  for (int attempt = 0; attempt < 6; ++attempt) {
    engine::Button* target = TableButtons::Find(*world(), button);
    auto point = TableButtons::PressPoint(*world(), button);
    if (target && point) {
      input.BeginTouch(fingerId, *point);
      // The finger lands at the start of the next frame, but the widgets read
      // the touches after the routines have run: only in the frame after that
      // does the button say whether the finger is on it.
      co_await engine::NextFrame{};
      co_await engine::NextFrame{};
      if (target == TableButtons::Find(*world(), button) && target->isPressed()) {
        // Lifted over the button, it presses it in the widgets' step of the
        // frame the lift lands in; the routine goes on after that frame.
        input.EndTouch(fingerId);
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        co_return;
      }
      input.CancelTouch(fingerId);
    }
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
  }
  engine::Log::Warning("TablePlayer: could not press the control by touch, running its handler");
  TableButtons::Invoke(*world(), button);
  co_await engine::NextFrame{};
}

engine::Routine TablePlayer::Play() {
  for (;;) {
    co_await engine::NextFrame{};
    MainController* main = MainController::Instance;
    HandController* hand = HandController::Instance;
    RoundController* round = RoundController::Instance;
    if (!main || !hand || !round) continue;

    if (round->RoundEnded()) {
      if (!continueToResult || !round->PanelShown()) continue;
      if (!round->ResultRequested()) {
        co_await StartRoutine(Press(TableButton::Continue));
      } else if (playAgain && round->ResultShown()) {
        co_await engine::WaitSeconds{2};
        // The screen decides: winning the final ends the tournament before its screen shows.
        co_await StartRoutine(
            Press(TableButtons::TournamentResultShown(*world()) ? TableButton::Menu : TableButton::PlayAgain));
        co_return;
      }
      continue;
    }
    if (main->anyPanelIsOpen) {
      co_await StartRoutine(Press(TableButton::CloseHintPanel));
      continue;
    }
    if (Busy()) continue;

    const int step = main->Step();
    if (step == 0) {
      Card* card = nullptr;
      if (hand->ShouldDrawFromDiscard() && DiscardCardsController::Instance)
        card = DiscardCardsController::Instance->GetCard();
      if (!card && DeskCardsController::Instance) card = DeskCardsController::Instance->TopCard();
      if (!card) continue;
      ++_moves;
      if (engine::Random::Range(0, 100) < doubleTapPercent)
        co_await StartRoutine(DoubleTap(card));
      else
        co_await StartRoutine(Drag(card, Flat(main->playerHandHolder->position())));
      continue;
    }
    if (step != 1) continue;

    if (HasSet(hand->dummyResult)) {
      ++_moves;
      co_await StartRoutine(Press(TableButton::Spread));
      continue;
    }
    Card* layOff = nullptr;
    SpreadController* target = nullptr;
    for (Card* card : hand->cardsInHand) {
      for (SpreadController* area : main->spreadCont)
        if (area->CheckCard(card)) {
          layOff = card;
          target = area;
          break;
        }
      if (layOff) break;
    }
    if (layOff) {
      ++_moves;
      co_await StartRoutine(Drag(layOff, AreaPoint(target)));
      continue;
    }
    // The knock button follows the hand: lit exactly while the knock condition holds.
    if (main->KnockCondition() && hand->DeadwoodsSum() <= knockAtOrBelow) {
      ++_moves;
      co_await StartRoutine(Press(TableButton::Knock));
      continue;
    }
    Card* throwCard = hand->BestCardToDiscard();
    if (!throwCard && !hand->cardsInHand.empty()) throwCard = hand->cardsInHand.back();
    if (!throwCard) continue;
    ++_moves;
    if (engine::Random::Range(0, 100) < doubleTapPercent)
      co_await StartRoutine(DoubleTap(throwCard));
    else if (DiscardCardsController::Instance)
      co_await StartRoutine(Drag(throwCard, Flat(DiscardCardsController::Instance->transform()->position())));
  }
}
