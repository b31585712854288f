#include "table/MainController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bots/Bot.h"
#include "bots/BotTemplate.h"
#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "cards/CardTemplate.h"
#include "cards/Constants.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Selectable.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "table/CanvasControllerInGame.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/PositionSpreadArea.h"
#include "table/RoundController.h"
#include "table/TableRefusals.h"
#include "table/SceneBotTable.h"
#include "table/SpreadController.h"
#include "table/TableButtonHandler.h"
#include "table/TableServices.h"

namespace {

CanvasControllerInGame* Canvas() { return CanvasControllerInGame::Instance; }

bool HasSet(const OrderResult& result) { return result.CountOfMeldsSets() > 0 || result.CountOfSuitsSets() > 0; }

const std::string& TagOfParent(const Card* card) {
  static const std::string none;
  if (!card || !card->gameObject()) return none;
  engine::Transform* parent = card->transform()->parent();
  return parent ? parent->gameObject()->tag : none;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void MainController::Awake() {
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void MainController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MainController::OnDisable() {
  // Routines stop with the component; the bobbing tween is ours too.
  if (HintTween) HintTween.Kill();
  _drawHintRoutine = {};
  _dropHintRoutine = {};
  _hintTweenRoutine = {};
}

void MainController::Start() {
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(Data::Sound);
  engine::Log::Info("Is league: " + std::to_string(Data::IsLeague));
  CardLogic::SortingByValue = true;

  table::Event("game_start");
  table::Event("game_start_type", "type", GameTypeName(Data::Type));
  if (!TableButtonHandler::FromTournament) {
    engine::Log::Info("Game Start Bet: " + std::to_string(Data::Bet));
    table::Event("game_start_bet", "bet", std::to_string(Data::Bet));
  }
  if (FirebaseController::Instance) FirebaseController::Instance->SendLevelStartEvent(1, std::to_string(Data::Level));

  CreateBots();
  _touchLayerMask = engine::Physics2D::LayerBit(CardsLayer) | engine::Physics2D::LayerBit(TableLayer);
  _mainCamera = engine::Camera::main(*world());

  if (Canvas()) Canvas()->SetCanvas();
  spreadIndex = 0;
  roundCount = 0;
  if (Canvas()) Canvas()->SetBotNames();
  SetInitialButton();
  CreateDeck();
  engine::Screen::SetFullScreen(false);
  Invoke(0.5f, [this] { StartGame(); });
}

void MainController::CreateBots() {
  engine::KeyValueStore& store = world()->store();
  AgentType level1 = AgentTypeFromInt(store.GetInt("AgentTypeBot1", 0));
  AgentType level2 = AgentTypeFromInt(store.GetInt("AgentTypeBot2", 0));
  engine::Log::Info(std::string("Bot1 Agent Type: ") + AgentTypeName(level1));
  engine::Log::Info(std::string("Bot2 Agent Type: ") + AgentTypeName(level2));
  if (RoundController::IsTournamentGame()) {
    if (level1 != AgentType::Expert) level1 = AgentType::Hard;
    if (level2 != AgentType::Expert) level2 = AgentType::Hard;
  }
  engine::Log::Info(std::string("Bot1 Agent Type: ") + AgentTypeName(level1));
  engine::Log::Info(std::string("Bot2 Agent Type: ") + AgentTypeName(level2));

  BotTemplate::Register(world()->resources());
  Bot::SceneTable = &SceneBotTable::Shared();
  engine::Transform* seats = nullptr;
  if (engine::GameObject* holder = world()->Find("Bots")) seats = holder->transform();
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
  _cardsholder = _cards;
  _cardColliders.clear();
  for (Card* card : _cardsholder) _cardColliders.push_back(card->gameObject()->GetComponent<engine::Collider2D>());
  SyncCardColliders();
  CardLogic::Shuffle(_cards);
}

void MainController::SyncCardColliders() const {
  for (size_t i = 0; i < _cardColliders.size(); ++i) {
    engine::Collider2D* collider = _cardColliders[i];
    if (!collider) continue;
    const bool touchable = _cardsholder[i]->gameObject()->layer == Card::TouchableLayer;
    if (collider->enabled() != touchable) collider->SetEnabled(touchable);
  }
}

// ---------------------------------------------------------------- deal

void MainController::StartGame() {
  static const int draws[] = {-1, 0, 1, 2};
  StartGameWith(draws[engine::Random::Range(0, 4)]);
}

void MainController::StartGameWith(int r) {
  index = 0;
  turnCount = r == 0 ? 1 : r;
  gameEnded = false;
  _canMoveCard = false;
  SetInitialButton();
  DealCards();
  MoveCards();
}

void MainController::DealCards() {
  if (_cards.size() < 15 || !handCont || !bot1 || !bot2) {
    engine::Log::Error("MainController: cannot deal (" + std::to_string(_cards.size()) + " cards)");
    return;
  }
  for (int i = 0; i < 5; ++i) {
    Card* mine = _cards[static_cast<size_t>(3 * i)];
    Card* first = _cards[static_cast<size_t>(3 * i + 1)];
    Card* second = _cards[static_cast<size_t>(3 * i + 2)];
    handCont->cardsInHand.push_back(mine);
    bot1->AddCard(first);
    bot2->AddCard(second);
    for (Card* card : {mine, first, second}) {
      card->handIndex = i;
      card->SetSortingOrder(3 + 2 * i);
    }
  }
  for (Card* card : _cards) card->SetSortingOrder(1);
  handCont->DealHand();
  bot1->DealHand();
  bot2->DealHand();
}

void MainController::MoveCards() {
  if (gameEnded || _cards.empty()) return;
  if (index < 15) {
    Card* card = _cards.front();
    card->SetSortingOrder(index + 10);
    engine::Transform* holders[] = {playerHandHolder, bot1 ? bot1->CardParentTransform() : nullptr,
                                    bot2 ? bot2->CardParentTransform() : nullptr};
    card->DealCard(holders[index % 3]);
    _cards.erase(_cards.begin());
    Invoke(0.2f, [this] { MoveCards(); });
    if (Canvas()) Canvas()->SetRemainCard(51 - index);
    ++index;
    return;
  }
  if (Canvas()) Canvas()->EnableSortButton();
  Card* first = _cards.front();
  first->SetSortingOrder(2);
  if (DiscardCardsController::Instance) DiscardCardsController::Instance->BotDiscardsCard(first);
  _cards.erase(_cards.begin());
  index = 16;
  if (DeskCardsController::Instance) DeskCardsController::Instance->GetCards(_cards);
  if (handCont) handCont->OnOrderPressed();
  SetInitialButton();
  DisableSpreadTable();
  if (Canvas()) {
    Canvas()->SetSumHand();
    Canvas()->SetRemainCard(36);
  }
  _cards.clear();
  NextStep();
}

// ---------------------------------------------------------------- turn cycle

int MainController::Step() const { return ((turnCount % 4) + 4) % 4; }

bool MainController::NothingToDraw() const {
  auto* desk = DeskCardsController::Instance;
  auto* discard = DiscardCardsController::Instance;
  return desk && discard && desk->Count() == 0 && discard->DiscardCount() <= 1;
}

bool MainController::NoHandCanEmpty() const {
  if (Data::Knock || !handCont || !bot1 || !bot2) return false;
  if (handCont->cardsInHand.size() != 1 || bot1->BotHand.size() != 1 || bot2->BotHand.size() != 1) return false;
  auto fitsSomewhere = [this](Card* card) {
    for (SpreadController* area : spreadCont)
      if (area && area->CheckCard(card)) return true;
    return false;
  };
  for (Card* card : _cardsholder) {
    bool onTable = false;
    for (SpreadController* area : spreadCont)
      if (area && std::find(area->getCards().begin(), area->getCards().end(), card) != area->getCards().end()) {
        onTable = true;
        break;
      }
    if (!onTable && fitsSomewhere(card)) return false;
  }
  return true;
}

int MainController::CardsOnTable() const {
  int count = 0;
  for (SpreadController* area : spreadCont)
    if (area) count += static_cast<int>(area->getCards().size());
  return count;
}

void MainController::NoteTableProgress() {
  const int onTable = CardsOnTable();
  if (onTable == _cardsOnTableSeen) return;
  _cardsOnTableSeen = onTable;
  _rebuildsAtTableChange = DeskCardsController::Instance ? DeskCardsController::Instance->Rebuilds() : 0;
}

bool MainController::TableStalled() const {
  // The first rebuild after the last change closes a pass that began before
  // it; each further one closes a whole pass.
  auto* desk = DeskCardsController::Instance;
  return !Data::Knock && desk && desk->Rebuilds() - _rebuildsAtTableChange > QuietDeskPasses;
}

void MainController::NextStep() {
  if (gameEnded) return;
  moveHintCardToInitialPosition(true);
  ++turnCount;
  ++roundCount;
  NoteTableProgress();
  const int step = Step();
  if (step != 1 && NothingToDraw()) {
    engine::Log::Info("Nothing left to draw: the round ends");
    if (roundCont) roundCont->EndRoundNothingToDraw();
    return;
  }
  if (step != 1 && NoHandCanEmpty()) {
    engine::Log::Info("No hand can run empty any more: the round ends");
    if (roundCont) roundCont->EndRoundNothingToDraw();
    return;
  }
  if (step != 1 && TableStalled()) {
    engine::Log::Info("Nothing has reached the table in two passes through the desk: the round ends");
    if (roundCont) roundCont->EndRoundNothingToDraw();
    return;
  }
  switch (step) {
    case 0:
      if (Data::Autohint) DrawCardAutoHint();
      table::Event("complete_round", "round", std::to_string(turnCount));
      table::Event("allocated_ram", "fc_false", std::to_string(engine::Device::MemoryInUseBytes()));
      if (Canvas()) Canvas()->SetActiveAvatar(0);
      EnableCardMovement();
      _canMoveCard = true;
      if (handCont) handCont->_isCardOutOfHand = true;
      break;
    case 1:
      table::Event("card_drawn");
      if (Data::Autohint) DropCardAutoHint();
      DisableCardMovement();
      if (Canvas()) Canvas()->SetSumHand();
      if (handCont) handCont->SetActiveHandCards(true);
      break;
    case 2:
      table::Event("Bot1_turn");
      _currentCard = nullptr;
      _canMoveCard = false;
      DisableSpreadTable();
      if (Canvas()) {
        Canvas()->SetActiveAvatar(1);
        Canvas()->SetSumHand();
        Canvas()->SetSpread(false);
        Canvas()->SetKnocker(false);
      }
      if (handCont) handCont->SetActiveHandCards(false);
      DisableSpreadTable();
      if (bot1) bot1->OnBotTurn();
      break;
    case 3:
      table::Event("Bot2_turn");
      if (Canvas()) Canvas()->SetActiveAvatar(2);
      if (bot2) bot2->OnBotTurn();
      break;
  }
}

bool MainController::KnockCondition() const {
  return Data::Knock && handCont && handCont->DeadwoodsSum() < Constants::KnockLimit &&
         roundCount > Constants::KnockRoundCount;
}

bool MainController::PlayersStep() const { return !gameEnded && index >= 16 && Step() <= 1; }

std::string MainController::WhyNoKnock() const {
  return TableRefusals::WhyNoKnock({.turnCount = turnCount,
                                    .roundCount = roundCount,
                                    .total = handCont ? handCont->DeadwoodsSum() : 0,
                                    .playersStep = PlayersStep(),
                                    .roundOver = gameEnded});
}

std::string MainController::WhyNoSpread() const {
  return TableRefusals::WhyNoSpread(PlayersStep(), handCont && HasSet(handCont->dummyResult), gameEnded);
}

void MainController::ShowHandOptions() {
  if (!Canvas() || !handCont) return;
  const bool playing = PlayersStep();
  Canvas()->SetSpread(playing && HasSet(handCont->dummyResult));
  if (Data::Knock) Canvas()->SetKnocker(playing && KnockCondition());
}

void MainController::EnableCardMovement() {
  // The desk first: rebuilding an empty desk lays the discard pile's top card
  // again, which would leave it untouchable.
  if (DeskCardsController::Instance) DeskCardsController::Instance->ActiveCard(true);
  if (DiscardCardsController::Instance) DiscardCardsController::Instance->ActiveCard(true);
  if (!Canvas() || !handCont) return;
  if (HasSet(handCont->dummyResult)) Canvas()->SetSpread(true);
  if (KnockCondition()) Canvas()->SetKnocker(true);
}

void MainController::DisableCardMovement() {
  if (DiscardCardsController::Instance) DiscardCardsController::Instance->ActiveCard(false);
  if (DeskCardsController::Instance) DeskCardsController::Instance->ActiveCard(false);
  if (!Canvas() || !handCont) return;
  if (Data::Knock) Canvas()->SetKnocker(KnockCondition());
  Canvas()->SetSpread(HasSet(handCont->dummyResult));
}

void MainController::SetInitialButton() {
  if (!Canvas()) return;
  Canvas()->SetSpread(false);
  Canvas()->SetKnocker(false);
}

SpreadController* MainController::GetSpreadTable() {
  if (spreadIndex >= static_cast<int>(spreadCont.size())) {
    SpreadController* area = spreadAreas ? spreadAreas->AddArea() : nullptr;
    if (!area) {
      engine::Log::Error("MainController: no spread area left");
      return nullptr;
    }
    spreadCont.push_back(area);
  }
  return spreadCont[static_cast<size_t>(spreadIndex++)];
}

void MainController::AddCardToFollow(Card* card) {
  if (bot1) bot1->AddCardToFollow(card);
  if (bot2) bot2->AddCardToFollow(card);
}

void MainController::RemoveCardsFromFollow() {
  if (bot1) bot1->RemoveCardsFromFollow();
  if (bot2) bot2->RemoveCardsFromFollow();
}

void MainController::LevelUpAgent() {
  if (!bot1 || !bot2) return;
  if (bot2->GetAgentType() < bot1->GetAgentType())
    bot2->LevelUpAgent();
  else
    bot1->LevelUpAgent();
}

void MainController::DisableSpreadTable() {
  for (SpreadController* area : spreadCont)
    if (area) area->SetActiveFrame(false);
}

void MainController::DestroyCards() {
  moveHintCardToInitialPosition(true);
  _currentCard = nullptr;
  for (Card* card : _cardsholder)
    if (card && card->gameObject()) world()->Destroy(card->gameObject());
  _cardsholder.clear();
  _cardColliders.clear();
  _cards.clear();
}

// ---------------------------------------------------------------- touch input

void MainController::Update() {
  engine::Input& input = world()->input();
  if (input.GetKeyDown(engine::Key::Backspace) && TableButtonHandler::Instance) {
    // Once the round is over it is settled: leaving then is no forfeit.
    if (roundCont && roundCont->RoundEnded())
      TableButtonHandler::Instance->MainScene();
    else
      TableButtonHandler::Instance->ExitPopup();
    return;
  }
  SyncCardColliders();
  CheckMobileMovement();
}

bool MainController::InPlayerHand(const Card* card) const { return TagOfParent(card) == "PlayerCard"; }

Card* MainController::CardAt(engine::Vector2 p) const {
  SyncCardColliders();
  engine::Collider2D* hit = world()->physics().Raycast(p, {0, 0}, TouchQueryDistance, _touchLayerMask);
  if (!hit || !hit->gameObject() || hit->gameObject()->tag != "Card") return nullptr;
  return hit->gameObject()->GetComponent<Card>();
}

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
  if (!_touchBegan && (phase == TouchPhase::Began || phase == TouchPhase::Stationary || phase == TouchPhase::Moved)) {
    // A touch that lands on the overlay's controls is theirs.
    if (phase == TouchPhase::Began && CardAt(p) && world()->ui().IsPointerOverWidget(*world(), touch.position))
      return;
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
      _touchPos2DcardOffset = engine::Vector2{cardPos.x, cardPos.y} - p;
      return;
    }
    if (handCont && handCont->movingCard && handCont->userIsMovingCard) {
      const engine::Vector2 to = p + _touchPos2DcardOffset;
      handCont->movingCard->transform()->SetPosition({to.x, to.y, 0});
    }
    return;
  }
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
  if (_currentCard && _currentCard != card) _currentCard->SelectCard(false);
  _currentCard = card;
  card->SelectCard(true);
  if (InPlayerHand(card)) ShowSpreadChecks(card);
  return true;
}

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

void MainController::setNewCurrentCard(Card* card) {
  if (!handCont || handCont->_isCardOutOfHand) return;
  if (_currentCard && handCont->Owns(_currentCard)) return;
  _currentCard = card;
  if (!_currentCard && !handCont->cardsInHand.empty()) _currentCard = handCont->cardsInHand.front();
  if (!_currentCard) return;
  _currentCard->SelectCard(true);
  if (InPlayerHand(_currentCard)) ShowSpreadChecks(_currentCard);
}

// ---------------------------------------------------------------- automatic hint

void MainController::DrawCardAutoHint() {
  if (_drawHintRoutine.IsRunning()) StopRoutine(_drawHintRoutine);
  _drawHintRoutine = StartRoutine(DrawHintRoutine());
}

void MainController::DropCardAutoHint() {
  if (_dropHintRoutine.IsRunning()) StopRoutine(_dropHintRoutine);
  _dropHintRoutine = StartRoutine(DropHintRoutine());
}

engine::Routine MainController::DrawHintRoutine() {
  co_await engine::WaitRealSeconds{HintWaitSeconds};
  if (!handCont) co_return;
  Card* card = nullptr;
  if (handCont->ShouldDrawFromDiscard()) {
    engine::Log::Info("discard");
    if (DiscardCardsController::Instance) card = DiscardCardsController::Instance->GetCard();
  } else {
    engine::Log::Info("desk");
    if (DeskCardsController::Instance) card = DeskCardsController::Instance->TopCard();
  }
  if (!card) co_return;
  HintCard = card;
  HintCardOldParent = card->transform()->parent();
  _drawHintMoveStarted = true;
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

void MainController::StopHintTweenRoutine() {
  if (_hintTweenRoutine.IsRunning()) StopRoutine(_hintTweenRoutine);
  _hintTweenRoutine = {};
}

engine::Routine MainController::HintTweenRoutine() {
  Card* card = HintCard;
  if (!card || !card->gameObject()) co_return;
  engine::Transform* t = card->transform();
  const engine::Vector3 at = t->localPosition();
  t->SetLocalPosition({at.x, 0, at.z});
  if (HintTween) HintTween.Kill();
  HintTween = engine::DoLocalMoveY(t, InPlayerHand(card) ? 0.3f : -0.3f, 0.4f)
                  .SetEase(engine::Ease::InOutQuad)
                  .SetLoops(-1, engine::LoopType::Yoyo);
  engine::Log::Info("XYZ");
  if (Data::FirstAutoHintInfoIsShown != 0) co_return;
  engine::Log::Info("TZV");
  co_await engine::WaitRealSeconds{HintWaitSeconds};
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
  Data::FirstAutoHintInfoIsShown = 1;
  world()->store().SetInt("FirstAutoHintInfoIsShown", 1);
  world()->store().Flush();
}

void MainController::CheckHintCardTween(Card* card) {
  if (!card || !handCont) return;
  if (card == HintCard && card != handCont->movingCard) return;
  engine::Log::Info("CHECKEGİRDİ");
  const bool inHand = InPlayerHand(card);
  if ((_drawHintMoveStarted && !inHand) || (_dropHintMoveStarted && inHand)) {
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
  StopHintTweenRoutine();
  if (HintTween) HintTween.Kill();
  HintTween = {};
  if (HintCard && HintCard->gameObject() && HintCardOldParent) {
    engine::Transform* parent = HintCard->transform()->parent();
    if (parent && parent->gameObject()->tag == HintCardOldParent->gameObject()->tag)
      engine::DoLocalMoveY(HintCard->transform(), 0, 0.2f);
  }
  HintCard = nullptr;
  HintCardOldParent = nullptr;
}
