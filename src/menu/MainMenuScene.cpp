#include "menu/MainMenuScene.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cards/CardType.h"
#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/CanvasController.h"
#include "menu/FingerTracking.h"
#include "menu/HowToPlayArt.h"
#include "menu/KnockController.h"
#include "menu/MainMenuController.h"
#include "menu/MenuArt.h"
#include "menu/MenuButtonHandler.h"
#include "menu/MenuRewards.h"
#include "menu/PageArrows.h"
#include "menu/SafeArea.h"
#include "profile/BetRooms.h"
#include "profile/Data.h"
#include "profile/Economy.h"
#include "services/AdMost.h"
#include "services/FirebaseController.h"
#include "services/SoundManager.h"
#include "table/IconArt.h"
#include "table/PlayScene.h"
#include "table/TableArt.h"
#include "table/TablePlayer.h"
#include "ui/FloatingWarning.h"
#include "ui/LogoAnimation.h"

using namespace engine;

namespace {

const Color Gold = Color::Rgb(255, 214, 90);
const Color Ink = Color::Rgb(60, 24, 96);
const Color Cream = Color::Rgb(255, 246, 226);
// The warning line's holder, above the middle of the screen: the line's box
// (260 high) rises from 512 to 592 above the middle, between the rooms'
// pictures (up to 377) and the top bar (from 730).
constexpr float WarningLineY = 712;

// ---- building blocks -------------------------------------------------------------

GameObject* Node(World& w, Transform* parent, const std::string& name, Vector2 size, Vector2 at) {
  GameObject* o = w.CreateObject(name, parent);
  auto* widget = o->AddComponent<Widget>();
  widget->size = size;
  widget->SetAnchoredPosition(at);
  return o;
}

GameObject* Stretch(World& w, Transform* parent, const std::string& name) {
  GameObject* o = w.CreateObject(name, parent);
  o->AddComponent<Widget>()->StretchToParent();
  return o;
}

UiImage* Picture(World& w, Transform* parent, const std::string& name, SpritePtr sprite, Vector2 size, Vector2 at,
                 Color tint = Color::White()) {
  GameObject* o = Node(w, parent, name, size, at);
  auto* image = o->AddComponent<UiImage>();
  image->sprite = std::move(sprite);
  image->color = tint;
  image->raycastTarget = false;
  return image;
}

Text* Label(World& w, Transform* parent, const std::string& name, const std::string& text, Vector2 size, Vector2 at,
            float fontSize, Color color = Color::White(), bool bold = true, TextAlign align = TextAlign::Center) {
  GameObject* o = Node(w, parent, name, size, at);
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  t->alignment = align;
  return t;
}

Button* MakeButton(World& w, Transform* parent, const std::string& name, SpritePtr sprite, Vector2 size, Vector2 at,
                   std::function<void()> onClick) {
  GameObject* o = Node(w, parent, name, size, at);
  auto* image = o->AddComponent<UiImage>();
  image->sprite = std::move(sprite);
  if (!image->sprite) image->color = Color::Rgb(255, 255, 255, 0);  // an invisible press area
  auto* button = o->AddComponent<Button>();
  button->targetGraphic = image;
  button->onClick.AddListener(std::move(onClick));
  return button;
}

// The carousel's arrows dim at its ends.
void AddPageArrows(GameObject* holder, const std::vector<UiImage*>* dots, Button* left, Button* right) {
  auto* arrows = holder->AddComponent<PageArrows>();
  arrows->dots = dots;
  arrows->activeDot = MenuArt::Dot(true);
  arrows->left = left->gameObject()->GetComponent<UiImage>();
  arrows->right = right->gameObject()->GetComponent<UiImage>();
}

Button* TextButton(World& w, Transform* parent, const std::string& name, const std::string& colour,
                   const std::string& caption, Vector2 size, Vector2 at, std::function<void()> onClick,
                   float fontSize = 56) {
  Button* b = MakeButton(w, parent, name, IconArt::Get("Button" + colour), size, at, std::move(onClick));
  Label(w, b->transform(), "Label", caption, {size.x - 30, size.y}, {0, 6}, fontSize, Color::White());
  return b;
}

MenuButtonHandler* Buttons() { return MenuButtonHandler::Instance; }

// A panel over the menu: a dimmed screen that swallows touches, and the frame as its first child.
GameObject* CenterPanel(World& w, Transform* canvas, const std::string& name, SpritePtr frame, Vector2 size,
                        GameObject** frameOut) {
  GameObject* panel = Stretch(w, canvas, name);
  panel->AddComponent<UiImage>()->color = Color::Rgb(8, 4, 20, 190);
  panel->AddComponent<PanelGroup>()->Hide();
  GameObject* body = Node(w, panel->transform(), "Frame", size, {0, 0});
  body->AddComponent<UiImage>()->sprite = std::move(frame);
  *frameOut = body;
  return panel;
}

void CloseButton(World& w, Transform* frame, Vector2 at, std::function<void()> onClick) {
  MakeButton(w, frame, "Close", MenuArt::Close(), {110, 110}, at, std::move(onClick));
}

// ---- the top bar -------------------------------------------------------------------

void BuildTopBar(World& w, Transform* safe, CanvasController* canvas) {
  GameObject* bar = Node(w, safe, "TopBar", {1080, 260}, {0, -150});
  auto* barRect = bar->GetComponent<Widget>();
  barRect->anchorMin = barRect->anchorMax = {0.5f, 1};
  Transform* t = bar->transform();

  Picture(w, t, "Shade", MenuArt::Rounded(1040, 230, 60, Color::Rgb(20, 8, 50, 200), Color::Rgb(40, 16, 80, 150)),
          {1040, 230}, {0, 0});

  Picture(w, t, "AvatarFrame", IconArt::Get("AvatarFramePlayer"), {200, 200}, {-420, 0});
  canvas->avatar = Picture(w, t, "Avatar", nullptr, {160, 160}, {-420, 0});

  canvas->playerName = Label(w, t, "Name", Data::PlayerName, {420, 70}, {-90, 52}, 50, Color::White(), true,
                             TextAlign::Left);
  canvas->playerName->oneLine = true;

  // The level: a star with the level in it and the bar of progress within the level.
  Picture(w, t, "LevelBack", IconArt::Get("GaugeBack"), {330, 44}, {-95, -30});
  canvas->_levelProgressFill = Picture(w, t, "LevelFill", IconArt::Get("GaugeFill"), {330, 44}, {-95, -30});
  canvas->_levelProgressFill->fillMethod = FillMethod::Horizontal;
  Button* badge = MakeButton(w, t, "LevelBadge", IconArt::Get("Star"), {110, 110}, {-290, -30}, [] {
    if (Buttons()) Buttons()->ShowHowManyWinsLeftToLevelUp();
  });
  canvas->level = Label(w, badge->transform(), "Level", "1", {100, 60}, {0, -4}, 40, Ink);

  // Gold, with a "+" that offers free gold for a video.
  Picture(w, t, "GoldPill", IconArt::Get("PillGold"), {290, 84}, {170, 40});
  Picture(w, t, "Coin", IconArt::Get("Coin"), {90, 90}, {45, 40});
  canvas->playerBet = Label(w, t, "Gold", "0", {180, 70}, {180, 40}, 44, Color::White());
}

// ---- the settings drop-down ---------------------------------------------------------

GameObject* BuildSettings(World& w, Transform* safe, MainMenuController* menu) {
  // Children by position: 0 the back (grows), 1 the hint switch, 3 the sound switch, 5 the wheel.
  GameObject* root = Node(w, safe, "Settings", {150, 150}, {-90, -35});
  auto* rootRect = root->GetComponent<Widget>();
  rootRect->anchorMin = rootRect->anchorMax = {1, 1};
  rootRect->pivot = {0.5f, 1};
  Transform* t = root->transform();
  auto top = [](GameObject* o) {
    auto* r = o->GetComponent<Widget>();
    r->anchorMin = r->anchorMax = {0.5f, 1};
    return o;
  };

  GameObject* back = top(Node(w, t, "Back", {150, 150}, {0, 0}));
  back->GetComponent<Widget>()->pivot = {0.5f, 1};
  back->AddComponent<UiImage>()->sprite =
      MenuArt::Rounded(150, 455, 75, Color::Rgb(80, 40, 150, 235), Color::Rgb(40, 16, 90, 235));

  auto toggle = [&](const char* name, const char* on, const char* off, std::function<void()> changed) {
    GameObject* o = top(Node(w, t, name, {110, 110}, {0, -75}));
    auto* offImage = o->AddComponent<UiImage>();
    offImage->sprite = IconArt::Get(off);
    auto* toggleWidget = o->AddComponent<Toggle>();
    toggleWidget->targetGraphic = offImage;
    GameObject* onFace = Stretch(w, o->transform(), "On");
    auto* onImage = onFace->AddComponent<UiImage>();
    onImage->sprite = IconArt::Get(on);
    onImage->raycastTarget = false;
    toggleWidget->graphic = onImage;
    toggleWidget->onValueChanged.AddListener([changed](bool) { changed(); });
    return toggleWidget;
  };
  menu->autohintToggle = toggle("HintToggle", "HintOn", "HintOff", [] {
    if (Buttons()) Buttons()->ToggleAutohint();
  });
  top(Node(w, t, "Gap", {10, 10}, {0, -75}));
  menu->soundToggle = toggle("SoundToggle", "SoundOn", "SoundOff", [] {
    if (Buttons()) Buttons()->ToggleSound();
  });
  top(Node(w, t, "Gap", {10, 10}, {0, -75}));

  GameObject* wheel = top(Node(w, t, "Wheel", {130, 130}, {0, -75}));
  auto* disc = wheel->AddComponent<UiImage>();
  disc->sprite = MenuArt::Rounded(130, 130, 65, Color::Rgb(120, 70, 210), Color::Rgb(70, 30, 150));
  auto* press = wheel->AddComponent<Button>();
  press->targetGraphic = disc;
  press->onClick.AddListener([root] {
    if (Buttons()) Buttons()->onSoundButtonPressed(root);
  });
  Picture(w, wheel->transform(), "Gear", MenuArt::Wheel(), {96, 96}, {0, 0});
  return root;
}

// ---- the betting rooms ----------------------------------------------------------------

GameObject* BuildRooms(World& w, Transform* safe, CanvasController* canvas) {
  GameObject* rooms = Node(w, safe, "ChipBasedRooms", {1080, 760}, {0, 60});
  rooms->tag = "ChipBasedRooms";
  rooms->AddComponent<UiImage>()->color = Color::Rgb(0, 0, 0, 0);  // catches drags between the rooms
  rooms->AddComponent<FingerTracking>();
  Transform* t = rooms->transform();
  for (int i = 0; i < BetRooms::Count; ++i) {
    GameObject* page = Node(w, t, std::string("Room") + std::to_string(i), {700, 740}, {i == 0 ? 0.0f : 2000.0f, 0});
    page->AddComponent<PanelGroup>()->alpha = i == 0 ? 1.0f : 0.0f;
    UiImage* picture = Picture(w, page->transform(), "Picture", MenuArt::Room(i), {630, 420}, {0, 90});
    // The table's room pictures have the box's own shape (480 by 320 in 630 by 420): fitting them
    // changes nothing and would draw every room's picture before its page is shown.
    picture->preserveAspect = !(picture->sprite && picture->sprite->name == TableArt::RoomPicturePath(i) &&
                                TableArt::RoomPictureWidth * 420 == TableArt::RoomPictureHeight * 630);
    Transform* p = picture->transform();
    // Children of the picture by position: 0 the bet range, 1 the level gauge, 2 the lock.
    const BetRoom& room = BetRooms::At(i);
    std::string range = "Bets " + std::to_string(room.betMin) + " - " + std::to_string(room.betMax);
    Picture(w, p, "RangePill", IconArt::Get("Pill"), {500, 80}, {0, -345});
    Label(w, p->GetChild(0), "Range", range, {480, 70}, {0, 2}, 36, Color::White());
    UiImage* gauge = Picture(w, p, "Gauge", IconArt::Get("GaugeBack"), {300, 50}, {0, -265});
    Label(w, gauge->transform(), "Level", "Level " + std::to_string(room.minimumLevel) + "+", {300, 50}, {0, 0}, 32,
          Color::White());
    Picture(w, p, "Lock", IconArt::Get("Lock"), {200, 200}, {0, 0})->gameObject()->SetActive(false);
    canvas->chipBasedRooms.push_back(page);
  }
  Button* left = MakeButton(w, t, "Left", MenuArt::Arrow(false), {120, 120}, {-450, 60}, [] {
    if (CanvasController::Instance) CanvasController::Instance->LeftChipBasedRoom();
  });
  Button* right = MakeButton(w, t, "Right", MenuArt::Arrow(true), {120, 120}, {450, 60}, [] {
    if (CanvasController::Instance) CanvasController::Instance->RightChipsBasedRoom();
  });
  for (int i = 0; i < BetRooms::Count; ++i)
    canvas->dotsChipBasedRooms.push_back(Picture(w, safe, "RoomDot" + std::to_string(i), MenuArt::Dot(i == 0),
                                                 {36, 36}, {(i - 2) * 52.0f, -345}));
  AddPageArrows(rooms, &canvas->dotsChipBasedRooms, left, right);
  canvas->roomTypeText = Label(w, safe, "RoomName", BetRooms::At(0).name, {900, 90}, {0, -410}, 68, Gold);
  return rooms;
}

// ---- the bet panel --------------------------------------------------------------------

struct BetPanel {
  GameObject* panel = nullptr;
  Slider* slider = nullptr;
  Text* minLabel = nullptr;
  Text* maxLabel = nullptr;
  Text* pot = nullptr;
  Text* title = nullptr;
};

void RefreshBetLabels(const BetPanel& b) {
  if (b.minLabel) b.minLabel->text = std::to_string(static_cast<int64_t>(b.slider->minValue()));
  if (b.maxLabel) b.maxLabel->text = std::to_string(static_cast<int64_t>(b.slider->maxValue()));
  if (b.pot) b.pot->text = "Winner takes " + std::to_string(Economy::PotOf(Data::Bet));
  if (b.title) b.title->text = CanvasController::RoomName(CanvasController::ChipBasedRoomIndex);
}

// The knock/spread switch: the first child chooses knock games (a seat may knock
// with a low hand), the second spread games (a round ends only with an empty hand).
void BuildKnockSwitch(World& w, Transform* frame) {
  GameObject* holder = Node(w, frame, "KnockSwitch", {760, 200}, {0, -150});
  holder->AddComponent<KnockController>();
  auto mode = [&](const char* name, const char* caption, float x, std::function<void()> choose) {
    Button* b = MakeButton(w, holder->transform(), name, nullptr, {150, 150}, {x, 10}, std::move(choose));
    b->gameObject()->GetComponent<UiImage>()->color = Color::White();
    Label(w, b->transform(), "Caption", caption, {240, 60}, {0, -100}, 38, Cream);
  };
  mode("KnockModeButton", "Knock", -120, [] {
    if (KnockController::Instance) KnockController::Instance->KnockActive();
  });
  mode("SpreadModeButton", "Spread", 120, [] {
    if (KnockController::Instance) KnockController::Instance->KnockPassive();
  });
}

BetPanel BuildBetPanel(World& w, Transform* canvasRoot, MainMenuController* menu, GameObject* rooms) {
  BetPanel b;
  GameObject* frame = nullptr;
  b.panel = CenterPanel(w, canvasRoot, "Play", IconArt::Get("PanelSmall"), {940, 1040}, &frame);
  Transform* f = frame->transform();
  const BetRoom& first = BetRooms::At(0);  // until a room is chosen
  b.title = Label(w, f, "Title", first.name, {800, 90}, {0, 405}, 64, Gold);
  Label(w, f, "Caption", "Choose your bet", {800, 60}, {0, 340}, 40, Cream, false);
  Picture(w, f, "Coin", IconArt::Get("Coin"), {100, 100}, {-170, 240});
  menu->bet = Label(w, f, "Bet", "50", {400, 110}, {40, 240}, 88, Color::White());

  GameObject* sliderObject = Node(w, f, "BetSlider", {700, 60}, {0, 120});
  Picture(w, sliderObject->transform(), "Track", MenuArt::Rounded(700, 40, 20, Color::Rgb(30, 10, 60), Color::Rgb(60, 30, 110)),
          {700, 40}, {0, 0});
  GameObject* fill = Node(w, sliderObject->transform(), "Fill", {0, 40}, {0, 0});
  fill->GetComponent<Widget>()->pivot = {0, 0.5f};
  fill->AddComponent<UiImage>()->sprite = MenuArt::Rounded(700, 40, 20, Color::Rgb(255, 226, 120), Color::Rgb(236, 150, 30));
  fill->GetComponent<UiImage>()->raycastTarget = false;
  GameObject* handle = Node(w, sliderObject->transform(), "Handle", {80, 80}, {0, 0});
  handle->AddComponent<UiImage>()->sprite = MenuArt::Knob();
  handle->GetComponent<UiImage>()->raycastTarget = false;
  auto* hit = sliderObject->AddComponent<UiImage>();
  hit->color = Color::Rgb(0, 0, 0, 0);
  b.slider = sliderObject->AddComponent<Slider>();
  b.slider->targetGraphic = hit;
  b.slider->fillRect = fill->GetComponent<Widget>();
  b.slider->handleRect = handle->GetComponent<Widget>();
  b.slider->SetWholeNumbers(true);
  b.slider->SetMinValue(static_cast<float>(first.betMin));
  b.slider->SetMaxValue(static_cast<float>(first.betMax));
  b.minLabel =
      Label(w, f, "Min", std::to_string(first.betMin), {300, 50}, {-240, 60}, 34, Cream, false, TextAlign::Left);
  b.maxLabel =
      Label(w, f, "Max", std::to_string(first.betMax), {300, 50}, {240, 60}, 34, Cream, false, TextAlign::Right);
  b.pot = Label(w, f, "Pot", "", {800, 60}, {0, -10}, 40, Gold);

  BuildKnockSwitch(w, f);

  BetPanel copy = b;
  b.slider->onValueChanged.AddListener([menu, copy](float value) {
    menu->SetBet(value);
    RefreshBetLabels(copy);
  });
  TextButton(w, f, "PlayButton", "Green", "PLAY", {460, 140}, {0, -390}, [] {
    if (Buttons()) Buttons()->PlayLeagueOrScene();
  }, 64);
  GameObject* panel = b.panel;
  CloseButton(w, f, {410, 460}, [panel, rooms] {
    if (!Buttons()) return;
    Buttons()->ClosePanel(panel);
    MenuButtonHandler::EnableFingerTrack(rooms);
  });
  return b;
}

// ---- how to play and the information carousels -------------------------------------------

struct Page {
  std::string title;
  std::string text;
  std::function<void(World&, Transform*)> picture;
};

// A row of small cards, centred, overlapping a little.
void CardRow(World& w, Transform* parent, const std::vector<std::pair<CardType, int>>& cards, Vector2 at,
             float height = 250, float spacing = 150) {
  float width = height * 240 / 336;
  float first = at.x - spacing * (static_cast<float>(cards.size()) - 1) / 2;
  for (size_t i = 0; i < cards.size(); ++i)
    Picture(w, parent, "Card", HowToPlayArt::Card(cards[i].first, cards[i].second), {width, height},
            {first + spacing * static_cast<float>(i), at.y});
}

void Icon(World& w, Transform* parent, const char* name, Vector2 size, Vector2 at) {
  Picture(w, parent, name, IconArt::Get(name), size, at);
}

std::vector<Page> RulesPages() {
  using CT = CardType;
  return {
      {"Five cards each",
       "You play against two bots. Each of you holds five cards. Get rid of your cards, or hold the lowest total "
       "when the round ends. Aces count 1, court cards 10.",
       [](World& w, Transform* t) {
         CardRow(w, t, {{CT::Spades, 1}, {CT::Hearts, 7}, {CT::Clubs, 9}, {CT::Diamonds, 12}, {CT::Hearts, 3}}, {0, 0},
                 220, 105);
       }},
      {"A run",
       "Three or more cards in a row, all of one suit, make a run. Aces are low: A-2-3 is a run, Q-K-A is not.",
       [](World& w, Transform* t) { CardRow(w, t, {{CT::Hearts, 4}, {CT::Hearts, 5}, {CT::Hearts, 6}}, {0, 0}); }},
      {"A set",
       "Three or four cards of the same value make a set.",
       [](World& w, Transform* t) { CardRow(w, t, {{CT::Clubs, 7}, {CT::Diamonds, 7}, {CT::Spades, 7}}, {0, 0}); }},
      {"Your turn",
       "Draw from the desk or take the top card of the discard pile. Lay down your runs and sets, then throw one "
       "card onto the discard pile.",
       [](World& w, Transform* t) {
         Picture(w, t, "Desk", HowToPlayArt::Back(), {180, 252}, {-200, 0});
         Picture(w, t, "Discard", HowToPlayArt::Card(CT::Diamonds, 9), {180, 252}, {0, 0});
         Icon(w, t, "Finger", {150, 150}, {190, -40});
       }},
      {"Laying off",
       "Add single cards to any run or set already on the table, yours or a bot's. Here the 7 joins the run.",
       [](World& w, Transform* t) {
         CardRow(w, t, {{CT::Hearts, 4}, {CT::Hearts, 5}, {CT::Hearts, 6}}, {-110, 0}, 220, 110);
         Picture(w, t, "LayOff", HowToPlayArt::Card(CT::Hearts, 7), {157, 220}, {250, 20});
         Icon(w, t, "Finger", {120, 120}, {300, -90});
       }},
      {"Knocking",
       "In knock games you may knock once the first turns are over and your cards total 13 or less. The lowest "
       "total wins the round, and a tie goes to you.",
       [](World& w, Transform* t) {
         CardRow(w, t, {{CT::Clubs, 1}, {CT::Diamonds, 2}, {CT::Spades, 3}, {CT::Hearts, 5}}, {-100, 0}, 210, 100);
         Icon(w, t, "KnockActive", {150, 150}, {230, -40});
       }},
      {"Win the pot",
       "Every player puts in the bet; the winner takes all three. Each win is experience: level up to open "
       "the bigger rooms.",
       [](World& w, Transform* t) {
         Icon(w, t, "Trophy", {260, 260}, {0, 10});
         Icon(w, t, "Coin", {110, 110}, {-220, -60});
         Icon(w, t, "Coin", {110, 110}, {220, -60});
       }},
  };
}

std::vector<Page> LeaguePages() {
  return {
      {"The league", "Play league games against 24 rivals. Every win earns you league points.",
       [](World& w, Transform* t) { Icon(w, t, "Trophy", {260, 260}, {0, 0}); }},
      {"A seven-day season", "A season lasts seven days. The top three take gold prizes when it ends.",
       [](World& w, Transform* t) {
         Icon(w, t, "Star", {140, 140}, {-170, 0});
         Icon(w, t, "Star", {180, 180}, {0, 20});
         Icon(w, t, "Star", {140, 140}, {170, 0});
       }},
      {"Hearts", "A league game costs a heart when you lose or leave it. Below five, a heart comes back every hour.",
       [](World& w, Transform* t) {
         for (int i = 0; i < 5; ++i) Icon(w, t, "Heart", {110, 110}, {(i - 2) * 125.0f, 0});
       }},
  };
}

std::vector<Page> TournamentPages() {
  return {
      {"Knock-out", "Four rounds, one table each. Win a round to go on to the next.",
       [](World& w, Transform* t) {
         for (int i = 0; i < 4; ++i) Icon(w, t, "Star", {110, 110}, {(i - 1.5f) * 150.0f, 0});
       }},
      {"The prize",
       "Enter for a bet and win all four rounds to take " + std::to_string(Economy::TournamentPrizeBets) +
           " times your bet.",
       [](World& w, Transform* t) {
         Icon(w, t, "Trophy", {240, 240}, {0, 10});
         Icon(w, t, "Coin", {100, 100}, {200, -70});
       }},
      {"One more try", "Lost a round? Watch a short video to play it again, up to three times per tournament.",
       [](World& w, Transform* t) { Icon(w, t, "Finger", {180, 180}, {0, 0}); }},
  };
}

struct CarouselParts {
  std::vector<GameObject*>* pictures;
  std::vector<GameObject*>* texts;
  std::vector<UiImage*>* dots;
};

GameObject* BuildInfoCarousel(World& w, Transform* frame, const std::string& tag, const std::vector<Page>& pages,
                              CarouselParts parts, std::function<void()> left, std::function<void()> right) {
  GameObject* holder = Node(w, frame, tag, {900, 1000}, {0, -90});
  holder->tag = tag;
  holder->AddComponent<UiImage>()->color = Color::Rgb(0, 0, 0, 0);
  holder->AddComponent<PanelGroup>();
  holder->AddComponent<FingerTracking>();
  Transform* t = holder->transform();
  for (size_t i = 0; i < pages.size(); ++i) {
    float x = i == 0 ? 0.0f : 2000.0f;
    GameObject* picture = Node(w, t, "Picture" + std::to_string(i), {800, 520}, {x, 170});
    picture->AddComponent<PanelGroup>()->alpha = i == 0 ? 1.0f : 0.0f;
    Label(w, picture->transform(), "Title", pages[i].title, {800, 80}, {0, 215}, 56, Gold);
    GameObject* art = Node(w, picture->transform(), "Art", {800, 400}, {0, -40});
    pages[i].picture(w, art->transform());
    parts.pictures->push_back(picture);

    GameObject* text = Node(w, t, "Text" + std::to_string(i), {760, 300}, {x, -250});
    text->AddComponent<PanelGroup>()->alpha = i == 0 ? 1.0f : 0.0f;
    Label(w, text->transform(), "Body", pages[i].text, {720, 300}, {0, 0}, 40, Cream, false);
    parts.texts->push_back(text);

    parts.dots->push_back(Picture(w, t, "Dot" + std::to_string(i), MenuArt::Dot(i == 0), {34, 34},
                                  {(static_cast<float>(i) - (static_cast<float>(pages.size()) - 1) / 2) * 50, -440}));
  }
  Button* l = MakeButton(w, t, "Left", MenuArt::Arrow(false), {100, 100}, {-400, 170}, std::move(left));
  Button* r = MakeButton(w, t, "Right", MenuArt::Arrow(true), {100, 100}, {400, 170}, std::move(right));
  AddPageArrows(holder, parts.dots, l, r);
  return holder;
}

GameObject* BuildHowToPanel(World& w, Transform* canvasRoot, CanvasController* canvas, GameObject* rooms,
                            std::function<void(int)>* showTab) {
  GameObject* frame = nullptr;
  GameObject* panel = CenterPanel(w, canvasRoot, "HowToPlay", IconArt::Get("Panel"), {940, 1400}, &frame);
  Transform* f = frame->transform();
  Label(w, f, "Title", "How to play", {800, 90}, {0, 600}, 66, Gold);

  auto cc = [] { return CanvasController::Instance; };
  GameObject* rules = BuildInfoCarousel(
      w, f, "HowToPlay", RulesPages(), {&canvas->howToImages, &canvas->howToTexts, &canvas->dotsHowTo},
      [cc] { if (cc()) cc()->LeftHowTo(); }, [cc] { if (cc()) cc()->RightHowTo(); });
  GameObject* league = BuildInfoCarousel(
      w, f, "LeagueInfo", LeaguePages(), {&canvas->LeagueInfos, &canvas->LeagueInfoTexts, &canvas->dotsLeagueInfo},
      [cc] { if (cc()) cc()->LeftLeagueInfo(); }, [cc] { if (cc()) cc()->RightLeagueInfo(); });
  GameObject* tournament = BuildInfoCarousel(
      w, f, "TournamentInfo", TournamentPages(),
      {&canvas->TournamentInfos, &canvas->TournamentInfoTexts, &canvas->dotsTournamentInfo},
      [cc] { if (cc()) cc()->LeftTournamentInfo(); }, [cc] { if (cc()) cc()->RightTournamentInfo(); });

  // Three tabs: the rules, and what the league and the tournament are about.
  std::vector<GameObject*> holders{rules, league, tournament};
  std::vector<Text*> tabLabels;
  auto show = std::make_shared<std::function<void(int)>>();
  const char* names[3] = {"Rules", "League", "Tournament"};
  for (int i = 0; i < 3; ++i) {
    Button* tab = MakeButton(w, f, std::string("Tab") + names[i], IconArt::Get("Pill"), {280, 84},
                             {(i - 1) * 290.0f, 500}, [show, i] {
                               if (SoundManager::Instance) SoundManager::Instance->PlaySound({"button"});
                               (*show)(i);
                             });
    tabLabels.push_back(Label(w, tab->transform(), "Label", names[i], {270, 70}, {0, 2}, 34, Color::White()));
  }
  *show = [holders, tabLabels](int which) {
    for (size_t i = 0; i < holders.size(); ++i) {
      auto* group = holders[i]->GetComponent<PanelGroup>();
      if (static_cast<int>(i) == which) group->Show();
      else group->Hide();
      tabLabels[i]->color = static_cast<int>(i) == which ? Gold : Color::Rgb(255, 255, 255, 150);
    }
  };
  (*show)(0);

  CloseButton(w, f, {410, 640}, [panel, rooms] {
    if (!Buttons()) return;
    Buttons()->ClosePanel(panel);
    MenuButtonHandler::EnableFingerTrack(rooms);
  });
  *showTab = [show](int which) { (*show)(which); };
  return panel;
}

// ---- the earn-gold panel --------------------------------------------------------------

GameObject* BuildEarnPanel(World& w, Transform* canvasRoot, GameObject* rooms) {
  GameObject* frame = nullptr;
  GameObject* panel = CenterPanel(w, canvasRoot, "EarnGold", IconArt::Get("PanelSmall"), {900, 760}, &frame);
  Transform* f = frame->transform();
  Label(w, f, "Title", "Free gold", {800, 90}, {0, 280}, 66, Gold);
  Icon(w, f, "Coin", {200, 200}, {-90, 120});
  Icon(w, f, "Coin", {160, 160}, {60, 90});
  Label(w, f, "Text", "Watch a short video and get " + std::to_string(AdMost::GoldReward) + " gold!", {760, 130},
        {0, -60}, 44, Cream, false);
  Button* watch = TextButton(w, f, "Watch", "Orange", "WATCH", {440, 140}, {0, -230}, [] {
    if (!AdMost::Instance) return;
    AdMost::Instance->What("gold");
    AdMost::Instance->LoadRewardedVideo();
  }, 60);
  watch->gameObject()->tag = "Watch";
  CloseButton(w, f, {390, 320}, [panel, rooms] {
    if (!Buttons()) return;
    Buttons()->ClosePanel(panel);
    MenuButtonHandler::EnableFingerTrack(rooms);
  });
  return panel;
}

// ---- the scene ---------------------------------------------------------------------------

// The autoplay demo: opens the bet panel of the room on show, then plays.
class AutoStart : public Component {
 public:
  Button* room = nullptr;
  Button* play = nullptr;
  void Start() override {
    Invoke(1.0f, [this] {
      if (room && room->IsInteractable()) room->Press();
    });
    Invoke(2.0f, [this] {
      if (play && play->IsInteractable()) play->Press();
    });
  }
};

}  // namespace

