#pragma once
// The conductor of one game at the table (the "Play" scene). At start it
// creates the two bots at the levels stored for their seats and the deck;
// 0.5 s later it deals five cards to each seat, one every 0.2 s, turns up the
// first discard and stacks the rest as the desk. Then it runs the turn cycle:
// one counter whose value modulo 4 is the step (0 the player draws, 1 the
// player throws, 2 bot 1 plays, 3 bot 2 plays), switching on and off what the
// player may touch in each step, starting the automatic hint and relaying
// every discard to the bots' memories.
//
// The same controller reads the player's finger: a touch picks a card, moving
// it more than 0.1 world units drags it, and a second tap on the selected card
// throws it (a hand card) or takes it (a pile's top card). Where the card ends
// up is the hand's decision (HandController::OnCardDragEnd). The automatic
// hint waits 3 s of real time in each of the player's steps and then makes a
// card bob: the pile to draw from, or the card to throw.
//
// The table's rules (the piles, the deal, the knock gate, the rounds that end
// with nobody out) are TableState's; the table itself is PlayTable's. The
// controller's jobs lie in a file each: the turn cycle here, the set-up (bots,
// deck, deal) in MainControllerSetup.cpp, the touch input in
// MainControllerTouch.cpp and the automatic hint in MainControllerHint.cpp.

#include <functional>
#include <vector>

#include "cards/TableState.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"
#include "engine/Tween.h"

class Bot;
class Card;
class CanvasControllerInGame;
class HandController;
class RoundController;
class SpreadController;
class PositionSpreadArea;

namespace engine {
class Camera;
class Collider2D;
class Toggle;
class Transform;
}  // namespace engine

class MainController : public engine::Component {
 public:
  static inline MainController* Instance = nullptr;

  // Set with the scene.
  CanvasControllerInGame* canvasCont = nullptr;
  HandController* handCont = nullptr;
  std::vector<SpreadController*> spreadCont;  // fixed order: sibling order of the areas
  PositionSpreadArea* spreadAreas = nullptr;  // their parent, which makes more when needed
  RoundController* roundCont = nullptr;
  engine::Toggle* soundToggle = nullptr;
  engine::Transform* playerHandHolder = nullptr;  // the hand's card holder ("PlayerCard")

  // Made at start.
  Bot* bot1 = nullptr;
  Bot* bot2 = nullptr;
  // Called once both bots are made (the scene places their seats).
  std::function<void(MainController&)> onBotsCreated;
  // Called once the bots have shown their cards at the round's end (the scene lays them out to be read).
  std::function<void(MainController&)> onHandsRevealed;

  std::vector<Card*> _cards;        // the working deck, consumed by the deal
  std::vector<Card*> _cardsholder;  // all 52 cards in creation order
  Card* _currentCard = nullptr;     // the selected card

  bool gameEnded = false;
  bool _canMoveCard = false;
  bool anyPanelIsOpen = false;
  int index = 0;        // deal counter, 0..DealtIndex
  int turnCount = 0;    // modulo 4: the step of the cycle
  int spreadIndex = 0;  // next spread area not yet handed out
  int roundCount = 0;   // turn steps since the deal

  // --- touch input
  engine::Vector2 _touchPos2D;
  engine::Vector2 _touchStartPos2D;
  engine::Vector2 _touchPos2DcardOffset;
  bool _touchBegan = false;
  bool _touchMoved = false;
  engine::Camera* _mainCamera = nullptr;
  int _touchLayerMask = 0;  // layers "Cards" and "Table"

  // --- automatic hint
  Card* HintCard = nullptr;
  engine::Transform* HintCardOldParent = nullptr;
  engine::Tween HintTween;
  bool _drawHintMoveStarted = false;
  bool _dropHintMoveStarted = false;

