/*
 * Builds the main menu in code: the backdrop and safe area, the top bar, the betting rooms, the
 * settings drop-down, the panels with the buttons that open them, and two canvases above it all.
 * BuildMainMenuScene creates the controllers first, and the builders store pointers to their
 * widgets in them for later updates. Several pieces are found again by name or child position, so
 * names and the order of creation matter. Many button handlers ask for MenuButtonHandler or
 * CanvasController when pressed, since MenuButtonHandler joins the scene only near the end.
 */
#include "menu/MainMenuScene.h"

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/CanvasController.h"
#include "menu/DailyBonusPanel.h"
#include "menu/FingerTracking.h"
#include "menu/HowToPlayPanel.h"
#include "menu/LeagueButtons.h"
#include "menu/LeaguePanels.h"
#include "menu/MainMenuController.h"
#include "menu/MenuArt.h"
#include "menu/MenuButtonHandler.h"
#include "menu/MenuKeyboard.h"
#include "menu/MenuPanels.h"
#include "menu/MenuWidgets.h"
#include "menu/ObjectManager.h"
#include "menu/RewardShow.h"
#include "menu/SafeArea.h"
#include "menu/ShopPanel.h"
#include "menu/StatisticsPanel.h"
#include "menu/TournamentPanel.h"
#include "profile/BetRooms.h"
#include "profile/Data.h"
#include "services/AdMost.h"
#include "services/Notification.h"
#include "table/IconArt.h"
#include "table/PlayScene.h"
#include "table/TableArt.h"
#include "table/TableButtonHandler.h"
#include "table/TablePlayer.h"
#include "ui/FloatingWarning.h"
#include "ui/LogoAnimation.h"

using namespace engine;
using namespace mainmenu;

