// MainController: the player's finger. The first touch picks the touchable
// card under it, moving it more than DragThreshold world units drags it, and
// a second tap on the selected card throws it (a hand card) or takes it (a
// pile's top card); a lit spread area is the button that lays the selected
// card there. Where a card ends up is the hand's decision (OnCardDragEnd).
#include <string>

#include "cards/Card.h"
#include "cards/SpreadController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/TableButtonHandler.h"

namespace {

// A null card, one without an object and one without a parent all give the static empty string, so
// the returned reference outlives the call.
const std::string& TagOfParent(const Card* card) {
  static const std::string none;
  if (!card || !card->gameObject()) return none;
  engine::Transform* parent = card->transform()->parent();
  return parent ? parent->gameObject()->tag : none;
}

}  // namespace

void MainController::Update() {
  engine::Input& input = world()->input();
  if (input.GetKeyDown(engine::Key::Backspace) && TableButtonHandler::Instance) {
    // As the exit confirmation: a forfeit while the round runs, none once it is over and settled.
    TableButtonHandler::Instance->ExitPopup();
    return;
  }
  SyncCardColliders();
  CheckMobileMovement();
}

// Makes each collider follow its card's layer, so a card off TouchableLayer cannot be hit.
// _cardColliders[i] belongs to _cardsholder[i], so both lists must keep the same order; a null
// collider is skipped.
void MainController::SyncCardColliders() const {
  for (size_t i = 0; i < _cardColliders.size(); ++i) {
    engine::Collider2D* collider = _cardColliders[i];
    if (!collider) continue;
    const bool touchable = _cardsholder[i]->gameObject()->layer == Card::TouchableLayer;
    if (collider->enabled() != touchable) collider->SetEnabled(touchable);
  }
}

bool MainController::InPlayerHand(const Card* card) const { return TagOfParent(card) == "PlayerCard"; }

// Syncs the colliders again because a card's layer may have changed since Update did so. The zero
// direction makes the ray a test of the point p alone.
Card* MainController::CardAt(engine::Vector2 p) const {
  SyncCardColliders();
  engine::Collider2D* hit = world()->physics().Raycast(p, {0, 0}, TouchQueryDistance, _touchLayerMask);
  if (!hit || !hit->gameObject() || hit->gameObject()->tag != "Card") return nullptr;
  return hit->gameObject()->GetComponent<Card>();
}

// Answers only while the selected card lies in the player's hand. Where lit areas overlap, the
// first in spreadCont wins.
SpreadController* MainController::LitAreaAt(engine::Vector2 p) const {
  if (!_currentCard || !InPlayerHand(_currentCard)) return nullptr;
  for (SpreadController* area : spreadCont) {
    if (!area || !area->_active || !area->_active->activeInHierarchy()) continue;
    auto* zone = area->gameObject() ? area->gameObject()->GetComponent<engine::Collider2D>() : nullptr;
    if (zone && zone->worldBox().Contains(p)) return area;
  }
  return nullptr;
}

void MainController::ShowSpreadChecks(Card* card) {
  for (SpreadController* area : spreadCont)
    if (area) area->CheckCardHand(card);
}

