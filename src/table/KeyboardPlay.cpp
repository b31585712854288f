/*
 * Turns key presses into the same picking, dropping and button calls that the table's other
 * controllers offer, and marks the chosen card with a ring. Update reads the keys each frame,
 * passes them to a move or a button press, then places the ring last so it shows the result. The
 * chosen card is not stored here but read back from MainController's current card, so keys and
 * touch share one selection. Card moves first pass CardsMayMove, and button presses go through
 * PressReachable.
 */
#include "table/KeyboardPlay.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "cards/Card.h"
#include "cards/SpreadController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Painter.h"
#include "engine/Selectable.h"
#include "engine/SpriteRenderer.h"
#include "engine/Ui.h"
#include "engine/Widget.h"
#include "engine/World.h"
#include "table/CanvasControllerInGame.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/TableButtons.h"

using engine::Key;

namespace {

// The pile highlight's gold, doubled round the card with a white line inside.
void DrawRing(engine::Painter& p, int w, int h) {
  // The gold stroke covers 0 to 12 px from the edge and the white one 14.5 to 19.5, leaving a
  // narrow gap between them.
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  p.StrokeRoundedRect(6, 6, fw - 12, fh - 12, 28, 12, engine::Color::Rgb(255, 210, 60, 245));
  p.StrokeRoundedRect(17, 17, fw - 34, fh - 34, 20, 5, engine::Color::Rgb(255, 255, 235, 230));
}

// Accepts null and answers false, so callers can pass a pile's top card or Chosen() unchecked.
bool Touchable(const Card* card) {
  return card && card->gameObject() && card->gameObject()->layer == Card::TouchableLayer;
}

}  // namespace

void KeyboardPlay::RegisterArt(engine::Resources& resources) {
  // A sprite already registered under this path is kept, so Start can call this every time.
  if (resources.HasSprite(RingPath)) return;
  resources.AddSpriteFactory(RingPath, [] {
    // A little larger than a card (2.4 x 3.36 world units at 100 pixels a unit).
    auto image = std::make_shared<engine::Image>(276, 372);
    engine::Painter p(*image);
    DrawRing(p, image->width, image->height);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = RingPath;
    sprite->image = image;
    // At this scale the picture is 2.76 by 3.72 units, which puts 0.18 units of ring outside the
    // card on each side.
    sprite->pixelsPerUnit = 100.0f;
    return sprite;
  });
}

void KeyboardPlay::Start() {
  RegisterArt(world()->resources());
  _ring = world()->CreateObject("KeyFocusRing");
  _ringRenderer =
      _ring->AddComponent<engine::SpriteRenderer>(world()->resources().LoadSprite(RingPath), RingSortingOrder);
  _ring->SetActive(false);
}

void KeyboardPlay::OnDestroy() {
  // The world may be gone or may have destroyed the ring already, so both are checked before
  // destroying it.
  if (_ring && world() && world()->IsAlive(_ring)) world()->Destroy(_ring);
  _ring = nullptr;
  _ringRenderer = nullptr;
}

Card* KeyboardPlay::Chosen() const {
  MainController* main = MainController::Instance;
  HandController* hand = HandController::Instance;
  // The current card can also be one that isn't in the hand, hence the Owns test.
  if (!main || !hand || !main->_currentCard || !hand->Owns(main->_currentCard)) return nullptr;
  return main->_currentCard;
}

bool KeyboardPlay::RingShown() const { return _ring && _ring->activeSelf(); }

bool KeyboardPlay::CardsMayMove() const {
  MainController* main = MainController::Instance;
  HandController* hand = HandController::Instance;
  // True also guarantees that both controllers exist; Choose, Commit and Take use the instances
  // without checking again because of this.
  return main && hand && main->_canMoveCard && !main->gameEnded && !main->anyPanelIsOpen && !main->_touchBegan &&
         !hand->Committing() && !hand->userIsMovingCard && !hand->movingCard;
}

bool KeyboardPlay::PressReachable(engine::Selectable* control) {
  if (!control || !control->IsInteractable()) return false;
  // Hit-tests the control's centre and goes on only if the control itself is found there, so a
  // button covered by a panel can't be pressed from the keyboard.
  if (world()->ui().PressTargetAt(*world(), control->widget()->CanvasCenter()) != control) return false;
  control->Press();
  return true;
}

void KeyboardPlay::Update() {
  engine::Input& input = world()->input();
  for (const engine::Touch& touch : input.touches())
    if (touch.phase == engine::TouchPhase::Began) _keysInUse = false;
  const bool left = input.GetKeyDown(Key::Left), right = input.GetKeyDown(Key::Right);
  const bool enter = input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Space);
  const bool any = left || right || enter || input.GetKeyDown(Key::D) || input.GetKeyDown(Key::P) ||
                   input.GetKeyDown(Key::S) || input.GetKeyDown(Key::Q) || input.GetKeyDown(Key::K);
  // A text field keeps the keys it types.
  if (any && !world()->ui().focusedInput()) {
    _keysInUse = true;
    CanvasControllerInGame* canvas = CanvasControllerInGame::Instance;
    // Left and Right pressed in the same frame cancel out.
    if (left != right) Choose(right ? 1 : -1);
    // An open panel takes Enter or Space first; the card is played only when PressPanelButton
    // reports that no panel is up.
    if (enter && !PressPanelButton()) Commit();
    if (input.GetKeyDown(Key::D) && DeskCardsController::Instance) Take(DeskCardsController::Instance->TopCard());
    if (input.GetKeyDown(Key::P) && DiscardCardsController::Instance) Take(DiscardCardsController::Instance->GetCard());
    if (canvas && input.GetKeyDown(Key::S)) PressReachable(canvas->sortButton);
    if (canvas && input.GetKeyDown(Key::Q)) PressReachable(canvas->spreadButton);
    if (canvas && input.GetKeyDown(Key::K)) PressReachable(canvas->knockerButton);
  }
  // Runs on frames without keys too, so the ring follows a card that moves or loses its selection.
  PlaceRing();
}