namespace {

// The warning line's holder, above the middle of the screen: the line's box
// (260 high) rises from 512 to 592 above the middle, between the rooms'
// pictures (up to 377) and the top bar (from 730).
constexpr float WarningLineY = 712;

// ---- the top bar -------------------------------------------------------------------

void BuildTopBar(World& w, Transform* safe, CanvasController* canvas) {
  GameObject* bar = Node(w, safe, "TopBar", {1080, 260}, {0, -150});
  auto* barRect = bar->GetComponent<Widget>();
  // With both anchors at the middle of the parent's top edge, the offset of -150 counts down from
  // that edge.
  barRect->anchorMin = barRect->anchorMax = {0.5f, 1};
  Transform* t = bar->transform();

  Picture(w, t, "Shade", MenuArt::Rounded(1040, 230, 60, Color::Rgb(20, 8, 50, 200), Color::Rgb(40, 16, 80, 150)),
          {1040, 230}, {0, 0});

  Picture(w, t, "AvatarFrame", IconArt::Get("AvatarFramePlayer"), {200, 200}, {-420, 0});
  // Starts without a picture; MainMenuController::Start has the canvas controller set the avatar.
  canvas->avatar = Picture(w, t, "Avatar", nullptr, {160, 160}, {-420, 0});

  canvas->playerName =
      Label(w, t, "Name", Data::PlayerName, {420, 70}, {-90, 52}, 50, Color::White(), true, TextAlign::Left);
  canvas->playerName->oneLine = true;

  // The level: a star with the level in it and the bar of progress within the level.
  Picture(w, t, "LevelBack", IconArt::Get("GaugeBack"), {330, 44}, {-95, -30});
  // Lies exactly over LevelBack, with the same size and place. The horizontal fill shows part of
  // the width, so progress needs no resizing.
  canvas->_levelProgressFill = Picture(w, t, "LevelFill", IconArt::Get("GaugeFill"), {330, 44}, {-95, -30});
  canvas->_levelProgressFill->fillMethod = FillMethod::Horizontal;
  Button* badge = MakeButton(w, t, "LevelBadge", IconArt::Get("Star"), {110, 110}, {-290, -30}, [] {
    if (Buttons()) Buttons()->ShowHowManyWinsLeftToLevelUp();
  });
  // A child of the star, so its offset counts from the star and not from the bar.
  canvas->level = Label(w, badge->transform(), "Level", "1", {100, 60}, {0, -4}, 40, Ink);

  // Gold, with a "+" that offers free gold for a video.
  Picture(w, t, "GoldPill", IconArt::Get("PillGold"), {290, 84}, {170, 40});
  Picture(w, t, "Coin", IconArt::Get("Coin"), {90, 90}, {45, 40});
  canvas->playerBet = Label(w, t, "Gold", "0", {180, 70}, {180, 40}, 44, Color::White());
  canvas->playerBet->oneLine = true;  // shop amounts run to seven digits
}

// ---- the settings drop-down ---------------------------------------------------------

GameObject* BuildSettings(World& w, Transform* safe, MainMenuController* menu) {
  // Children by position: 0 the back (grows; the game speed switch is its child), 1 the hint
  // switch, 3 the sound switch, 5 the wheel.
  GameObject* root = Node(w, safe, "Settings", {150, 150}, {-90, -35});
  auto* rootRect = root->GetComponent<Widget>();
  // Tied to the top right corner; the pivot on the top edge keeps that edge in place whatever the
  // height.
  rootRect->anchorMin = rootRect->anchorMax = {1, 1};
  rootRect->pivot = {0.5f, 1};
  Transform* t = root->transform();
  // Hangs a child from the middle of the drop-down's top edge. The switches, gaps and wheel all
  // start at -75, the middle of the 150 high root, so they lie on one another until something
  // moves them.
  auto top = [](GameObject* o) {
    auto* r = o->GetComponent<Widget>();
    r->anchorMin = r->anchorMax = {0.5f, 1};
    return o;
  };

  GameObject* back = top(Node(w, t, "Back", {150, 150}, {0, 0}));
  // With its pivot at the top, the back grows downwards only when its height changes.
  back->GetComponent<Widget>()->pivot = {0.5f, 1};
  back->AddComponent<UiImage>()->sprite =
      MenuArt::Rounded(150, 600, 75, Color::Rgb(80, 40, 150, 235), Color::Rgb(40, 16, 90, 235));

  // Makes a switch from two faces: the off face sits on the object itself and takes the presses,
  // and the on face lies over it as the toggle's graphic. The on face is no raycast target, so it
  // does not catch presses meant for the switch below it.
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
    // The new value is dropped and only the fact of a change is passed on, so code that merely
    // shows a stored state must set the toggle without notifying.
    toggleWidget->onValueChanged.AddListener([changed](bool) { changed(); });
    return toggleWidget;
  };
  // Each switch says what it switches, on a band left of the open drop-down.
  auto caption = [&](Toggle* toggle, const char* text) {
    Text* label = Label(w, toggle->transform(), "Caption", text, {170, 44}, {-155, 0}, 28, Color::White(), true,
                        TextAlign::Right);
    label->backdrop = Color::Rgb(40, 16, 90, 200);
    label->gameObject()->SetActive(false);  // shown while the drop-down is open
  };
  menu->autohintToggle = toggle("HintToggle", "HintOn", "HintOff", [] {
    if (Buttons()) Buttons()->ToggleAutohint();
  });
  // An empty child at position 2. Without it the sound switch would move from position 3 to 2, and
  // the wheel would shift as well.
  top(Node(w, t, "Gap", {10, 10}, {0, -75}));
  menu->soundToggle = toggle("SoundToggle", "SoundOn", "SoundOff", [] {
    if (Buttons()) Buttons()->ToggleSound();
  });
  caption(menu->autohintToggle, "HINTS");
  caption(menu->soundToggle, "SOUND");
  // The same for position 4, which leaves position 5 to the wheel.
  top(Node(w, t, "Gap", {10, 10}, {0, -75}));

