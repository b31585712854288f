#include "table/CanvasControllerInGame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "cards/CardLogic.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Review.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "profile/ButtonController.h"
#include "profile/Data.h"
#include "profile/Economy.h"
#include "profile/StoreKeys.h"
#include "services/FirebaseController.h"
#include "services/SoundManager.h"
#include "table/HandController.h"
#include "table/IconArt.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/TableArt.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- helpers

const Color kGoldText = Color::Rgb(255, 222, 120);
const Color kWhite = Color::White();
const Color kPureGreen{0, 1, 0, 1};
const Color kPureRed{1, 0, 0, 1};

// Sets a name on its plate, shrinking the type when the name is long.
void SetFitted(Text* label, const std::string& text, float largest) {
  if (!label) return;
  label->text = text;
  label->fontSize = largest;
  label->oneLine = true;  // what still does not fit at the smallest size is cut short, not wrapped
  const float room = label->widget()->size.x;
  // The layout estimate runs narrow for the window's real glyphs: leave a margin.
  const float width = 1.2f * MeasureTextWidth(text, largest, label->bold);
  if (width > room && width > 0) label->fontSize = std::max(14.0f, largest * room / width);
}

void Sound(const std::string& name) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySound({name});
}

void Event(const std::string& name, const std::string& param, const std::string& value) {
  if (FirebaseController::Instance) FirebaseController::Instance->SendCustomEvent(name, param, value);
}

std::string KnockOr(const char* knock, const char* spread) { return Data::Knock ? knock : spread; }

GameObject* Node(World& w, const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* o = w.CreateObject(name, parent);
  o->AddComponent<Widget>()->size = size;
  o->transform()->SetLocalPosition({pos.x, pos.y, 0});
  return o;
}

GameObject* Stretched(World& w, const std::string& name, Transform* parent) {
  GameObject* o = w.CreateObject(name, parent);
  o->AddComponent<Widget>()->StretchToParent();
  return o;
}

UiImage* Picture(World& w, const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                 const std::string& art, bool catchesTouches = false) {
  GameObject* o = Node(w, name, parent, pos, size);
  auto* image = o->AddComponent<UiImage>();
  image->sprite = art.empty() ? nullptr : IconArt::Get(art);
  image->raycastTarget = catchesTouches;
  return image;
}

// A text whose soft shadow follows it (text, size, box, line and fade).
class TextShadow : public Component {
 public:
  Text* source = nullptr;
  void Update() override { Sync(); }
  void Sync() {
    auto* self = gameObject()->GetComponent<Text>();
    if (!self || !source) return;
    self->widget()->size = source->widget()->size;
    self->text = source->text;
    self->fontSize = source->fontSize;
    self->alignment = source->alignment;
    self->bold = source->bold;
    self->oneLine = source->oneLine;
    // A hidden label hides its shadow too (the shadow's object stays active to keep following).
    self->color.a = source->gameObject()->activeSelf() ? 0.55f * source->color.a : 0.0f;
  }
};

Text* Label(World& w, const std::string& name, Transform* parent, Vector2 pos, float width, float fontSize,
            const std::string& text, Color color = kWhite, bool bold = true, TextAlign align = TextAlign::Center,
            bool shadow = true) {
  const Vector2 size{width, fontSize * 1.4f};
  Text* main = nullptr;
  GameObject* shade = nullptr;
  if (shadow) shade = Node(w, name + "Shadow", parent, {pos.x + 2, pos.y - 3}, size);
  GameObject* o = Node(w, name, parent, pos, size);
  main = o->AddComponent<Text>();
  main->text = text;
  main->fontSize = fontSize;
  main->color = color;
  main->bold = bold;
  main->alignment = align;
  if (shade) {
    auto* t = shade->AddComponent<Text>();
    t->color = Color(0, 0, 0, 0.55f);
    auto* follow = shade->AddComponent<TextShadow>();
    follow->source = main;
    follow->Sync();
  }
  return main;
}

// Shows the pressed face of a button while a finger is down on it.
class PressedFace : public Component {
 public:
  Button* button = nullptr;
  UiImage* image = nullptr;
  SpritePtr normal, pressed;
  void Update() override {
    if (button && image) image->sprite = button->isPressed() && button->IsInteractable() ? pressed : normal;
  }
};

Button* TextButton(World& w, const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                   const std::string& colour, const std::string& caption) {
  UiImage* image = Picture(w, name, parent, pos, size, "Button" + colour, true);
  auto* button = image->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  button->pressedColor = kWhite;
  auto* face = image->gameObject()->AddComponent<PressedFace>();
  face->button = button;
  face->image = image;
  face->normal = image->sprite;
  face->pressed = IconArt::Get("Button" + colour + "Pressed");
  Label(w, name + "Label", image->transform(), {0, 4}, size.x - 40, size.y * 0.36f, caption);
  return button;
}

Button* IconButton(World& w, const std::string& name, Transform* parent, Vector2 pos, float size,
                   const std::string& art) {
  UiImage* image = Picture(w, name, parent, pos, {size, size}, art, true);
  auto* button = image->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  return button;
}

// A full-screen panel group, hidden and letting touches through.
PanelGroup* HiddenScreen(World& w, const std::string& name, Transform* parent) {
  GameObject* o = Stretched(w, name, parent);
  auto* group = o->AddComponent<PanelGroup>();
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  return group;
}

void Dim(World& w, Transform* parent, float alpha) {
  GameObject* o = Stretched(w, "Dim", parent);
  auto* image = o->AddComponent<UiImage>();
  image->color = Color(0.02f, 0.02f, 0.06f, alpha);
  image->raycastTarget = true;  // nothing beneath takes the touch
}

struct Seat {
  Transform* holder = nullptr;
  UiImage* avatar = nullptr;
  Text* name = nullptr;
  GameObject* countObject = nullptr;
  Text* sum = nullptr;
  UiImage* mark = nullptr;
  GameObject* stake = nullptr;
  Text* stakeText = nullptr;
};