void KeyboardPlay::Choose(int direction) {
  if (!CardsMayMove()) return;
  MainController* main = MainController::Instance;
  const std::vector<Card*>& cards = HandController::Instance->cardsInHand;
  if (cards.empty()) return;
  const int count = static_cast<int>(cards.size());
  int at = -1;
  // The step is clamped and doesn't wrap: with ten cards, Right at index 9 stays at 9. If the
  // chosen card is missing from cardsInHand, the search gives the count, and either direction then
  // lands on the last card.
  if (Card* chosen = Chosen()) at = static_cast<int>(std::find(cards.begin(), cards.end(), chosen) - cards.begin());
  // From no chosen card, Right starts at the left end and Left at the right end.
  const int next = at < 0 ? (direction > 0 ? 0 : count - 1) : std::clamp(at + direction, 0, count - 1);
  Card* card = cards[static_cast<size_t>(next)];
  if (!Touchable(card)) return;  // a hand a finger may not touch now
  // At an end of the hand the result is the card already chosen, which isn't picked a second time
  // while it is selected.
  if (card != main->_currentCard || !card->isSelected) main->PickCard(card);
}

void KeyboardPlay::Commit() {
  if (!CardsMayMove()) return;
  MainController* main = MainController::Instance;
  HandController* hand = HandController::Instance;
  Card* card = Chosen();
  // Cards leave the hand only at step 1, while Take works only at step 0, so the two can't both
  // apply at the same step.
  if (!Touchable(card) || main->Step() != 1) return;
  // The spread area the chosen card lights is the button that lays it there, as for a finger.
  for (SpreadController* area : main->spreadCont)
    if (area && area->_active && area->_active->activeInHierarchy() && area->CheckCardHand(card)) {
      // The first matching area ends the method; without the return the card would be discarded as
      // well.
      main->SpreadButtonPressed(area);
      return;
    }
  // Set before the drag end, so the card already carries the mark when the hand handles the drop.
  // Take sets isHand first in the same way.
  card->isDiscarded = true;
  hand->OnCardDragEnd(card);
}

void KeyboardPlay::Take(Card* top) {
  // CardsMayMove must stay first, since it proves that MainController's instance isn't null.
  if (!CardsMayMove() || !Touchable(top) || MainController::Instance->Step() != 0) return;
  MainController::Instance->PickCard(top);
  top->isHand = true;
  HandController::Instance->OnCardDragEnd(top);
}

bool KeyboardPlay::PressPanelButton() {
  MainController* main = MainController::Instance;
  CanvasControllerInGame* canvas = CanvasControllerInGame::Instance;
  RoundController* round = RoundController::Instance;
  const bool panelUp = (main && main->anyPanelIsOpen) || (round && round->RoundEnded());
  if (!panelUp || !canvas) return false;
  // The order is the priority, as the first reachable button wins. Entries may be null or hidden;
  // PressReachable turns those down.
  std::vector<engine::Selectable*> firsts = {TableButtons::Find(*world(), TableButton::CloseHintPanel),
                                             canvas->exitStayButton, canvas->gameEndContinueButton};
  // A tournament round's screen goes on: to the next round, to another try of a
  // lost one, or to the menu after the final. Giving the tournament up is never
  // the default: that is Backspace, or the GIVE UP button itself.
  if (TableButtons::TournamentResultShown(*world())) {
    for (engine::GameObject* way :
         {canvas->tournamentNextRoundButton, canvas->tournamentAgainButton, canvas->tournamentMenuButton})
      if (way) firsts.push_back(way->GetComponent<engine::Button>());
  } else {
    firsts.push_back(canvas->resultPlayButton);
  }
  for (engine::Selectable* control : firsts)
    if (PressReachable(control)) return true;
  return true;  // a panel is up: the cards behind it are out of reach
}

void KeyboardPlay::PlaceRing() {
  if (!_ring) return;
  Card* card = _keysInUse ? Chosen() : nullptr;
  MainController* main = MainController::Instance;
  const bool show = card && main && !main->gameEnded && !main->anyPanelIsOpen && Touchable(card);
  if (show) {
    // The ring isn't a child of the card, so it copies world values, including lossyScale. This
    // comes before it is switched on, so it doesn't appear at its old place.
    engine::Transform* t = card->transform();
    _ring->transform()->SetPosition(t->position());
    _ring->transform()->SetRotation(t->rotation());
    _ring->transform()->SetLocalScale(t->lossyScale());
  }
  if (_ring->activeSelf() != show) _ring->SetActive(show);
}