  GameObject* wheel = top(Node(w, t, "Wheel", {130, 130}, {0, -75}));
  auto* disc = wheel->AddComponent<UiImage>();
  disc->sprite = MenuArt::Rounded(130, 130, 65, Color::Rgb(120, 70, 210), Color::Rgb(70, 30, 150));
  auto* press = wheel->AddComponent<Button>();
  press->targetGraphic = disc;
  // The whole drop-down is handed over, not just the wheel, so the handler can reach the children
  // by position.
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
    // Room 0 starts in the middle and visible. The others wait 2000 to the right with alpha 0; at
    // 700 wide their left edge is at 1650, far beyond the 540 where the rooms' box ends.
    GameObject* page = Node(w, t, std::string("Room") + std::to_string(i), {700, 740}, {i == 0 ? 0.0f : 2000.0f, 0});
    page->AddComponent<PanelGroup>()->alpha = i == 0 ? 1.0f : 0.0f;
    // The shape test below multiplies crosswise to stay in whole numbers: 480 * 420 and 320 * 630
    // both give 201600.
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
    // Child 0 is the pill just made. The text goes inside it and not beside it, because one more
    // child of the picture would push the gauge and the lock off positions 1 and 2.
    Label(w, p->GetChild(0), "Range", range, {480, 70}, {0, 2}, 36, Color::White());
    UiImage* gauge = Picture(w, p, "Gauge", IconArt::Get("GaugeBack"), {300, 50}, {0, -265});
    Label(w, gauge->transform(), "Level", "Level " + std::to_string(room.minimumLevel) + "+", {300, 50}, {0, 0}, 32,
          Color::White());
    Picture(w, p, "Lock", IconArt::Get("Lock"), {200, 200}, {0, 0})->gameObject()->SetActive(false);
    // Pages are added in room order, and the dots below likewise, so one index serves the page,
    // its dot and BetRooms::At.
    canvas->chipBasedRooms.push_back(page);
  }
  Button* left = MakeButton(w, t, "Left", MenuArt::Arrow(false), {120, 120}, {-450, 60}, [] {
    if (CanvasController::Instance) CanvasController::Instance->LeftChipBasedRoom();
  });
  Button* right = MakeButton(w, t, "Right", MenuArt::Arrow(true), {120, 120}, {450, 60}, [] {
    if (CanvasController::Instance) CanvasController::Instance->RightChipsBasedRoom();
  });
  // The dots belong to the safe area and not to the rooms, so they stay put when the rooms object
  // moves. Dot 0 sits at -104 and dot 2 at 0, which centres a row of five.
  for (int i = 0; i < BetRooms::Count; ++i)
    canvas->dotsChipBasedRooms.push_back(
        Picture(w, safe, "RoomDot" + std::to_string(i), MenuArt::Dot(i == 0), {36, 36}, {(i - 2) * 52.0f, -345}));
  AddPageArrows(rooms, &canvas->dotsChipBasedRooms, left, right);
  canvas->roomTypeText = Label(w, safe, "RoomName", BetRooms::At(0).name, {900, 90}, {0, -410}, 68, Gold);
  return rooms;
}

// ---- the scene ---------------------------------------------------------------------------

// The autoplay demo: opens the bet panel of the room on show, then plays. Like
// a finger, it waits while a reward show holds the menu's input.
class AutoStart : public Component {
 public:
  // Both are filled in by BuildMainMenuScene after the component is added. Either may be null, and
  // its press is then skipped.
  Button* room = nullptr;
  Button* play = nullptr;
  void Start() override { StartRoutine(Run()); }

 private:
  // Without an ObjectManager nothing counts as held, so the wait in Run cannot hang on a missing
  // one.
  static bool Held() { return ObjectManager::Instance && ObjectManager::Instance->InputBlocked(); }
  Routine Run() {
    co_await WaitSeconds{1.0f};
    while (Held()) co_await NextFrame{};
    // A button that cannot be pressed is passed over without another try, and the routine goes on
    // to the play button. The hold on input is checked before this press only.
    if (room && room->IsInteractable()) room->Press();
    co_await WaitSeconds{1.0f};
    if (play && play->IsInteractable()) play->Press();
  }
};

}  // namespace