// An avatar seat: holder -> backing disc -> portrait (the portrait's
// grandparent is the holder the turn marker moves under), the frame ring
// and a name plate below.
Seat MakeSeat(World& w, const std::string& name, Transform* parent, Vector2 pos, bool player, float side,
              Vector2 countAt) {
  Seat s;
  GameObject* holder = Node(w, name, parent, pos, {180, 180});
  s.holder = holder->transform();
  UiImage* back = Picture(w, "AvatarBack", s.holder, {0, 0}, {150, 150}, "AvatarBack");
  s.avatar = Picture(w, "Avatar", back->transform(), {0, 0}, {140, 140}, "");
  s.avatar->preserveAspect = true;
  Picture(w, "Frame", s.holder, {0, 0}, {180, 180}, player ? "AvatarFramePlayer" : "AvatarFrame");
  if (!player) {  // the name plate beside the avatar above the bot's fan, the stake under the avatar
    GameObject* plate = Node(w, name + "Name", parent, {pos.x + side * 210, pos.y + 62}, {250, 60});
    Picture(w, "NamePlate", plate->transform(), {0, 0}, {250, 60}, "Pill");
    s.name = Label(w, "Name", plate->transform(), {0, 2}, 230, 30, "");
    GameObject* stake = Node(w, "Stake", parent, {pos.x + side * 8, pos.y - 126}, {200, 48});
    s.stake = stake;
    Picture(w, "Coin", stake->transform(), {-40, 0}, {40, 40}, "Coin");
    s.stakeText = Label(w, "StakeText", stake->transform(), {44, 0}, 120, 30, "", kGoldText, true, TextAlign::Left);
  }
  GameObject* count = Node(w, name + "Count", parent, {pos.x + countAt.x, pos.y + countAt.y}, {132, 88});
  s.countObject = count;
  s.mark = Picture(w, "Mark", count->transform(), {0, 0}, {132, 88}, "TotalMark");
  s.sum = Label(w, "Sum", count->transform(), {0, 2}, 120, 48, "0");
  return s;
}

// A podium place: place -> backing disc -> portrait, then the place mark
// (the second child), then the frame ring.
Transform* MakePlace(World& w, const std::string& name, Transform* parent, Vector2 pos, float size) {
  GameObject* place = Node(w, name, parent, pos, {size, size});
  UiImage* back = Picture(w, "AvatarBack", place->transform(), {0, 0}, {size * 0.84f, size * 0.84f}, "AvatarBack");
  UiImage* portrait = Picture(w, "Avatar", back->transform(), {0, 0}, {size * 0.78f, size * 0.78f}, "");
  portrait->preserveAspect = true;
  UiImage* mark = Picture(w, "Mark", place->transform(), {0, 0}, {size * 1.22f, size * 1.22f}, "");
  mark->gameObject()->SetActive(false);
  Picture(w, "Frame", place->transform(), {0, 0}, {size, size}, "AvatarFrame");
  Picture(w, "NamePlate", place->transform(), {0, -size * 0.5f - 26}, {230, 50}, "Pill");
  Label(w, "Name", place->transform(), {0, -size * 0.5f - 24}, 214, 27, "");
  return place->transform();
}

struct ResultScreen {
  PanelGroup* group = nullptr;
  Text* title = nullptr;
  std::array<Transform*, 3> places{};
  Transform* panel = nullptr;
};

ResultScreen MakeResultScreen(World& w, const std::string& name, Transform* parent) {
  ResultScreen r;
  r.group = HiddenScreen(w, name, parent);
  Transform* root = r.group->transform();
  Dim(w, root, 0.74f);
  UiImage* panel = Picture(w, "Panel", root, {0, -40}, {940, 1240}, "Panel");
  r.panel = panel->transform();
  Picture(w, "Podium", r.panel, {0, -70}, {840, 300}, "Podium");
  // Step tops (from the podium picture): middle highest, left second, right third.
  Label(w, "First", r.panel, {0, -110}, 120, 84, "1", Color::Rgb(120, 78, 10));
  Label(w, "Second", r.panel, {-280, -150}, 120, 70, "2", Color::Rgb(70, 80, 100));
  Label(w, "Third", r.panel, {280, -180}, 120, 64, "3", Color::Rgb(110, 60, 30));
  r.places[0] = MakePlace(w, "Place1", r.panel, {0, 238}, 200);
  r.places[1] = MakePlace(w, "Place2", r.panel, {-280, 150}, 176);
  r.places[2] = MakePlace(w, "Place3", r.panel, {280, 90}, 176);
  r.title = Label(w, "Title", r.panel, {0, 420}, 760, 40, "", Color::Rgb(255, 236, 170));
  return r;
}

PanelGroup* MakeBanner(World& w, const std::string& name, Transform* parent, bool win) {
  PanelGroup* group = HiddenScreen(w, name, parent);
  Transform* root = group->transform();
  Vector2 at{0, 590};
  if (win) {
    Picture(w, "StarLeft", root, {at.x - 300, at.y + 90}, {90, 90}, "Star");
    Picture(w, "StarMiddle", root, {at.x, at.y + 130}, {120, 120}, "Star");
    Picture(w, "StarRight", root, {at.x + 300, at.y + 90}, {90, 90}, "Star");
  }
  Picture(w, "Ribbon", root, at, {820, 200}, win ? "RibbonWin" : "RibbonLost");
  Label(w, "Title", root, {at.x, at.y + 12}, 600, 74, win ? "YOU WON!" : "YOU LOST");
  return group;
}

}  // namespace

// ---------------------------------------------------------------- confetti

