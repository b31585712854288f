#include "table/PlayScene.h"

#include <string>
#include <vector>

#include "bots/Bot.h"
#include "bots/BotTemplate.h"
#include "cards/CardArt.h"
#include "cards/CardTemplate.h"
#include "cards/SpreadController.h"
#include "cards/ThemeController.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "services/AdMost.h"
#include "services/FirebaseController.h"
#include "services/SoundManager.h"
#include "table/CanvasControllerInGame.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/EdgeColliderSetup.h"
#include "table/HandController.h"
#include "table/KeyboardPlay.h"
#include "table/MainController.h"
#include "table/PileArt.h"
#include "table/PlayTable.h"
#include "table/PositionPlayerCard.h"
#include "table/PositionSpreadArea.h"
#include "table/RoundController.h"
#include "table/TableButtonHandler.h"
#include "table/TablePlayer.h"
#include "table/TableSpreadController.h"
#include "table/WinAnims.h"
#include "ui/FingerAnimation.h"
#include "ui/FloatingWarning.h"

using namespace engine;

namespace {

// Portrait layout in world units: the camera shows 10 x 17.78 around (0, 0).
// The bots' cards sit under their avatars at the top, the two piles in the
// middle (the desk's count beside them), the sets above and below the piles
// and the player's fan at the bottom, above the controls.
constexpr float PileScale = 0.6f;
constexpr Vector3 DeskPosition{-1.3f, 0.4f, 0};
constexpr Vector3 DiscardPosition{1.3f, 0.4f, 0};
// Both zones keep clear of a card held over the discard pile or the hand, so
// a throw or a card brought back never lands on a set by accident.
// The upper zone takes the felt up to the bots' cards (two rows of sets at
// full size), the lower one the felt down to the hand.
const std::vector<PositionSpreadArea::Zone> SpreadZones{{{0, 3.3f}, {9.8f, 3.45f}}, {{0, -2.3f}, {9.8f, 2.7f}}};
constexpr Vector3 HandPosition{0, -5.3f, 0};
constexpr float HandScale = 0.82f;
constexpr Vector3 SeatsPosition{0, 6.4f, 0};
constexpr float SeatScale = 0.32f;
constexpr float BotCardsX = 2.2f;  // bot 1's fan starts this far left, bot 2's (turned) this far right
constexpr int FirstSpreadAreas = 4;

GameObject* Child(World& w, Transform* parent, const std::string& name, Vector3 position = {}) {
  GameObject* o = w.CreateObject(name, parent);
  o->transform()->SetLocalPosition(position);
  return o;
}

SpriteRenderer* Picture(World& w, Transform* parent, const std::string& name, const char* sprite, int order) {
  GameObject* o = Child(w, parent, name);
  return o->AddComponent<SpriteRenderer>(w.resources().LoadSprite(sprite), order);
}

FingerAnimation* Finger(World& w, Transform* parent, Vector3 position, bool leftHand) {
  GameObject* o = Child(w, parent, "Finger", position);
  if (leftHand) o->tag = "LeftHand";
  o->transform()->SetLocalScale({1.6f, 1.6f, 1});
  o->AddComponent<SpriteRenderer>(w.resources().LoadSprite(PileArt::Finger), 600);
  auto* finger = o->AddComponent<FingerAnimation>();
  finger->SetAnimation();
  return finger;
}

// A pile: highlight (first child), card holder (second child), finger.
template <class Pile>
Pile* MakePile(World& w, Transform* parent, const std::string& name, const std::string& holderTag, Vector3 position) {
  GameObject* pile = Child(w, parent, name, position);
  pile->transform()->SetLocalScale({PileScale, PileScale, 1});
  GameObject* active = Picture(w, pile->transform(), "Active", PileArt::PileHighlight, -99)->gameObject();
  active->SetActive(false);
  GameObject* cards = Child(w, pile->transform(), "Cards");
  cards->tag = holderTag;
  auto* controller = pile->AddComponent<Pile>();
  controller->_cardActive = active;
  controller->_cards = cards->transform();
  controller->_fingerAnimation = Finger(w, pile->transform(), {0.9f, 2.2f, 0}, false);
  return controller;
}

SpreadController* MakeSpreadArea(World& w, PositionSpreadArea& parent) {
  const int index = parent.AreaCount();
  GameObject* area = Child(w, parent.transform(), "Spread" + std::to_string(index));
  area->tag = "SpreadTable";
  area->AddComponent<BoxCollider2D>(parent.areaSize, parent.contentCenter);
  GameObject* frame = Child(w, area->transform(), "Frame", {parent.contentCenter.x, parent.contentCenter.y, 0});
  frame->AddComponent<SpriteRenderer>(w.resources().LoadSprite(PileArt::SpreadFrame), -60);
  frame->SetActive(false);
  GameObject* cards = Child(w, area->transform(), "Cards");
  cards->tag = "SpreadTable";
  auto* spread = area->AddComponent<TableSpreadController>();
  spread->_active = frame;
  spread->_transformCard = cards->transform();
  spread->_fingerAnimation = Finger(w, area->transform(), {-2.0f, 1.9f, 0}, false);
  return spread;
}

// Places the seats' card holders between the bots' avatars at the top: bot 1
// fanning out from the left, bot 2 (turned half a turn) from the right.
void PlaceBotCards(MainController& main) {
  auto place = [](Bot* bot, float x) {
    if (!bot) return;
    if (Transform* cards = bot->CardParentTransform()) cards->SetPosition({x, SeatsPosition.y, 0});
  };
  place(main.bot1, -BotCardsX);
  place(main.bot2, BotCardsX);
}

// Shown face up at the round's end, the bots' cards are drawn larger so their
// indices read like a spread's, each fan a little farther out from the middle.
constexpr float RevealedScale = 1.42f;
constexpr float RevealedX = 2.8f;
void EnlargeRevealedHands(MainController& main) {
  auto enlarge = [](Bot* bot, float x) {
    if (!bot) return;
    if (Transform* cards = bot->CardParentTransform()) {
      cards->SetPosition({x, SeatsPosition.y, 0});
      cards->SetLocalScale({RevealedScale, RevealedScale, 1});
    }
  };
  enlarge(main.bot1, -RevealedX);
  enlarge(main.bot2, RevealedX);
}

constexpr float HintBoxY = 405;  // canvas units above the middle: between the piles and the bots' fans
constexpr float HintBoxScale = 0.7f;

// The explanation that opens the first time a hint shows, asked as the
// table's other questions are.
GameObject* MakeFirstHintPanel(World& w, TableButtonHandler* buttons) {
  GameObject* panel = w.CreateObject(MainController::FirstAutoHintPanelName);
  panel->AddComponent<Canvas>()->sortingOrder = 50;
  auto* group = panel->AddComponent<PanelGroup>();
  group->Hide();
  const TablePopup hints = CanvasControllerInGame::BuildPopup(
      w, panel->transform(), "Hints", "A bobbing card shows a good move:\nthe pile to draw from, or the card to throw.",
      {"OkButton", "Green", "OK"}, {"TurnOffButton", "Blue", "Turn off"});
  // It explains the bobbing card, so it keeps clear of the piles and the
  // hand: a smaller box in the felt above the piles, the table only lightly dimmed.
  if (Transform* box = panel->transform()->Find("Box")) {
    box->SetLocalPosition({0, HintBoxY, 0});
    box->SetLocalScale({HintBoxScale, HintBoxScale, 1});
  }
  if (Transform* dim = panel->transform()->Find("Dim"))
    if (auto* shade = dim->gameObject()->GetComponent<UiImage>()) shade->color.a = 0.25f;
  hints.left->onClick.AddListener([buttons, panel] { buttons->ClosePanel(panel); });
  hints.right->onClick.AddListener([buttons, panel] {
    buttons->autoHintTurnOffButton();
    buttons->ClosePanel(panel);
  });
  return panel;
}

}  // namespace