  // Layers of touch picking: cards that may be touched, and the table's zones.
  static constexpr int CardsLayer = 6;
  static constexpr int TableLayer = 7;
  // A finger that moves farther than this (world units) drags.
  static constexpr float DragThreshold = 0.1f;
  static constexpr float TouchQueryDistance = 100;
  static constexpr float HintWaitSeconds = 3;
  static constexpr const char* FirstAutoHintPanelName = "FirstAutoHintPanel";
  // The deal counter once the hands are dealt and the first discard is up.
  static constexpr int DealtIndex = TableState::DealtCount + 1;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- turn cycle
  void StartGame();
  // StartGame with a fixed first draw r in {-1, 0, 1, 2} (-1: the player first,
  // 0 or 1: bot 1, 2: bot 2).
  void StartGameWith(int r);
  void DealCards();
  void MoveCards();
  void NextStep();
  SpreadController* GetSpreadTable();
  void AddCardToFollow(Card* card);
  void RemoveCardsFromFollow();
  void LevelUpAgent();
  void DisableSpreadTable();
  void DestroyCards();
  void EnableCardMovement();
  void DisableCardMovement();
  void SetInitialButton();
  // The player may knock now: knock mode, total at most 13, past the fifth step.
  bool KnockCondition() const;
  // The round is running and it is one of the player's two steps.
  bool PlayersStep() const;
  // Why a press on the dark KNOCK or SPREAD does nothing now (empty when it would act).
  std::string WhyNoKnock() const;
  std::string WhyNoSpread() const;
  // The controls that follow the hand's evaluation (after every re-evaluation):
  // in the player's steps the spread button is lit when the hand holds a set
  // and, in knock mode, the knock button exactly when the knock condition
  // holds; outside them both are dark.
  void ShowHandOptions();
  // The step of the cycle (turnCount modulo 4, never negative).
  int Step() const;
  // Nothing is left to draw: the desk is empty and the discard pile holds only its top.
  bool NothingToDraw() const;
  // A table without knocking where no hand can run empty any more: every seat
  // holds one card and no card off the table extends a set on it, so a seat
  // can neither lay a card off nor make a new set of its two cards.
  bool NoHandCanEmpty() const;
  // A table without knocking where nothing has reached the table (no set
  // laid, no card laid off) during TableState::QuietDeskPasses whole passes
  // through a desk rebuilt from the discard pile: the cards only go round.
  bool TableStalled() const;

  // --- touch input
  void CheckMobileMovement();
  // Picks the touchable card under the finger; false when there is none.
  bool TouchBegins(engine::Vector2 p);
  // Selects a touchable card as a finger landing on it does (the keyboard picks this way too).
  void PickCard(Card* card);
  void OnClickEnd(engine::Vector2 p);
  void SpreadButtonPressed(SpreadController* spread);
  void setNewCurrentCard(Card* card);

  // --- automatic hint
  void DrawCardAutoHint();
  void DropCardAutoHint();
  void CheckHintCardTween(Card* card);
  void moveHintCardToInitialPosition(bool flag);
  void SetHintTween();
  // Stops the bobbing routine only (a drag of the hint card).
  void StopHintTweenRoutine();

 private:
  // A card takes part in touch queries and drag overlaps only while it may
  // be touched; the colliders of the others are switched off, so the desk's
  // stack and the cards on the table cost the overlap pass nothing.
  void SyncCardColliders() const;
  static CanvasControllerInGame* Canvas();
  // Notes the cards on the table (their count only grows) against the desk's rebuilds.
  void NoteTableProgress();
  std::vector<const std::vector<Card*>*> SetsOnTable() const;
  void CreateBots();
  void CreateDeck();
  void ShowSpreadChecks(Card* card);
  // The spread area under the finger whose frame shows it would take the selected hand card.
  SpreadController* LitAreaAt(engine::Vector2 p) const;
  bool InPlayerHand(const Card* card) const;
  Card* CardAt(engine::Vector2 p) const;
  engine::Routine DrawHintRoutine();
  engine::Routine DropHintRoutine();
  engine::Routine HintTweenRoutine();

  std::vector<engine::Collider2D*> _cardColliders;  // by _cardsholder index
  engine::RoutineHandle _drawHintRoutine;
  engine::RoutineHandle _dropHintRoutine;
  engine::RoutineHandle _hintTweenRoutine;

  static inline const bool _resetRegistered =
      engine::StaticState::Register("MainController", [] { Instance = nullptr; });
};