void ConfettiBurst::Play() {
  World* w = world();
  if (!w) return;
  for (GameObject* piece : _pieces)
    if (w->IsAlive(piece)) w->Destroy(piece);
  _pieces.clear();
  // Its own little generator: confetti must not disturb the game's random draws.
  uint32_t state = 0x9E3779B9u ^ static_cast<uint32_t>(w->time().frameCount());
  auto next = [&state](float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  const Color colours[] = {Color::Rgb(255, 70, 90),  Color::Rgb(255, 200, 40), Color::Rgb(70, 200, 120),
                           Color::Rgb(60, 150, 255), Color::Rgb(200, 90, 255), Color::Rgb(255, 140, 40)};
  for (int i = 0; i < PieceCount; ++i) {
    int kind = i % 3;
    float scale = next(0.9f, 1.7f);
    Vector2 size = kind == 0 ? Vector2{28, 16} : kind == 1 ? Vector2{20, 20} : Vector2{26, 27};
    GameObject* piece = Node(*w, "Confetti", transform(), {next(-540, 540), next(980, 1400)}, size * scale);
    auto* image = piece->AddComponent<UiImage>();
    image->sprite = IconArt::Get("Confetti" + std::to_string(kind));
    image->color = colours[i % 6];
    image->raycastTarget = false;
    Transform* t = piece->transform();
    float fall = next(2.2f, Lifetime);
    Vector3 end{t->localPosition().x + next(-220, 220), -1100, 0};
    DoLocalMove(t, end, fall).SetEase(Ease::InOutSine).SetDelay(next(0, 0.6f));
    t->SetLocalEulerAngles({0, 0, next(0, 360)});
    DoLocalRotate(t, {0, 0, next(-900, 900)}, fall).SetEase(Ease::Linear);
    _pieces.push_back(piece);
  }
  Invoke(Lifetime + 0.7f, [this] {
    for (GameObject* piece : _pieces)
      if (world()->IsAlive(piece)) world()->Destroy(piece);
    _pieces.clear();
  });
}

bool ConfettiBurst::IsPlaying() const { return !_pieces.empty(); }

// ---------------------------------------------------------------- controller

void CanvasControllerInGame::Awake() {
  if (Instance && IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void CanvasControllerInGame::Start() {
  if (!tableCards && world()) tableCards = world()->Find("TableCards");
  if (ButtonController::Instance && !ButtonController::Instance->sortToggle)
    ButtonController::Instance->sortToggle = sortButton;
  if (MainController::Instance && !MainController::Instance->soundToggle)
    MainController::Instance->soundToggle = soundToggle;
  if (HandController::Instance && !HandController::Instance->playSceneCanvasGroup)
    HandController::Instance->playSceneCanvasGroup = canvasGroup;
}

void CanvasControllerInGame::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

CanvasControllerInGame* CanvasControllerInGame::Build(World& w) {
  IconArt::Register();
  TableArt::Register();

  GameObject* root = w.CreateObject("CanvasInGame");
  root->AddComponent<Canvas>()->sortingOrder = 10;
  auto* c = root->AddComponent<CanvasControllerInGame>();
  if (Instance != c) return Instance;  // a second overlay removes itself

  // The room behind everything the world draws.
  GameObject* room = w.CreateObject("RoomCanvas");
  room->AddComponent<Canvas>()->sortingOrder = -100;
  GameObject* roomPicture = Stretched(w, "RoomImage", room->transform());
  c->roomImage = roomPicture->AddComponent<UiImage>();
  c->roomImage->raycastTarget = false;
  c->roomGlowImage = Picture(w, "RoomGlow", room->transform(), {0, 60}, {1080, 1080}, "");
  c->roomGlowImage->color = Color(1, 1, 1, 0.55f);
  c->canvasGroup = root->AddComponent<PanelGroup>();
  Transform* ui = root->transform();

  // --- the bots at the top
  // (Each bot's face-down fan lies beside its avatar, towards the middle.)
  Seat b1 = MakeSeat(w, "Bot1Seat", ui, {-428, 752}, false, 1, {262, -184});
  Seat b2 = MakeSeat(w, "Bot2Seat", ui, {428, 752}, false, -1, {-262, -184});
  c->bot1AvatarImage = b1.avatar;
  c->bot2AvatarImage = b2.avatar;
  c->bot1NameText = b1.name;
  c->bot2NameText = b2.name;
  c->bot1HandCountObject = b1.countObject;
  c->bot2HandCountObject = b2.countObject;
  c->bot1SumHandText = b1.sum;
  c->bot2SumHandText = b2.sum;
  c->totalSum[1] = b1.mark;
  c->totalSum[2] = b2.mark;
  c->_bot1Stake = b1.stake;
  c->_bot2Stake = b2.stake;
  c->_bot1StakeText = b1.stakeText;
  c->_bot2StakeText = b2.stakeText;

  // --- top bar: exit, the pot or the round, sound
  c->exitButton = IconButton(w, "ExitButton", ui, {-484, 900}, 92, "Exit");
  c->exitButton->onClick.AddListener([c] { c->OpenExitPanel(); });

  UiImage* soundBase = Picture(w, "SoundToggle", ui, {484, 900}, {92, 92}, "SoundOff", true);
  c->soundToggle = soundBase->gameObject()->AddComponent<Toggle>();
  c->soundToggle->targetGraphic = soundBase;
  c->soundToggle->graphic = Picture(w, "On", soundBase->transform(), {0, 0}, {92, 92}, "SoundOn");
  c->soundToggle->SetIsOnWithoutNotify(Data::Sound);
  c->soundToggle->onValueChanged.AddListener([c](bool on) {
    Data::Sound = on;
    if (World* world = c->world()) world->store().SetInt(StoreKeys::Sound, on ? 1 : 0);
    Sound("button");
  });

  UiImage* pot = Picture(w, "BetImage", ui, {0, 890}, {290, 80}, "PillGold");
  c->betImage = pot->gameObject();
  Picture(w, "Coin", pot->transform(), {-104, 2}, {62, 62}, "Coin");
  c->totalBetText = Label(w, "TotalBetText", pot->transform(), {22, 0}, 210, 44, "0", kGoldText);
  UiImage* round = Picture(w, "RoundImage", ui, {0, 890}, {290, 80}, "PillGold");
  c->roundImage = round->gameObject();
  c->roundText = Label(w, "RoundText", round->transform(), {0, 0}, 290, 42, "ROUND 1", kGoldText);
  round->gameObject()->SetActive(false);

  // --- the desk's count, beside the desk (the piles lie in the middle)
  GameObject* remain = Node(w, "RemainCards", ui, {-330, 43}, {150, 70});
  Picture(w, "Pill", remain->transform(), {0, 0}, {150, 70}, "Pill");
  Picture(w, "Stack", remain->transform(), {-40, 2}, {56, 56}, "CardStack");
  c->remainCardText = Label(w, "RemainCardText", remain->transform(), {22, 0}, 90, 38, "0", kWhite, true);

  // --- the player at the bottom, below the hand
  Seat me = MakeSeat(w, "PlayerSeat", ui, {-446, -848}, true, 1, {0, 0});
  c->playerAvatarImage = me.avatar;
  c->playerHandCountObject = me.countObject;
  c->totalSum[0] = me.mark;
  // The player's running total stays in view; after a knock its mark lights behind it.
  const Vector2 totalAt{-52, -862};
  me.countObject->transform()->SetLocalPosition({totalAt.x, totalAt.y, 0});
  me.mark->widget()->size = {168, 100};
  me.sum->gameObject()->SetActive(false);
  GameObject* total = Node(w, "PlayerTotal", ui, totalAt, {150, 84});
  Picture(w, "Pill", total->transform(), {0, 0}, {150, 80}, "Pill");
  Label(w, "TotalCaption", total->transform(), {0, 60}, 160, 24, "TOTAL", Color::Rgb(220, 230, 255), true);
  c->playerSumHandText = Label(w, "PlayerSumHandText", total->transform(), {0, 2}, 140, 46, "0");
  GameObject* name = Node(w, "PlayerName", ui, {-246, -818}, {220, 56});
  Picture(w, "NamePlate", name->transform(), {0, 0}, {220, 56}, "Pill");
  c->playerNameText = Label(w, "PlayerNameText", name->transform(), {0, 2}, 204, 28, "");
  GameObject* gold = Node(w, "PlayerGold", ui, {-246, -882}, {220, 56});
  Picture(w, "GoldPill", gold->transform(), {0, 0}, {220, 56}, "PillGold");
  Picture(w, "Coin", gold->transform(), {-80, 1}, {44, 44}, "Coin");
  c->playerBetText = Label(w, "PlayerBetText", gold->transform(), {16, 0}, 160, 30, "0", kGoldText);

  // --- the controls within the thumb's reach
  UiImage* sortBase = Picture(w, "SortButton", ui, {112, -846}, {124, 124}, "SortMelds", true);
  c->sortButton = sortBase->gameObject()->AddComponent<Toggle>();
  c->sortButton->targetGraphic = sortBase;
  c->sortButton->graphic = Picture(w, "SuitsFirst", sortBase->transform(), {0, 0}, {124, 124}, "SortSuits");
  c->sortButton->SetIsOnWithoutNotify(false);
  c->sortButton->interactable = false;
  c->sortButton->onValueChanged.AddListener([c](bool on) { c->OnSortChanged(on); });
  Label(w, "SortLabel", sortBase->transform(), {0, -80}, 160, 24, "SORT");

  c->spreadButton = IconButton(w, "SpreadButton", ui, {272, -840}, 162, "SpreadPassive");
  c->_spreadImage = c->spreadButton->gameObject()->GetComponent<UiImage>();
  c->spreadActive = IconArt::Get("SpreadActive");
  c->spreadButtonSprite = IconArt::Get("SpreadPassive");
  c->spreadButton->interactable = false;
  c->spreadButton->onClick.AddListener([] {
    if (HandController::Instance) HandController::Instance->SpreadTable();
  });
  c->spreadAnim = c->spreadButton->gameObject()->AddComponent<LogoAnimation>();
  Label(w, "SpreadLabel", c->spreadButton->transform(), {0, -88}, 200, 26, "SPREAD");

  c->knock = Node(w, "Knock", ui, {446, -840}, {162, 162});
  c->knockerButton = IconButton(w, "KnockButton", c->knock->transform(), {0, 0}, 162, "KnockPassive");
  c->_knockImage = c->knockerButton->gameObject()->GetComponent<UiImage>();
  c->_knockActiveSprite = IconArt::Get("KnockActive");
  c->_knockPassiveSprite = IconArt::Get("KnockPassive");
  c->knockerButton->interactable = false;
  c->knockerButton->onClick.AddListener([] {
    if (RoundController::Instance) RoundController::Instance->EndRound();
  });
  Label(w, "KnockLabel", c->knockerButton->transform(), {0, -88}, 200, 26, "KNOCK");

  // --- the turn marker and its ring, starting at the player
  GameObject* marker = Node(w, "AvatarActive", me.holder, {0, 0}, {236, 236});
  auto* markerGlow = marker->AddComponent<UiImage>();
  markerGlow->sprite = IconArt::Get("TurnGlow");
  markerGlow->raycastTarget = false;
  c->avatarActive = marker->transform();
  c->green = Picture(w, "Green", marker->transform(), {0, 0}, {194, 194}, "TurnRing");
  c->green->fillMethod = FillMethod::Radial360;
  c->green->fillOrigin = 0;

  // --- the game-end panel
  UiImage* endPanel = Picture(w, "GameEnd", ui, {0, 60}, {860, 640}, "PanelSmall", true);
  c->gameEnd = endPanel->gameObject();
  c->gameEnd->AddComponent<PanelGroup>();
  c->_gameEndPicture = Picture(w, "Picture", endPanel->transform(), {0, 150}, {290, 290}, "Trophy");
  c->youLostPanel = IconArt::Get("TrophyLost");
  c->gameEndTitle = Label(w, "Title", endPanel->transform(), {0, -50}, 700, 66, "You won!", kGoldText);
  c->gameEndContinueButton = TextButton(w, "ContinueButton", endPanel->transform(), {0, -205}, {400, 132}, "Green",
                                        "CONTINUE");
  c->gameEndContinueButton->onClick.AddListener([c] {
    c->gameEndContinueButton->interactable = false;
    if (RoundController::Instance) RoundController::Instance->ShowResult();
  });
  c->gameEnd->SetActive(false);

  // --- the result screen of a room or league game
  ResultScreen roomResult = MakeResultScreen(w, "RoundEndCanvas", ui);
  c->roundEndCanvas = roomResult.group;
  c->podiumImage = roomResult.places;
  c->resultTitle = roomResult.title;
  c->resultCaption = Label(w, "Caption", roomResult.panel, {0, -290}, 700, 36, "", Color::Rgb(200, 214, 255));
  GameObject* coins = Node(w, "Coins", roomResult.panel, {0, -360}, {600, 90});
  Picture(w, "Coin", coins->transform(), {-150, 0}, {84, 84}, "Coin");
  c->coinText = Label(w, "CoinText", coins->transform(), {30, 0}, 380, 66, "0", kGoldText);
  c->resultMenuButton = TextButton(w, "MenuButton", roomResult.panel, {-215, -505}, {380, 126}, "Blue", "MENU");
  c->resultMenuButton->onClick.AddListener([] {
    if (ButtonController::Instance) ButtonController::Instance->MainScene();
  });
  c->resultPlayButton = TextButton(w, "PlayButton", roomResult.panel, {215, -505}, {380, 126}, "Green", "PLAY AGAIN");
  c->resultPlayButton->onClick.AddListener([] {
    if (ButtonController::Instance) ButtonController::Instance->PlayScene();
  });

  // --- the result screen of a tournament round
  ResultScreen cup = MakeResultScreen(w, "TournamentRoundEndCanvas", ui);
  c->tournamentRoundEndCanvas = cup.group;
  c->tournamentPodiumImage = cup.places;
  c->tournamentTitle = cup.title;
  c->tournamentCaption = Label(w, "Caption", cup.panel, {0, -290}, 700, 36, "", Color::Rgb(200, 214, 255));
  GameObject* cupCoins = Node(w, "TournamentCoinImage", cup.panel, {0, -360}, {700, 90});
  c->tournamentCoinImage = cupCoins;
  Picture(w, "Coin", cupCoins->transform(), {-170, 0}, {84, 84}, "Coin");
  c->tournamentCoinText = Label(w, "TournamentCoinText", cupCoins->transform(), {20, 0}, 640, 62, "0", kGoldText);
  auto tournamentButton = [&](const char* name, Vector2 at, const char* colour, const char* caption) {
    Button* b = TextButton(w, name, cup.panel, at, {380, 126}, colour, caption);
    b->gameObject()->SetActive(false);
    return b;
  };
  Button* next = tournamentButton("NextRoundButton", {215, -505}, "Green", "NEXT ROUND");
  Button* again = tournamentButton("AgainButton", {215, -505}, "Orange", "TRY AGAIN");
  Button* leave = tournamentButton("ExitButton", {-215, -505}, "Red", "GIVE UP");
  Button* menu = tournamentButton("MenuButton", {-215, -505}, "Blue", "MENU");
  c->tournamentNextRoundButton = next->gameObject();
  c->tournamentAgainButton = again->gameObject();
  c->tournamentExitButton = leave->gameObject();
  c->tournamentMenuButton = menu->gameObject();
  // Back to the tournament panel of the menu: the next round, or the same
  // round again after a loss.
  auto toTournamentPanel = [] {
    if (!ButtonController::Instance) return;
    ButtonController::FromTournament = true;
    ButtonController::Instance->LoadSceneWithIntermediate("Main");
  };
  next->onClick.AddListener(toTournamentPanel);
  again->onClick.AddListener(toTournamentPanel);
  auto toMenu = [] {
    if (ButtonController::Instance) ButtonController::Instance->MainScene();
  };
  leave->onClick.AddListener(toMenu);
  menu->onClick.AddListener(toMenu);

  // --- the banners over both result screens
  c->winCanvas = MakeBanner(w, "WinCanvas", ui, true);
  c->lostCanvas = MakeBanner(w, "LostCanvas", ui, false);
  c->redCircle = IconArt::Get("RedCircle");

  // --- leaving the table
  GameObject* exitPanel = Stretched(w, "ExitPanel", ui);
  auto* exitGroup = exitPanel->AddComponent<PanelGroup>();
  c->exitPanel = exitPanel;
  const TablePopup leaving = BuildPopup(w, exitPanel->transform(), "Leave the table?", "You will lose your bet.",
                                        {"StayButton", "Blue", "STAY"}, {"LeaveButton", "Red", "LEAVE"});
  c->exitStayButton = leaving.left;
  c->exitStayButton->onClick.AddListener([c] { c->CloseExitPanel(); });
  c->exitLeaveButton = leaving.right;
  c->exitLeaveButton->onClick.AddListener([] {
    if (ButtonController::Instance) ButtonController::Instance->ExitPopup();
  });
  exitGroup->Hide();
  exitPanel->SetActive(false);

  // --- confetti over everything
  GameObject* confetti = Stretched(w, "ConfettiParticles", ui);
  c->ConfettiParticles = confetti->AddComponent<ConfettiBurst>();

  if (ButtonController::Instance && !ButtonController::Instance->sortToggle)
    ButtonController::Instance->sortToggle = c->sortButton;
  return c;
}

TablePopup CanvasControllerInGame::BuildPopup(World& w, Transform* panel, const std::string& title,
                                              const std::string& body, const TablePopup::Choice& left,
                                              const TablePopup::Choice& right) {
  Dim(w, panel, 0.6f);
  UiImage* box = Picture(w, "Box", panel, {0, 40}, {860, 640}, "PanelSmall", true);
  Label(w, "Title", box->transform(), {0, 170}, 720, 58, title, kGoldText);
  // The text keeps to the band between the title and the buttons, however many lines it wraps to.
  Text* text = Label(w, "Body", box->transform(), {0, 60}, 720, 38, body, Color::Rgb(220, 228, 255), false);
  text->widget()->size.y = 150;
  TablePopup popup;
  popup.left = TextButton(w, left.name, box->transform(), {-190, -160}, {340, 124}, left.colour, left.caption);
  popup.right = TextButton(w, right.name, box->transform(), {190, -160}, {340, 124}, right.colour, right.caption);
  return popup;
}

// ---------------------------------------------------------------- game start

void CanvasControllerInGame::SetCanvas() {
  bot1AvatarImage->sprite = SeatSprite(1);
  bot2AvatarImage->sprite = SeatSprite(2);
  const bool tournament = RoundController::IsTournamentGame();
  if (!tournament) {
    totalBetText->text = std::to_string(Data::TotalBet);
    betImage->SetActive(true);
    roundImage->SetActive(false);
  } else {
    betImage->SetActive(false);
    roundImage->SetActive(true);
    roundText->text = Data::TournamentRound == 4 ? "FINAL" : "ROUND " + std::to_string(Data::TournamentRound);
  }
  for (auto [stake, text] : {std::pair{_bot1Stake, _bot1StakeText}, std::pair{_bot2Stake, _bot2StakeText}}) {
    if (!stake) continue;
    stake->SetActive(!tournament);
    text->text = std::to_string(Data::Bet);
  }
  playerBetText->text = std::to_string(Data::PlayerBet);
  playerAvatarImage->sprite = SeatSprite(0);
  SetFitted(playerNameText, Data::PlayerName, 28);
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(Data::Sound);
  if (sortButton) sortButton->SetIsOnWithoutNotify(!CardLogic::SortingByValue);

  _roundOver = false;
  CanvasKnockActive(Data::Knock);
  gameEnd->SetActive(false);
  spreadAnim->StopLoop();
  playerHandCountObject->SetActive(false);
  bot1HandCountObject->SetActive(false);
  bot2HandCountObject->SetActive(false);
  SetRoomImage();
}

void CanvasControllerInGame::SetRoomImage() {
  Resources& resources = Resources::Shared();
  TableArt::Register(resources);
  // The folder holds the designs in RoomIndex order; only the chosen one is drawn.
  int count = 0;
  while (count < TableArt::DesignCount && resources.HasSprite(TableArt::FeltPath(count))) ++count;
  if (Data::RoomIndex >= 0 && Data::RoomIndex < count) {
    roomImage->sprite = resources.LoadSprite(TableArt::FeltPath(Data::RoomIndex));
  } else {
    Log::Error("Room " + std::to_string(Data::RoomIndex) + " is not among the " + std::to_string(count) +
               " sprites under " + RoomPath + "; showing the first room");
    roomImage->sprite = count > 0 ? resources.LoadSprite(TableArt::FeltPath(0)) : nullptr;
  }
  std::vector<SpritePtr> glows = resources.LoadAllSprites(RoomGlowPath);
  if (glows.empty()) Log::Error(std::string("No sprite under ") + RoomGlowPath);
  roomGlowImage->sprite = glows.empty() ? nullptr : glows.front();
}

void CanvasControllerInGame::SetBotNames() {
  const std::string bot1 = Data::Instance ? Data::Instance->GetBot1Name() : "";
  const std::string bot2 = Data::Instance ? Data::Instance->GetBot2Name() : "";
  SetFitted(bot1NameText, bot1.empty() ? "Bot 1" : bot1, 30);  // "Bot 1": a game opened without the menu's draw
  SetFitted(bot2NameText, bot2.empty() ? "Bot 2" : bot2, 30);
}

void CanvasControllerInGame::SetSumHand() {
  if (HandController::Instance) playerSumHandText->text = std::to_string(HandController::Instance->DeadwoodsSum());
}

void CanvasControllerInGame::SetSumHands(int sumBot1, int sumBot2, int sumPlayer, int winner) {
  playerHandCountObject->SetActive(true);
  bot1HandCountObject->SetActive(true);
  bot2HandCountObject->SetActive(true);
  playerSumHandText->text = std::to_string(sumPlayer);
  bot1SumHandText->text = std::to_string(sumBot1);
  bot2SumHandText->text = std::to_string(sumBot2);
  for (int i = 0; i < 3; ++i)
    if (totalSum[static_cast<size_t>(i)]) totalSum[static_cast<size_t>(i)]->color = i == winner ? kPureGreen : kPureRed;
  // The totals take the place of the knock control.
  CanvasKnockActive(false);
}

void CanvasControllerInGame::CanvasKnockActive(bool enb) { knock->SetActive(enb); }

void CanvasControllerInGame::SetActiveAvatar(int turn) {
  World* w = world();
  if (w) w->tweens().KillTweensOf(green);
  green->fillAmount = 1;
  auto ringDown = [this] { DoFillAmount(green, 0, RingSeconds); };
  if (turn == 1 || turn == 2) {
    UiImage* avatar = turn == 1 ? bot1AvatarImage : bot2AvatarImage;
    avatarActive->SetParent(avatar->transform()->parent()->parent(), false);
    avatarActive->SetLocalPosition({0, 0, 0});
    ringDown();
  } else if (turn == 0) {
    avatarActive->SetParent(playerAvatarImage->transform()->parent()->parent(), false);
    avatarActive->SetLocalPosition({0, 0, 0});
  } else {
    ringDown();
  }
}

void CanvasControllerInGame::SetSpread(bool enb) {
  enb = enb && !_roundOver;
  spreadButton->interactable = enb;
  if (enb) {
    _spreadImage->sprite = spreadActive;
    spreadAnim->StartLoop();
  } else {
    _spreadImage->sprite = spreadButtonSprite;
    spreadAnim->StopLoop();
  }
}

void CanvasControllerInGame::SetKnocker(bool enb) {
  enb = enb && !_roundOver;
  if (!knockerButton->enabled()) knockerButton->SetEnabled(true);
  knockerButton->interactable = enb;
  _knockImage->sprite = enb ? _knockActiveSprite : _knockPassiveSprite;
}

void CanvasControllerInGame::SetRemainCard(int val) { remainCardText->text = std::to_string(val); }

void CanvasControllerInGame::EnableSortButton() { sortButton->interactable = true; }

void CanvasControllerInGame::DisAbleButtons() {
  sortButton->gameObject()->SetActive(false);
  knockerButton->gameObject()->SetActive(false);
  spreadButton->gameObject()->SetActive(false);
}

void CanvasControllerInGame::EnableButtons() {
  sortButton->gameObject()->SetActive(true);
  knockerButton->gameObject()->SetActive(true);
  spreadButton->gameObject()->SetActive(true);
}

void CanvasControllerInGame::OnSortChanged(bool isOn) {
  // The table's handler plays "button", flips the grouping and re-orders the hand.
  if (ButtonController::Instance) {
    ButtonController::Instance->ChangeSort(isOn);
  } else {
    Sound("button");
    CardLogic::SortingByValue = !isOn;
    HandController* hand = HandController::Instance;
    if (hand && !hand->Committing() && !hand->userIsMovingCard && !hand->cardsInHand.empty()) hand->OnOrderPressed();
  }
  SetSumHand();
}

void CanvasControllerInGame::OpenExitPanel() {
  exitPanel->SetActive(true);
  if (ButtonController::Instance) {
    ButtonController::Instance->OpenPanel(exitPanel);
  } else {
    ButtonController::EnableCvs(exitPanel);
  }
}

void CanvasControllerInGame::CloseExitPanel() {
  if (ButtonController::Instance) {
    ButtonController::Instance->ClosePanel(exitPanel);
  } else {
    ButtonController::DisableCvs(exitPanel);
  }
}

// ---------------------------------------------------------------- round end

void CanvasControllerInGame::RoundOver() {
  _roundOver = true;
  SetSpread(false);
  SetKnocker(false);
}

void CanvasControllerInGame::RoundEnd_2(bool isWin) {
  RoundOver();
  sortButton->interactable = false;
  exitButton->interactable = false;
  if (!isWin) _gameEndPicture->sprite = youLostPanel;
  gameEndTitle->text = isWin ? "You won!" : "You lost";
  if (tableCards) tableCards->SetActive(false);
  gameEnd->SetActive(true);
  // Fades in where it stands, so a press during the fade still lands.
  if (auto* group = gameEnd->GetComponent<PanelGroup>()) {
    group->alpha = 0;
    DoFade(group, 1, FadeSeconds);
  }
}

void CanvasControllerInGame::FadeIn(PanelGroup* group) {
  group->gameObject()->SetActive(true);
  group->blocksRaycasts = true;
  DoFade(group, 1, FadeSeconds).OnComplete([group] { group->interactable = true; });
}

void CanvasControllerInGame::SetWinCanvas() { FadeIn(winCanvas); }
void CanvasControllerInGame::SetLostCanvas() { FadeIn(lostCanvas); }

SpritePtr CanvasControllerInGame::SeatSprite(int seat) const {
  SpritePtr chosen = seat == 0 ? Data::PlayerSprite : seat == 1 ? Data::Bot1Sprite : Data::Bot2Sprite;
  if (chosen) return chosen;
  // A game opened without the menu's choice still shows faces.
  static const int fallback[3] = {Data::DefaultAvatarIndex, 3, 40};
  std::vector<SpritePtr> avatars = Data::CombinedAvatars();
  const size_t k = static_cast<size_t>(fallback[seat < 0 || seat > 2 ? 0 : seat]);
  return k < avatars.size() ? avatars[k] : nullptr;
}

void CanvasControllerInGame::SetPodiumImage(int place, SpritePtr sprite) {
  SetPodiumImage(RoundController::IsTournamentGame() ? tournamentPodiumImage : podiumImage, place, std::move(sprite));
}

void CanvasControllerInGame::SetPodiumImage(const Podium& places, int place, SpritePtr sprite) {
  if (place < 0 || place > 2) return;
  Transform* t = places[static_cast<size_t>(place)];
  if (!t || t->childCount() == 0 || t->GetChild(0)->childCount() == 0) return;
  if (auto* picture = t->GetChild(0)->GetChild(0)->gameObject()->GetComponent<UiImage>()) picture->sprite = std::move(sprite);
}

std::string CanvasControllerInGame::SeatName(int seat) const {
  if (seat == 0) return Data::PlayerName.empty() ? "You" : Data::PlayerName;
  return (seat == 1 ? bot1NameText : bot2NameText)->text;
}

void CanvasControllerInGame::FillPodium(const Podium& places, const std::array<int, 3>& podium) {
  // The names under the places follow the seats the pictures show.
  auto name = [&](int place, int seat) {
    Transform* t = places[static_cast<size_t>(place)];
    if (Transform* label = t ? t->Find("Name") : nullptr)
      SetFitted(label->gameObject()->GetComponent<Text>(), SeatName(seat), 27);
  };
  auto mark = [&](int place) {
    Transform* t = places[static_cast<size_t>(place)];
    if (!t || t->childCount() < 2) return;
    GameObject* m = t->GetChild(1)->gameObject();
    if (auto* image = m->GetComponent<UiImage>()) image->sprite = redCircle;
    m->SetActive(true);
  };
  if (podium[0] != 0) {
    const int winner = podium[0];
    const int other = winner == 1 ? 2 : 1;
    SetPodiumImage(places, 0, SeatSprite(winner));
    name(0, winner);
    if (podium[1] != 0) {  // the player is third
      mark(2);
      SetPodiumImage(places, 1, SeatSprite(other));
      SetPodiumImage(places, 2, SeatSprite(0));
      name(1, other);
      name(2, 0);
    } else {
      mark(1);
      SetPodiumImage(places, 1, SeatSprite(0));
      SetPodiumImage(places, 2, SeatSprite(other));
      name(1, 0);
      name(2, other);
    }
  } else {
    // The player on top, the bots in the order their totals put them (a bot
    // with a higher total never stands above one with a lower).
    for (int place = 0; place < 3; ++place) {
      SetPodiumImage(places, place, SeatSprite(podium[static_cast<size_t>(place)]));
      name(place, podium[static_cast<size_t>(place)]);
    }
  }
}

void CanvasControllerInGame::RoundEnd(const std::array<int, 3>& podium) {
  FadeIn(roundEndCanvas);
  resultTitle->text = std::string(Data::IsLeague == 1 ? "LEAGUE MATCH" : Data::Knock ? "KNOCK GAME" : "SPREAD GAME") +
                      "  \u00B7  BET " + std::to_string(Data::Bet);
  if (podium[0] != 0) {
    SetLostCanvas();
    coinText->text = std::to_string(Data::PlayerBet);
    resultCaption->text = "YOUR GOLD";
    FillPodium(podiumImage, podium);
    Event("game_end", "lost", KnockOr("with_bot_knock", "with_bot_spread"));
  } else {
    SetWinCanvas();
    Event("game_end", "win", KnockOr("with_knock", "with_spread"));
    FillPodium(podiumImage, podium);
    coinText->text = std::to_string(Economy::PotOf(Data::Bet));
    resultCaption->text = "POT WON";
  }
  playerBetText->text = std::to_string(Data::PlayerBet);
  CheckReview();
}

void CanvasControllerInGame::TournamentRoundEnd(const std::array<int, 3>& podium, int64_t finalPrize) {
  FadeIn(tournamentRoundEndCanvas);
  auto roundName = [](int round) {
    return round == RoundController::FinalRound ? std::string("FINAL") : "ROUND " + std::to_string(round);
  };
  if (podium[0] != 0) {
    tournamentAgainButton->SetActive(true);
    tournamentExitButton->SetActive(true);
    SetLostCanvas();
    tournamentCoinText->text = std::to_string(Data::PlayerBet);
    tournamentCaption->text = "YOUR GOLD";
    tournamentTitle->text = roundName(Data::TournamentRound);
    FillPodium(tournamentPodiumImage, podium);
    Event("game_end", "lost", KnockOr("with_bot_knock", "with_bot_spread"));
    Event("tournament_round_end", "lost", std::to_string(Data::TournamentRound));
    Event("user_bet", "bet", std::to_string(Data::PlayerBet));
  } else {
    // The settlement has moved on past the round just won (and closed the
    // tournament after the final).
    const int roundWon = finalPrize > 0 ? RoundController::FinalRound : Data::TournamentRound - 1;
    tournamentNextRoundButton->SetActive(true);
    tournamentMenuButton->SetActive(true);
    SetWinCanvas();
    Event("game_end", "win", KnockOr("with_knock", "with_spread"));
    Event("tournament_round_end", "win", std::to_string(roundWon));
    FillPodium(tournamentPodiumImage, podium);
    tournamentCoinImage->transform()->GetChild(0)->gameObject()->SetActive(false);
    tournamentCoinText->text = "Congratulations!";
    tournamentCoinText->color = Color(1, 1, 0.9f, 1);
    tournamentCaption->text = "";
    tournamentTitle->text = roundName(roundWon) + " WON";
    if (finalPrize > 0) {
      if (auto* widget = tournamentMenuButton->GetComponent<Widget>()) {
        Vector2 at = widget->anchoredPosition();
        widget->SetAnchoredPosition({0, at.y});
      }
      tournamentMenuButton->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
      tournamentNextRoundButton->SetActive(false);
      // The prize is gold: its coin comes back beside it.
      tournamentCoinImage->transform()->GetChild(0)->gameObject()->SetActive(true);
      tournamentCoinText->text = std::to_string(finalPrize);
      tournamentCaption->text = "TOURNAMENT PRIZE";
      tournamentTitle->text = "CHAMPION!";
      Event("user_bet", "bet", std::to_string(Data::PlayerBet));
      ConfettiParticles->Play();
    }
  }
  playerBetText->text = std::to_string(Data::PlayerBet);
  CheckReview();
}

// ---------------------------------------------------------------- review

bool CanvasControllerInGame::ShouldAskForReview(int versionWinCount) {
  const int r = versionWinCount % 101;
  return r == 0 || r == 11 || r == 51;
}

void CanvasControllerInGame::CheckReview() {
  if (!ShouldAskForReview(Data::VersionWinCount)) return;
  _reviewRoutine = StartRoutine(ReviewRoutine());
  Event("review_request", "review", "android");
}

Routine CanvasControllerInGame::ReviewRoutine() {
  Review::OperationPtr request = Review::RequestReviewFlow();
  co_await request->done();
  if (!request->error().empty()) co_return;
  Review::OperationPtr launch = Review::LaunchReviewFlow(request->result());
  co_await launch->done();
}