void BuildMainMenuScene(World& w) {
  IconArt::Register();
  EnsureSceneServices(w);

  GameObject* controllers = w.CreateObject("MenuControllers");
  auto* canvas = controllers->AddComponent<CanvasController>();
  auto* menu = controllers->AddComponent<MainMenuController>();
  menu->canvasCont = canvas;
  canvas->activeDotHowTo = MenuArt::Dot(true);
  canvas->passiveDotHowTo = MenuArt::Dot(false);
  canvas->levelSelectedGauge = IconArt::Get("GaugeFill");

  GameObject* root = w.CreateObject("MenuCanvas");
  root->AddComponent<Canvas>();
  Transform* rt = root->transform();
  Picture(w, rt, "Backdrop", MenuArt::Backdrop(), {1080, 1920}, {0, 0})->widget()->StretchToParent();

  GameObject* safe = Stretch(w, rt, "SafeArea");
  safe->AddComponent<SafeArea>();
  Transform* st = safe->transform();

  BuildTopBar(w, st, canvas);

  GameObject* title = Node(w, st, "Title", {640, 252}, {0, -430});
  auto* titleRect = title->GetComponent<Widget>();
  titleRect->anchorMin = titleRect->anchorMax = {0.5f, 1};
  title->AddComponent<UiImage>()->sprite = MenuArt::Title();
  title->GetComponent<UiImage>()->raycastTarget = false;
  Label(w, title->transform(), "Name", "VASK", {600, 140}, {0, -22}, 118, Color::White());
  canvas->logoAnimation = title->AddComponent<LogoAnimation>();

  GameObject* rooms = BuildRooms(w, st, canvas);

  // Panels and the controls that open them.
  BetPanel bet = BuildBetPanel(w, rt, menu, rooms);
  std::function<void(int)> showTab;
  GameObject* howTo = BuildHowToPanel(w, rt, canvas, rooms, &showTab);
  GameObject* earn = BuildEarnPanel(w, rt, rooms);

  BetPanel betCopy = bet;
  Button* playRoom = TextButton(w, st, "PlayRoom", "Green", "PLAY", {520, 150}, {0, -560}, [betCopy, rooms] {
    MenuButtonHandler* bc = Buttons();
    if (!bc) return;
    bc->OpenCenterPanel(betCopy.panel);
    if (betCopy.panel->GetComponent<PanelGroup>()->alpha < 1) return;  // refused at the door
    bc->LoadPlaySet(betCopy.slider);
    RefreshBetLabels(betCopy);
    MenuButtonHandler::DisableFingerTrack(rooms);
  }, 72);
  canvas->roomButton = st->Find("PlayRoom");

  TextButton(w, st, "HowToButton", "Blue", "How to play", {420, 124}, {-225, -770}, [howTo, rooms, showTab] {
    MenuButtonHandler* bc = Buttons();
    CanvasController* cc = CanvasController::Instance;
    if (!bc || !cc) return;
    bc->OpenPanel(howTo);
    cc->LoadHowTo();
    cc->LoadLeagueInfo();
    cc->LoadTournamentInfo();
    showTab(0);
    MenuButtonHandler::DisableFingerTrack(rooms);
  }, 46);
  auto openEarn = [earn, rooms] {
    MenuButtonHandler* bc = Buttons();
    if (!bc) return;
    bc->OpenEarnPanel(earn);
    if (earn->GetComponent<PanelGroup>()->alpha >= 1) MenuButtonHandler::DisableFingerTrack(rooms);
  };
  Button* free = TextButton(w, st, "FreeGold", "Orange", "Free gold", {420, 124}, {225, -770}, openEarn, 46);
  canvas->watchButton = free->transform();
  Transform* bar = st->Find("TopBar");
  MakeButton(w, bar, "AddGold", IconArt::Get("ButtonGreen"), {70, 70}, {320, 40}, openEarn);
  Label(w, bar->Find("AddGold"), "Plus", "+", {70, 70}, {0, 4}, 56, Color::White());

  BuildSettings(w, st, menu);

  // Over the menu: the video's waiting overlay; over that and everything else,
  // on its own canvas, the warning line. The line rises over the title,
  // between the top bar and the room's picture, clear of the room's labels and
  // of the gold and level at the top.
  GameObject* overlay = w.CreateObject("OverlayCanvas");
  overlay->AddComponent<Canvas>()->sortingOrder = 100;
  GameObject* warningCanvas = w.CreateObject("WarningCanvas");
  warningCanvas->AddComponent<Canvas>()->sortingOrder = FloatingWarning::SortingOrder;
  GameObject* warningLine = Node(w, warningCanvas->transform(), "WarningLine", {1080, 340}, {0, WarningLineY});
  GameObject* adObject = w.CreateObject("AdMost");
  auto* ads = adObject->AddComponent<AdMost>();
  AdMost::BuildLoadingOverlay(w, overlay->transform(), ads);

  MakeTableButtonHandler(w, warningLine->transform())->gameObject()->AddComponent<MenuButtonHandler>();

  controllers->AddComponent<MenuRewards>();
  canvas->LoadChipBasedRooms();

  if (TablePlayer::Autoplay) {
    auto* autoStart = controllers->AddComponent<AutoStart>();
    autoStart->room = playRoom;
    autoStart->play = bet.panel->transform()->GetChild(0)->Find("PlayButton")->gameObject()->GetComponent<Button>();
  }
}