// Two flags carry touch 0 across frames: _touchBegan says that it picked a card, _touchMoved that
// it became a drag. Lifting the finger clears both.
void MainController::CheckMobileMovement() {
  if (!_canMoveCard || gameEnded || anyPanelIsOpen) return;
  engine::Input& input = world()->input();
  if (input.touchCount() == 0) return;
  const engine::Touch touch = input.GetTouch(0);
  if (!_mainCamera) _mainCamera = engine::Camera::main(*world());
  if (!_mainCamera) return;
  const engine::Vector3 w = _mainCamera->ScreenToWorldPoint(touch.position);
  const engine::Vector2 p{w.x, w.y};
  _touchPos2D = p;
  using engine::TouchPhase;
  const TouchPhase phase = touch.phase;
  // Stationary and Moved count too, so a finger that went down on empty felt and slides onto a
  // card still picks it. Only Began may press a spread area.
  if (!_touchBegan && (phase == TouchPhase::Began || phase == TouchPhase::Stationary || phase == TouchPhase::Moved)) {
    // A touch that lands on the overlay's controls is theirs.
    if (phase == TouchPhase::Began && CardAt(p) && world()->ui().IsPointerOverWidget(*world(), touch.position)) return;
    if (TouchBegins(p)) {
      _touchStartPos2D = p;
      _touchBegan = true;
    } else if (phase == TouchPhase::Began) {
      // A lit spread area is the button that lays the selected card there.
      if (SpreadController* area = LitAreaAt(p)) SpreadButtonPressed(area);
    }
    return;
  }
  if (phase == TouchPhase::Moved && _touchBegan) {
    if (!_touchMoved && (p - _touchStartPos2D).Length() > DragThreshold) {
      if (!_currentCard || !handCont) return;
      _touchMoved = true;
      if (_currentCard == HintCard) StopHintTweenRoutine();
      handCont->OnCardDragStart(_currentCard);
      const engine::Vector3 cardPos = _currentCard->transform()->position();
      // Taken after OnCardDragStart, from wherever the card lies by then. With the card at (1, 2)
      // and the finger at (1.5, 2.5) it is (-0.5, -0.5), so a finger at (3, 3) puts the card at
      // (2.5, 2.5) instead of jumping its centre to the fingertip.
      _touchPos2DcardOffset = engine::Vector2{cardPos.x, cardPos.y} - p;
      return;
    }
    if (handCont && handCont->movingCard && handCont->userIsMovingCard) {
      const engine::Vector2 to = p + _touchPos2DcardOffset;
      handCont->movingCard->transform()->SetPosition({to.x, to.y, 0});
    }
    return;
  }
  // Canceled ends a touch just as a lift does. The flags are cleared even without a card or hand,
  // so the next touch starts afresh.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
    if (_currentCard && handCont) {
      if (_touchMoved)
        handCont->OnCardDragEnd(_currentCard);
      else
        OnClickEnd(p);
    }
    _touchBegan = false;
    _touchMoved = false;
  }
}

bool MainController::TouchBegins(engine::Vector2 p) {
  Card* card = CardAt(p);
  if (!card) return false;
  PickCard(card);
  return true;
}

// Picking the current card again skips the deselection, so it gets a second SelectCard(true) with
// no false between.
void MainController::PickCard(Card* card) {
  if (!card) return;
  if (_currentCard && _currentCard != card) _currentCard->SelectCard(false);
  _currentCard = card;
  card->SelectCard(true);
  if (InPlayerHand(card)) ShowSpreadChecks(card);
}

// The finger must lift over the card it picked. The flag is set before OnCardDragEnd because a tap
// ends through the same call as a drag.
void MainController::OnClickEnd(engine::Vector2 p) {
  if (!_currentCard || !handCont) return;
  if (!_currentCard->isSelectedTwice || CardAt(p) != _currentCard) return;
  engine::Log::Info("İÇERDEEE");
  if (InPlayerHand(_currentCard))
    _currentCard->isDiscarded = true;
  else
    _currentCard->isHand = true;
  handCont->OnCardDragEnd(_currentCard);
}

// Of the three flags only isSpread stays set, and spreadableTables is refilled with the area's
// index in spreadCont: the third area gives {2}. Refused while the hand is moving a card.
void MainController::SpreadButtonPressed(SpreadController* spread) {
  if (!handCont || handCont->movingCard || !_currentCard || !spread) return;
  _currentCard->isHand = false;
  _currentCard->isDiscarded = false;
  _currentCard->isSpread = true;
  _currentCard->spreadableTables.clear();
  for (size_t i = 0; i < spreadCont.size(); ++i)
    if (spreadCont[i] == spread) _currentCard->spreadableTables.push_back(static_cast<int>(i));
  handCont->OnCardDragEnd(_currentCard);
}

// Keeps the current card while the hand owns it. Otherwise a null card falls back to the first in
// hand, and with an empty hand _currentCard ends up null.
void MainController::setNewCurrentCard(Card* card) {
  if (!handCont || handCont->_isCardOutOfHand) return;
  if (_currentCard && handCont->Owns(_currentCard)) return;
  _currentCard = card;
  if (!_currentCard && !handCont->cardsInHand.empty()) _currentCard = handCont->cardsInHand.front();
  if (!_currentCard) return;
  _currentCard->SelectCard(true);
  if (InPlayerHand(_currentCard)) ShowSpreadChecks(_currentCard);
}