void BuildMainMenuScene(World& w) {
  IconArt::Register();
  EnsureSceneServices(w);

  GameObject* controllers = w.CreateObject("MenuControllers");
  auto* canvas = controllers->AddComponent<CanvasController>();
  auto* menu = controllers->AddComponent<MainMenuController>();
  controllers->AddComponent<MenuKeyboard>();
  // MainMenuController::Start reaches the name, the avatar and the title animation through this
  // pointer.
  menu->canvasCont = canvas;
  canvas->activeDotHowTo = MenuArt::Dot(true);
  canvas->passiveDotHowTo = MenuArt::Dot(false);
  canvas->levelSelectedGauge = IconArt::Get("GaugeFill");

  GameObject* root = w.CreateObject("MenuCanvas");
  root->AddComponent<Canvas>();
  Transform* rt = root->transform();
  Picture(w, rt, "Backdrop", MenuArt::Backdrop(), {1080, 1920}, {0, 0})->widget()->StretchToParent();

  // The bar, the rooms and the menu's own buttons are placed under this area. The backdrop and the
  // panels get the canvas root instead, so they are not confined to it.
  GameObject* safe = Stretch(w, rt, "SafeArea");
  safe->AddComponent<SafeArea>();
  Transform* st = safe->transform();

  BuildTopBar(w, st, canvas);

  GameObject* title = Node(w, st, "Title", {640, 252}, {0, -430});
  auto* titleRect = title->GetComponent<Widget>();
  titleRect->anchorMin = titleRect->anchorMax = {0.5f, 1};
  title->AddComponent<UiImage>()->sprite = MenuArt::Title();
  // The title is only decoration and must not catch touches.
  title->GetComponent<UiImage>()->raycastTarget = false;
  Label(w, title->transform(), "Name", "VASK", {600, 140}, {0, -22}, 118, Color::White());
  canvas->logoAnimation = title->AddComponent<LogoAnimation>();

  GameObject* rooms = BuildRooms(w, st, canvas);

  // Panels and the controls that open them.
  BetPanel bet = BuildBetPanel(w, rt, menu, rooms);
  // BuildHowToPanel gets this by address to fill it in. The "How to play" handler below takes a
  // copy, so the panel has to be built before that button; a copy taken earlier would stay empty.
  std::function<void(int)> showTab;
  GameObject* howTo = BuildHowToPanel(w, rt, canvas, rooms, &showTab);
  GameObject* earn = BuildEarnPanel(w, rt, rooms);
  GameObject* tournament = BuildTournamentPanel(w, rt, menu, canvas);
  BuildTournamentButton(w, st, tournament);
  LeaguePanelSet league = BuildLeaguePanels(w, rt, controllers, canvas, rooms);

  // The handler keeps its own copy, as it runs long after this function and its locals are gone.
  BetPanel betCopy = bet;
  Button* playRoom = TextButton(
      w, st, "PlayRoom", "Green", "PLAY", {520, 150}, {0, -560},
      [betCopy, rooms] {
        MenuButtonHandler* bc = Buttons();
        if (!bc) return;
        bc->OpenCenterPanel(betCopy.panel);
        if (betCopy.panel->GetComponent<PanelGroup>()->alpha < 1) return;  // refused at the door
        // The slider is loaded before the labels are refreshed, and both only once the panel is
        // open. Dragging is turned off last, so a refused opening leaves the rooms movable.
        bc->LoadPlaySet(betCopy.slider);
        RefreshBetLabels(betCopy);
        MenuButtonHandler::DisableFingerTrack(rooms);
      },
      72);
  // Looked up by name, so the string must stay equal to the one given to TextButton above.
  canvas->roomButton = st->Find("PlayRoom");

  TextButton(
      w, st, "HowToButton", "Blue", "How to play", {420, 124}, {-225, -770},
      [howTo, rooms, showTab] {
        MenuButtonHandler* bc = Buttons();
        CanvasController* cc = CanvasController::Instance;
        if (!bc || !cc) return;
        // All three sets of pages are loaded before the first tab is chosen, so the panel opens on
        // tab 0 whichever tab was left open last time.
        bc->OpenPanel(howTo);
        cc->LoadHowTo();
        cc->LoadLeagueInfo();
        cc->LoadTournamentInfo();
        showTab(0);
        MenuButtonHandler::DisableFingerTrack(rooms);
      },
      46);
  // Shared by the "Free gold" button and the "+" beside the gold. The rooms stop following the
  // finger only if the panel reached full alpha; otherwise no panel would be there to close and
  // make them draggable again.
  auto openEarn = [earn, rooms] {
    MenuButtonHandler* bc = Buttons();
    if (!bc) return;
    bc->OpenEarnPanel(earn);
    if (earn->GetComponent<PanelGroup>()->alpha >= 1) MenuButtonHandler::DisableFingerTrack(rooms);
  };
  Button* free = TextButton(w, st, "FreeGold", "Orange", "Free gold", {420, 124}, {225, -770}, openEarn, 46);
  canvas->watchButton = free->transform();
  // The "+" is added here and not in BuildTopBar because its handler needs the earn panel, which
  // did not exist then.
  Transform* bar = st->Find("TopBar");
  MakeButton(w, bar, "AddGold", IconArt::Get("ButtonGreen"), {70, 70}, {320, 40}, openEarn);
  Label(w, bar->Find("AddGold"), "Plus", "+", {70, 70}, {0, 4}, 56, Color::White());

  BuildShopPanels(w, rt, st, canvas, rooms);
  // The league, in the right column beside the rooms.
  GameObject* leaguePanel = league.league;
  GameObject* leagueHolder = Node(w, st, "LeagueButtonHolder", {170, 220}, SideSlots::RightMiddle);
  auto* leagueRect = leagueHolder->GetComponent<Widget>();
  // Anchored to the middle of the top edge, so SideSlots::RightMiddle is an offset from there and
  // not from the centre of the screen.
  leagueRect->anchorMin = leagueRect->anchorMax = {0.5f, 1};
  Button* leagueButton = MakeButton(w, leagueHolder->transform(), "LeagueButton",
                                    MenuArt::Rounded(150, 150, 75, Color::Rgb(150, 84, 230), Color::Rgb(84, 34, 160)),
                                    {150, 150}, {0, 25}, [leaguePanel, rooms] {
                                      LeagueButtons::OpenLeaguePanel(leaguePanel);
                                      MenuButtonHandler::DisableFingerTrack(rooms);
                                    });
  Picture(w, leagueButton->transform(), "Trophy", IconArt::Get("Trophy"), {100, 100}, {0, 4});
  Label(w, leagueHolder->transform(), "Caption", "League", {220, 56}, {0, -80}, 38, Color::White());

  GameObject* settings = BuildSettings(w, st, menu);
  // Child 0 is the back. Putting the speed switch inside it leaves the positions of the hint
  // switch, the sound switch and the wheel unchanged.
  BuildSpeedSetting(w, settings->transform()->GetChild(0));
  BuildStatisticsPanel(w, rt, bar, rooms);
  BuildDailyBonus(w, st, rt, rooms);

  // Over the menu: the video's waiting overlay; over that and everything else,
  // on its own canvas, the warning line. The line rises over the title,
  // between the top bar and the room's picture, clear of the room's labels and
  // of the gold and level at the top.
  GameObject* overlay = w.CreateObject("OverlayCanvas");
  // The order of 100 lifts this canvas over MenuCanvas, which keeps its default order.
  overlay->AddComponent<Canvas>()->sortingOrder = 100;
  GameObject* warningCanvas = w.CreateObject("WarningCanvas");
  warningCanvas->AddComponent<Canvas>()->sortingOrder = FloatingWarning::SortingOrder;
  GameObject* warningLine = Node(w, warningCanvas->transform(), "WarningLine", {1080, 340}, {0, WarningLineY});
  GameObject* adObject = w.CreateObject("AdMost");
  auto* ads = adObject->AddComponent<AdMost>();
  AdMost::BuildLoadingOverlay(w, overlay->transform(), ads);

  // MenuButtonHandler shares the object of the table's handler. Adding it after the buttons does
  // no harm, as their handlers call Buttons() at the moment of the press.
  MakeTableButtonHandler(w, warningLine->transform())->gameObject()->AddComponent<MenuButtonHandler>();

  BuildRewardShow(w, rt, canvas);
  controllers->AddComponent<Notification>();
  // Called once BuildRooms has given the controller its pages, dots and room label.
  canvas->LoadChipBasedRooms();

  if (TablePlayer::Autoplay) {
    auto* autoStart = controllers->AddComponent<AutoStart>();
    autoStart->room = playRoom;
    // Relies on the bet panel's layout: the content must be child 0 and hold a child named
    // "PlayButton". Neither lookup is checked, so a change in BuildBetPanel has to be matched
    // here.
    autoStart->play = bet.panel->transform()->GetChild(0)->Find("PlayButton")->gameObject()->GetComponent<Button>();
  }
}
