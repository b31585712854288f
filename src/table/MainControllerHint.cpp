// MainController: the automatic hint. In each of the player's two steps,
// with the setting on, it waits HintWaitSeconds of real time and then makes a
// card bob: the pile to draw from, or the card to throw. The first hint of an
// installation opens the explanation panel 3 s after it starts bobbing.
#include <string>

#include "cards/Card.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "profile/StoreKeys.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/TableButtonHandler.h"

void MainController::DrawCardAutoHint() {
  // A wait already running is stopped, so the three seconds start afresh and two routines do not
  // both choose a card.
  if (_drawHintRoutine.IsRunning()) StopRoutine(_drawHintRoutine);
  _drawHintRoutine = StartRoutine(DrawHintRoutine());
}

void MainController::DropCardAutoHint() {
  if (_dropHintRoutine.IsRunning()) StopRoutine(_dropHintRoutine);
  _dropHintRoutine = StartRoutine(DropHintRoutine());
}

engine::Routine MainController::DrawHintRoutine() {
  co_await engine::WaitRealSeconds{HintWaitSeconds};
  // Checked after the wait, since the scene may have changed in those seconds.
  if (!handCont) co_return;
  Card* card = nullptr;
  if (handCont->ShouldDrawFromDiscard()) {
    engine::Log::Info("discard");
    if (DiscardCardsController::Instance) card = DiscardCardsController::Instance->GetCard();
  } else {
    engine::Log::Info("desk");
    if (DeskCardsController::Instance) card = DeskCardsController::Instance->TopCard();
  }
  // Without a card _drawHintMoveStarted stays false, so CheckHintCardTween will not start a bob
  // for the draw either.
  if (!card) co_return;
  HintCard = card;
  HintCardOldParent = card->transform()->parent();
  _drawHintMoveStarted = true;
  // A card under the finger does not bob, because the tween and the drag would both set its
  // position. It is still recorded as the hint card, so the bob can later pass to another card.
  if (HintCard != handCont->movingCard) SetHintTween();
}

engine::Routine MainController::DropHintRoutine() {
  co_await engine::WaitRealSeconds{HintWaitSeconds};
  if (!handCont) co_return;
  Card* card = handCont->BestCardToDiscard();
  if (!card) co_return;
  HintCard = card;
  HintCardOldParent = card->transform()->parent();
  _dropHintMoveStarted = true;
  engine::Log::Info("Hint card: " + card->ToString() + ", moving card: " +
                    (handCont->movingCard ? handCont->movingCard->ToString() : std::string("none")));
  if (HintCard != handCont->movingCard) SetHintTween();
}

void MainController::SetHintTween() {
  StopHintTweenRoutine();
  _hintTweenRoutine = StartRoutine(HintTweenRoutine());
}

// Ends the routine but not the tween it started, which runs on until HintTween is killed.
void MainController::StopHintTweenRoutine() {
  if (_hintTweenRoutine.IsRunning()) StopRoutine(_hintTweenRoutine);
  _hintTweenRoutine = {};
}

engine::Routine MainController::HintTweenRoutine() {
  Card* card = HintCard;
  if (!card || !card->gameObject()) co_return;
  engine::Transform* t = card->transform();
  const engine::Vector3 at = t->localPosition();
  // Height 0 is the resting height, so each bob starts there and repeated hints do not make a card
  // drift. A hand card then swings between 0 and 0.3, a pile card between 0 and -0.3, taking 0.4 s
  // each way.
  t->SetLocalPosition({at.x, 0, at.z});
  if (HintTween) HintTween.Kill();
  HintTween = engine::DoLocalMoveY(t, InPlayerHand(card) ? 0.3f : -0.3f, 0.4f)
                  .SetEase(engine::Ease::InOutQuad)
                  .SetLoops(-1, engine::LoopType::Yoyo);
  engine::Log::Info("XYZ");
  // Once the panel has been shown the routine is finished, while the endless tween keeps the card
  // bobbing.
  if (Data::FirstAutoHintInfoIsShown != 0) co_return;
  engine::Log::Info("TZV");
  // Stopping the routine during this wait, as NextStep does, keeps the panel from opening over a
  // later step.
  co_await engine::WaitRealSeconds{HintWaitSeconds};
  // A drag in progress is ended as if the finger had lifted, so no card hangs in the air behind
  // the panel. A hand card is first marked as neither discarded nor spread, and clearing the touch
  // flags keeps the finger still on the screen from resuming the drag.
  if (handCont && handCont->userIsMovingCard && _currentCard) {
    if (InPlayerHand(_currentCard)) {
      _currentCard->isDiscarded = false;
      _currentCard->isSpread = false;
      _currentCard->isHand = true;
    } else {
      _currentCard->isHand = false;
    }
    handCont->OnCardDragEnd(_currentCard);
    _touchBegan = false;
    _touchMoved = false;
  }
  engine::GameObject* panel = world()->Find(FirstAutoHintPanelName);
  if (panel && TableButtonHandler::Instance)
    TableButtonHandler::Instance->OpenPanel(panel);
  else
    engine::Log::Warning(std::string("MainController: no panel '") + FirstAutoHintPanelName + "' to open");
  // The value in memory covers this session; the flushed store covers later launches.
  Data::FirstAutoHintInfoIsShown = 1;
  world()->store().SetInt(StoreKeys::FirstAutoHintInfoIsShown, 1);
  world()->store().Flush();
}

// Moves a hint already started to another card of the same side: a pile card for the draw, a hand
// card for the throw. A card that is already the hint and is not being dragged is left alone, so
// its bob does not restart.
void MainController::CheckHintCardTween(Card* card) {
  if (!card || !handCont) return;
  if (card == HintCard && card != handCont->movingCard) return;
  engine::Log::Info("CHECKEGİRDİ");
  const bool inHand = InPlayerHand(card);
  if ((_drawHintMoveStarted && !inHand) || (_dropHintMoveStarted && inHand)) {
    // Must come before HintCard is replaced, since it lowers the old card and then clears both
    // pointers. Passing false keeps the started flags, so the hint can move again within the step.
    moveHintCardToInitialPosition(false);
    HintCard = card;
    HintCardOldParent = card->transform()->parent();
    SetHintTween();
  }
}

void MainController::moveHintCardToInitialPosition(bool flag) {
  if (flag) {
    if (_drawHintRoutine.IsRunning()) StopRoutine(_drawHintRoutine);
    if (_dropHintRoutine.IsRunning()) StopRoutine(_dropHintRoutine);
    _drawHintRoutine = {};
    _dropHintRoutine = {};
    _drawHintMoveStarted = false;
    _dropHintMoveStarted = false;
  }
  // Routine and tween end before the card is lowered; otherwise two tweens would pull at the same
  // height.
  StopHintTweenRoutine();
  if (HintTween) HintTween.Kill();
  HintTween = {};
  if (HintCard && HintCard->gameObject() && HintCardOldParent) {
    engine::Transform* parent = HintCard->transform()->parent();
    // The card is lowered only if its parent carries the same tag as when the hint began. One that
    // has since gone to another place on the table keeps the position it was given there.
    if (parent && parent->gameObject()->tag == HintCardOldParent->gameObject()->tag)
      engine::DoLocalMoveY(HintCard->transform(), 0, 0.2f);
  }
  HintCard = nullptr;
  HintCardOldParent = nullptr;
}