void EnsureSceneServices(World& world) {
  if (!Data::Instance) {
    GameObject* record = world.CreateObject("Data");
    record->dontDestroyOnLoad = true;
    record->AddComponent<Data>();
  }
  if (!SoundManager::Instance) world.CreateObject("SoundManager")->AddComponent<SoundManager>();
  if (!FirebaseController::Instance) {
    GameObject* analytics = world.CreateObject("FirebaseController");
    analytics->dontDestroyOnLoad = true;
    analytics->AddComponent<FirebaseController>();
  }
}

TableButtonHandler* MakeTableButtonHandler(World& world, Transform* warningHolder) {
  auto* buttons = world.CreateObject("ButtonController")->AddComponent<TableButtonHandler>();
  FloatingWarning::Make(world, warningHolder);
  return buttons;
}

void BuildPlayScene(World& w) {
  EnsureSceneServices(w);
  PlayTable::Open();
  RegisterCardDesigns(w.resources());
  CardTemplate::Register(w.resources());
  BotTemplate::Register(w.resources());
  PileArt::Register(w.resources());

  GameObject* camera = w.CreateObject("Main Camera");
  camera->tag = "MainCamera";
  auto* cam = camera->AddComponent<Camera>();
  cam->orthographicSize = EdgeColliderSetup::OrthographicSizeFor(CanvasWidth, CanvasHeight, cam->orthographicSize);
  // Walls just outside the camera's view; they keep the camera at that size.
  w.CreateObject("ScreenEdges")->AddComponent<EdgeColliderSetup>();

  // The table catches touches that miss every card (layer "Table"); the
  // overlay draws the felt behind the world.
  GameObject* felt = w.CreateObject("Table");
  felt->tag = "Table";
  felt->layer = MainController::TableLayer;
  felt->AddComponent<BoxCollider2D>(Vector2{10.0f, 17.8f});

  w.CreateObject("ThemeController")->AddComponent<ThemeController>();
  TableButtonHandler* buttons = MakeTableButtonHandler(w);

  GameObject* tableCards = w.CreateObject("TableCards");
  auto* desk = MakePile<DeskCardsController>(w, tableCards->transform(), "Desk", "DeskCard", DeskPosition);
  auto* discard =
      MakePile<DiscardCardsController>(w, tableCards->transform(), "Discard", "DiscardCard", DiscardPosition);
  discard->gameObject()->tag = "DiscardCard";
  discard->gameObject()->AddComponent<BoxCollider2D>(Vector2{3.2f, 4.2f});

  GameObject* areas = Child(w, tableCards->transform(), "SpreadAreas");
  auto* layout = areas->AddComponent<PositionSpreadArea>();
  layout->tableCards = tableCards->transform();
  layout->zones = SpreadZones;
  layout->baseScale = 0.45f;
  layout->makeArea = [&w](PositionSpreadArea& parent) { return MakeSpreadArea(w, parent); };

  GameObject* hand = w.CreateObject("PlayerHand");
  hand->tag = "PlayerCard";
  hand->transform()->SetLocalPosition(HandPosition);
  hand->transform()->SetLocalScale({HandScale, HandScale, 1});
  hand->AddComponent<BoxCollider2D>(Vector2{11.6f, 4.6f});
  auto* handCont = w.CreateObject("HandController")->AddComponent<HandController>();
  handCont->playerHandParentGo = hand->transform();

  GameObject* seats = w.CreateObject("Bots");
  seats->transform()->SetLocalPosition(SeatsPosition);
  seats->transform()->SetLocalScale({SeatScale, SeatScale, 1});

  auto* round = w.CreateObject("RoundController")->AddComponent<RoundController>();
  WinAnims::Build(w);
  CanvasControllerInGame* canvas = CanvasControllerInGame::Build(w);
  if (canvas && canvas->gameObject()) {
    auto* group = canvas->canvasGroup ? canvas->canvasGroup : canvas->gameObject()->GetComponent<PanelGroup>();
    if (!group) group = canvas->gameObject()->AddComponent<PanelGroup>();
    handCont->playSceneCanvasGroup = group;
    canvas->tableCards = tableCards;
    // The hand fits the table canvas's shape (on the 1080 x 1920 canvas it stays as laid out).
    hand->AddComponent<PositionPlayerCard>()->PlayCanvas = EnsureWidget(*canvas);
  }
  MakeFirstHintPanel(w, buttons);

  auto* main = w.CreateObject("MainController")->AddComponent<MainController>();
  main->canvasCont = canvas;
  if (canvas) main->soundToggle = canvas->soundToggle;
  main->handCont = handCont;
  main->roundCont = round;
  main->spreadAreas = layout;
  main->playerHandHolder = hand->transform();
  main->onBotsCreated = PlaceBotCards;
  main->onHandsRevealed = EnlargeRevealedHands;
  for (int i = 0; i < FirstSpreadAreas; ++i) main->spreadCont.push_back(layout->AddArea());
  desk->Initialize();
  discard->Initialize();
  w.CreateObject("KeyboardPlay")->AddComponent<KeyboardPlay>();

  // Rewarded videos for another try of a lost tournament round, with their
  // waiting overlay over everything but the warning line.
  GameObject* overlay = w.CreateObject("OverlayCanvas");
  overlay->AddComponent<Canvas>()->sortingOrder = 100;
  auto* ads = w.CreateObject("AdMost")->AddComponent<AdMost>();
  AdMost::BuildLoadingOverlay(w, overlay->transform(), ads);

  if (TablePlayer::Autoplay) {
    auto* player = w.CreateObject("TablePlayer")->AddComponent<TablePlayer>();
    player->playAgain = true;
    player->dragSteps = 8;  // a drag the eye can follow
  }
}
