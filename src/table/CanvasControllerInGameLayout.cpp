// CanvasControllerInGame::Build and BuildPopup: the overlay laid out by code
// on the 1080 x 1920 canvas, part by part in drawing order (a later part
// draws over an earlier one).
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "profile/Economy.h"
#include "profile/StoreKeys.h"
#include "table/CanvasControllerInGame.h"
#include "table/ConfettiBurst.h"
#include "table/HandController.h"
#include "table/IconArt.h"
#include "table/MainController.h"
#include "table/OverlayWidgets.h"
#include "table/RoundController.h"
#include "table/ScenePanels.h"
#include "table/TableArt.h"
#include "table/TableButtonHandler.h"
#include "table/TableRefusals.h"
#include "table/TableServices.h"

using namespace engine;
using namespace table;

namespace {

// The pieces of one seat, handed back by MakeSeat so that Bots and Player can store them in the
// controller's fields. For the player's seat name, stake and stakeText stay null, because MakeSeat
// makes those for bots only.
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
  // The portrait hangs under the backing disc, while the name plate, the stake and the hand count
  // are made under `parent`, not under the holder. Their places are therefore the seat's position
  // plus an offset, and moving the holder later would leave them behind.
  Seat s;
  GameObject* holder = Node(w, name, parent, pos, {180, 180});
  s.holder = holder->transform();
  UiImage* back = Picture(w, "AvatarBack", s.holder, {0, 0}, {150, 150}, "AvatarBack");
  s.avatar = Picture(w, "Avatar", back->transform(), {0, 0}, {140, 140}, "");
  s.avatar->preserveAspect = true;
  Picture(w, "Frame", s.holder, {0, 0}, {180, 180}, player ? "AvatarFramePlayer" : "AvatarFrame");
  if (!player) {  // the name plate beside the avatar above the bot's fan, the stake under the avatar
    // `side` points from the avatar towards the middle: 1 for the left bot, -1 for the right one.
    // With the seats at x -428 and 428 the plates land at -218 and 218, mirrored, both at y 814.
    // The stake uses the same sign for its small shift of 8.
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
  // The mark is made before the number, so the number draws on top of it. Both sit under the count
  // object, so they can be moved or switched together.
  s.mark = Picture(w, "Mark", count->transform(), {0, 0}, {132, 88}, "TotalMark");
  s.sum = Label(w, "Sum", count->transform(), {0, 2}, 120, 48, "0");
  return s;
}

// A podium place: place -> backing disc -> portrait, then the place mark
// (the second child), then the frame ring.
Transform* MakePlace(World& w, const std::string& name, Transform* parent, Vector2 pos, float size) {
  // Every measure is a share of `size`, so places of different sizes keep the same look. For size
  // 200 the disc is 168, the portrait 156 and the place mark 244 wide; the name plate lies at y
  // -126 and the total at -166, both below the picture.
  GameObject* place = Node(w, name, parent, pos, {size, size});
  UiImage* back = Picture(w, "AvatarBack", place->transform(), {0, 0}, {size * 0.84f, size * 0.84f}, "AvatarBack");
  UiImage* portrait = Picture(w, "Avatar", back->transform(), {0, 0}, {size * 0.78f, size * 0.78f}, "");
  portrait->preserveAspect = true;
  // The order of creation matters here: the disc is child 0 and the mark child 1, so a piece added
  // between them would shift the mark's index. The mark has no picture of its own yet and starts
  // switched off.
  UiImage* mark = Picture(w, "Mark", place->transform(), {0, 0}, {size * 1.22f, size * 1.22f}, "");
  mark->gameObject()->SetActive(false);
  Picture(w, "Frame", place->transform(), {0, 0}, {size, size}, "AvatarFrame");
  Picture(w, "NamePlate", place->transform(), {0, -size * 0.5f - 26}, {230, 50}, "Pill");
  // Name and Total start blank and are not returned: the caller gets just the place's transform,
  // so whoever fills the podium has to find them among its children.
  Label(w, "Name", place->transform(), {0, -size * 0.5f - 24}, 214, 27, "");
  Label(w, "Total", place->transform(), {0, -size * 0.5f - 66}, 214, 26, "", Color::Rgb(200, 214, 255));
  return place->transform();
}

// What RoomResult and TournamentResult have in common. `panel` is the parent for the caption, coin
// line and buttons that each of them adds, so those positions are relative to the panel's centre
// and not to the screen's.
struct ResultScreen {
  PanelGroup* group = nullptr;
  Text* title = nullptr;
  std::array<Transform*, 3> places{};
  Transform* panel = nullptr;
};

// Builds the shared half of a result screen: hidden group, dimmed table, panel, podium and three
// places. The dim is made first so that it lies behind the panel. The title is left blank, and the
// group is returned still hidden.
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
  // The figures go down with the steps, at y -110, -150 and -180, and the places above them follow
  // at 238, 150 and 90. A change to the podium picture or its size means moving both sets
  // together.
  Label(w, "Second", r.panel, {-280, -150}, 120, 70, "2", Color::Rgb(70, 80, 100));
  Label(w, "Third", r.panel, {280, -180}, 120, 64, "3", Color::Rgb(110, 60, 30));
  // Index 0 is first place, 1 second and 2 third, although on screen second stands on the left and
  // third on the right. The winner's place is larger, 200 against 176.
  r.places[0] = MakePlace(w, "Place1", r.panel, {0, 238}, 200);
  r.places[1] = MakePlace(w, "Place2", r.panel, {-280, 150}, 176);
  r.places[2] = MakePlace(w, "Place3", r.panel, {280, 90}, 176);
  r.title = Label(w, "Title", r.panel, {0, 420}, 760, 40, "", Color::Rgb(255, 236, 170));
  return r;
}

// The ribbon is centred at y 590 and 200 high, so it spans 490 to 690. The result panel's top edge
// is at -40 + 620 = 580, which lets the ribbon lie across it, while the panel's own title at 420 -
// 40 = 380 stays clear below.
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

// The overlay's parts, each laying out one piece of it into `ui` (the
// overlay's root) and keeping its references in `c`.
struct CanvasControllerInGame::Layout {
  // Layout is nested in the controller, which gives these functions access to its private fields,
  // such as _spreadImage and _bot1Stake. Free functions in the namespace above could not set them.
  static void Room(World& w, CanvasControllerInGame* c);
  static void Bots(World& w, CanvasControllerInGame* c, Transform* ui);
  static void TopBar(World& w, CanvasControllerInGame* c, Transform* ui);
  static void DeskCount(World& w, CanvasControllerInGame* c, Transform* ui);
  // Returns the holder of the player's avatar, where the turn marker starts.
  static Transform* Player(World& w, CanvasControllerInGame* c, Transform* ui);
  static void Controls(World& w, CanvasControllerInGame* c, Transform* ui);
  static void TurnMarker(World& w, CanvasControllerInGame* c, Transform* playerHolder);
  static void GameEnd(World& w, CanvasControllerInGame* c, Transform* ui);
  static void RoomResult(World& w, CanvasControllerInGame* c, Transform* ui);
  static void TournamentResult(World& w, CanvasControllerInGame* c, Transform* ui);
  static void Banners(World& w, CanvasControllerInGame* c, Transform* ui);
  static void ExitPanel(World& w, CanvasControllerInGame* c, Transform* ui);
  static void Confetti(World& w, CanvasControllerInGame* c, Transform* ui);
  static void Captions(World& w, CanvasControllerInGame* c, Transform* ui);
};

// Creates the root and its controller, then runs the parts one after another. Mostly the order
// decides what covers what, but Player also has to come before TurnMarker, which needs the holder
// it returns.
CanvasControllerInGame* CanvasControllerInGame::Build(World& w) {
  // The art is registered before the first part runs, because the parts ask for their pictures by
  // name.
  IconArt::Register();
  TableArt::Register();

  GameObject* root = w.CreateObject("CanvasInGame");
  // Three canvases are stacked by this number: the room at -100, the desk's count at -50 and this
  // overlay at 10. The cards of the world are drawn between the last two.
  root->AddComponent<Canvas>()->sortingOrder = 10;
  auto* c = root->AddComponent<CanvasControllerInGame>();
  // This relies on Instance being set by the time AddComponent returns. If another overlay already
  // holds it, the caller gets that one and no part is laid out a second time.
  if (Instance != c) return Instance;  // a second overlay removes itself

  Layout::Room(w, c);
  // The group sits on the overlay's root. The room and the desk's count hang under canvases of
  // their own, so they are not among its children.
  c->canvasGroup = root->AddComponent<PanelGroup>();
  Transform* ui = root->transform();
  Layout::Bots(w, c, ui);
  Layout::Captions(w, c, ui);
  Layout::TopBar(w, c, ui);
  Layout::DeskCount(w, c, ui);
  Transform* playerHolder = Layout::Player(w, c, ui);
  Layout::Controls(w, c, ui);
  Layout::TurnMarker(w, c, playerHolder);
  Layout::GameEnd(w, c, ui);
  Layout::RoomResult(w, c, ui);
  Layout::TournamentResult(w, c, ui);
  // The banners come after both result screens so that they draw over either panel. The exit
  // confirmation follows so that it covers a result screen too, and the confetti is last.
  Layout::Banners(w, c, ui);
  Layout::ExitPanel(w, c, ui);
  Layout::Confetti(w, c, ui);

  // The handler's toggle is filled in only while it is still empty, so one that was set earlier is
  // kept. Without a handler the step is skipped.
  if (TableButtonHandler::Instance && !TableButtonHandler::Instance->sortToggle)
    TableButtonHandler::Instance->sortToggle = c->sortButton;
  return c;
}

// The room behind everything the world draws.
void CanvasControllerInGame::Layout::Room(World& w, CanvasControllerInGame* c) {
  GameObject* room = w.CreateObject("RoomCanvas");
  room->AddComponent<Canvas>()->sortingOrder = -100;
  GameObject* roomPicture = Stretched(w, "RoomImage", room->transform());
  c->roomImage = roomPicture->AddComponent<UiImage>();
  // The picture fills the whole screen, so it is taken out of touch handling; otherwise it could
  // catch taps meant for the table.
  c->roomImage->raycastTarget = false;
  c->roomGlowImage = Picture(w, "RoomGlow", room->transform(), {0, 60}, {1080, 1080}, "");
  c->roomGlowImage->color = Color(1, 1, 1, 0.55f);
}

// Under each bot's fan, what it did this turn; under the discard pile, who threw its top card.
void CanvasControllerInGame::Layout::Captions(World& w, CanvasControllerInGame* c, Transform* ui) {
  for (int bot = 0; bot < 2; ++bot) {
    const float x = bot == 0 ? -262.0f : 262.0f;
    for (int line = 0; line < 2; ++line) {
      Text* text = Label(w, "Bot" + std::to_string(bot + 1) + "Caption" + std::to_string(line), ui,
                         {x, 600.0f - 34.0f * static_cast<float>(line)}, 500, 27, "",
                         line == 0 ? Color::Rgb(214, 226, 214) : kWhite, line == 1);
      text->oneLine = true;
      c->botCaptions[static_cast<size_t>(bot)][static_cast<size_t>(line)] = text;
    }
  }
  c->lastThrowText = Label(w, "LastThrow", ui, {140, -104}, 300, 26, "", kGoldText);
  c->lastThrowText->oneLine = true;
}

// The bots at the top. (Each bot's face-down fan lies beside its avatar, towards the middle.)
void CanvasControllerInGame::Layout::Bots(World& w, CanvasControllerInGame* c, Transform* ui) {
  // The two seats are mirror images: position, side and count offset change sign in x. The hand
  // counts end up at -428 + 262 = -166 and 428 - 262 = 166, both at y 568. Moving one bot means
  // changing the other to match.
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
  // totalSum is indexed by seat number. The bots take 1 and 2 here, and Player fills element 0.
  c->totalSum[1] = b1.mark;
  c->totalSum[2] = b2.mark;
  c->_bot1Stake = b1.stake;
  c->_bot2Stake = b2.stake;
  c->_bot1StakeText = b1.stakeText;
  c->_bot2StakeText = b2.stakeText;
}

// The top bar: exit, the pot or the round, sound.
void CanvasControllerInGame::Layout::TopBar(World& w, CanvasControllerInGame* c, Transform* ui) {
  c->exitButton = IconButton(w, "ExitButton", ui, {-484, 900}, 92, "Exit");
  c->exitButton->onClick.AddListener([c] { c->OpenExitPanel(); });

  UiImage* soundBase = Picture(w, "SoundToggle", ui, {484, 900}, {92, 92}, "SoundOff", true);
  c->soundToggle = soundBase->gameObject()->AddComponent<Toggle>();
  c->soundToggle->targetGraphic = soundBase;
  // The On picture has the same size and centre as the SoundOff base, so it hides the base
  // completely while it shows.
  c->soundToggle->graphic = Picture(w, "On", soundBase->transform(), {0, 0}, {92, 92}, "SoundOn");
  // The saved setting is put in without a notification and before the listener is added, so
  // opening the table neither writes the store nor plays the button sound.
  c->soundToggle->SetIsOnWithoutNotify(Data::Sound);
  c->soundToggle->onValueChanged.AddListener([c](bool on) {
    // The setting changes before Sound is called, so that call already sees the new value. If the
    // controller has no world, the change holds in memory but is not written to the store.
    Data::Sound = on;
    if (World* world = c->world()) world->store().SetInt(StoreKeys::Sound, on ? 1 : 0);
    Sound("button");
  });

  UiImage* pot = Picture(w, "BetImage", ui, {0, 890}, {290, 80}, "PillGold");
  c->betImage = pot->gameObject();
  Picture(w, "Coin", pot->transform(), {-104, 2}, {62, 62}, "Coin");
  c->totalBetText = Label(w, "TotalBetText", pot->transform(), {22, 0}, 210, 44, "0", kGoldText);
  // The round pill has the same place and size as the pot pill, so just one of them should be on
  // at a time. The pot is the one left on here; a tournament has to swap them.
  UiImage* round = Picture(w, "RoundImage", ui, {0, 890}, {290, 80}, "PillGold");
  c->roundImage = round->gameObject();
  c->roundText = Label(w, "RoundText", round->transform(), {0, 0}, 290, 42, "ROUND 1", kGoldText);
  round->gameObject()->SetActive(false);
}

// The desk's count, beside the desk (the piles lie in the middle). It lies on
// the felt, under the world: a card flying past covers it.
void CanvasControllerInGame::Layout::DeskCount(World& w, CanvasControllerInGame* c, Transform* /*ui*/) {
  // The count needs a canvas of its own: under the overlay's root it would be drawn at order 10,
  // above the flying cards. That is why `ui` goes unused.
  GameObject* felt = w.CreateObject("DeskCountCanvas");
  felt->AddComponent<Canvas>()->sortingOrder = -50;
  GameObject* remain = Node(w, "RemainCards", felt->transform(), {-330, 43}, {150, 70});
  remain->SetActive(false);  // shown by the deal, with the desk's real count
  Picture(w, "Pill", remain->transform(), {0, 0}, {150, 70}, "Pill");
  Picture(w, "Stack", remain->transform(), {-40, 2}, {56, 56}, "CardStack");
  c->remainCardText = Label(w, "RemainCardText", remain->transform(), {22, 0}, 90, 38, "0", kWhite, true);
}

// The player at the bottom, below the hand.
Transform* CanvasControllerInGame::Layout::Player(World& w, CanvasControllerInGame* c, Transform* ui) {
  // The {0, 0} count offset is just a starting value, as the count object is moved to totalAt a
  // few lines below.
  Seat me = MakeSeat(w, "PlayerSeat", ui, {-446, -848}, true, 1, {0, 0});
  c->playerAvatarImage = me.avatar;
  c->playerHandCountObject = me.countObject;
  c->totalSum[0] = me.mark;
  // The player's running total stays in view; after a knock its mark lights behind it.
  const Vector2 totalAt{-52, -862};
  // The count object and PlayerTotal share the parent `ui`, so the same coordinates put them on
  // one spot. The count object was made first and so draws behind.
  me.countObject->transform()->SetLocalPosition({totalAt.x, totalAt.y, 0});
  // The mark is made larger than the 150 x 80 pill in front of it, so when lit it shows as a rim
  // of 9 at each side and 10 above and below. At its usual 132 x 88 the pill would cover its
  // sides.
  me.mark->widget()->size = {168, 100};
  // The seat's own number is switched off because PlayerSumHandText shows the total. Left on, it
  // would be a second number behind the pill.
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
  return me.holder;
}

// The controls within the thumb's reach.
void CanvasControllerInGame::Layout::Controls(World& w, CanvasControllerInGame* c, Transform* ui) {
  // Sort, spread and knock stand in one row: 50 to 174, 191 to 353 and 365 to 527 in x, against a
  // canvas edge at 540. There is little room to enlarge one without moving the others.
  UiImage* sortBase = Picture(w, "SortButton", ui, {112, -846}, {124, 124}, "SortMelds", true);
  c->sortButton = sortBase->gameObject()->AddComponent<Toggle>();
  c->sortButton->targetGraphic = sortBase;
  c->sortButton->graphic = Picture(w, "SuitsFirst", sortBase->transform(), {0, 0}, {124, 124}, "SortSuits");
  // Off is the melds picture, on the suits picture laid over it. The toggle starts off and locked,
  // and the value is set before the listener exists, so laying out the table does not trigger a
  // sort.
  c->sortButton->SetIsOnWithoutNotify(false);
  c->sortButton->interactable = false;
  c->sortButton->onValueChanged.AddListener([c](bool on) { c->OnSortChanged(on); });
  c->sortLabel = Label(w, "SortLabel", sortBase->transform(), {0, -80}, 200, 24, "SORT");

  c->spreadButton = IconButton(w, "SpreadButton", ui, {272, -840}, 162, "SpreadPassive");
  c->_spreadImage = c->spreadButton->gameObject()->GetComponent<UiImage>();
  // Both faces are fetched once and kept, so that the button's look can be switched later. It
  // starts with the passive face and locked; the two should change together.
  c->spreadActive = IconArt::Get("SpreadActive");
  c->spreadButtonSprite = IconArt::Get("SpreadPassive");
  c->spreadButton->interactable = false;
  c->spreadButton->onClick.AddListener([] {
    if (HandController::Instance) HandController::Instance->SpreadTable();
  });
  // A refused press asks MainController for the reason at that moment, so the answer fits the
  // table as it stands then. The button's transform goes along to tell which control was refused.
  c->spreadButton->onRefused.AddListener([c] {
    if (MainController::Instance)
      TableRefusals::Refuse(MainController::Instance->WhyNoSpread(), c->spreadButton->transform());
  });
  c->spreadAnim = c->spreadButton->gameObject()->AddComponent<LogoAnimation>();
  Label(w, "SpreadLabel", c->spreadButton->transform(), {0, -88}, 200, 26, "SPREAD");

  // The button sits at the centre of this node, with its label below it as a child, so the node
  // stands for the whole control.
  c->knock = Node(w, "Knock", ui, {446, -840}, {162, 162});
  c->knockerButton = IconButton(w, "KnockButton", c->knock->transform(), {0, 0}, 162, "KnockPassive");
  c->_knockImage = c->knockerButton->gameObject()->GetComponent<UiImage>();
  c->_knockActiveSprite = IconArt::Get("KnockActive");
  c->_knockPassiveSprite = IconArt::Get("KnockPassive");
  c->knockerButton->interactable = false;
  c->knockerButton->onClick.AddListener([] {
    if (RoundController::Instance) RoundController::Instance->EndRound();
  });
  c->knockerButton->onRefused.AddListener([c] {
    if (MainController::Instance)
      TableRefusals::Refuse(MainController::Instance->WhyNoKnock(), c->knockerButton->transform());
  });
  Label(w, "KnockLabel", c->knockerButton->transform(), {0, -88}, 200, 26, "KNOCK");
}

// The turn marker and its ring, starting at the player.
void CanvasControllerInGame::Layout::TurnMarker(World& w, CanvasControllerInGame* c, Transform* playerHolder) {
  // The marker is centred at {0, 0} within the holder, so it fits another seat when it is put
  // under that seat's holder with the same local position. At 236 the glow reaches 28 past the 180
  // frame on each side, and the 194 ring reaches 7.
  GameObject* marker = Node(w, "AvatarActive", playerHolder, {0, 0}, {236, 236});
  auto* markerGlow = marker->AddComponent<UiImage>();
  markerGlow->sprite = IconArt::Get("TurnGlow");
  markerGlow->raycastTarget = false;
  c->avatarActive = marker->transform();
  c->green = Picture(w, "Green", marker->transform(), {0, 0}, {194, 194}, "TurnRing");
  // A radial fill lets the ring be drawn in part, as an arc around the avatar, which is what a
  // countdown needs.
  c->green->fillMethod = FillMethod::Radial360;
  c->green->fillOrigin = 0;
}

// The game-end panel.
void CanvasControllerInGame::Layout::GameEnd(World& w, CanvasControllerInGame* c, Transform* ui) {
  UiImage* endPanel = Picture(w, "GameEnd", ui, {0, 60}, {860, 640}, "PanelSmall", true);
  c->gameEnd = endPanel->gameObject();
  c->gameEnd->AddComponent<PanelGroup>();
  c->_gameEndPicture = Picture(w, "Picture", endPanel->transform(), {0, 150}, {290, 290}, "Trophy");
  // The panel is built in its winning form, with the trophy and "You won!". The picture for a loss
  // is merely kept ready here, so a loss has to change both picture and title.
  c->youLostPanel = IconArt::Get("TrophyLost");
  c->gameEndTitle = Label(w, "Title", endPanel->transform(), {0, -50}, 700, 66, "You won!", kGoldText);
  c->gameEndContinueButton =
      TextButton(w, "ContinueButton", endPanel->transform(), {0, -205}, {400, 132}, "Green", "CONTINUE");
  c->gameEndContinueButton->onClick.AddListener([c] {
    // The button locks itself before the result is asked for, so a second tap cannot ask again.
    // This handler does not unlock it, so that must happen before the panel is used for another
    // game.
    c->gameEndContinueButton->interactable = false;
    if (RoundController::Instance) RoundController::Instance->ShowResult();
  });
  c->gameEnd->SetActive(false);
}

// The result screen of a room or league game.
void CanvasControllerInGame::Layout::RoomResult(World& w, CanvasControllerInGame* c, Transform* ui) {
  ResultScreen roomResult = MakeResultScreen(w, "RoundEndCanvas", ui);
  c->roundEndCanvas = roomResult.group;
  // The array of transforms is copied; the places themselves stay children of the result panel.
  c->podiumImage = roomResult.places;
  c->resultTitle = roomResult.title;
  c->resultCaption = Label(w, "Caption", roomResult.panel, {0, -290}, 700, 36, "", Color::Rgb(200, 214, 255));
  GameObject* coins = Node(w, "Coins", roomResult.panel, {0, -360}, {600, 90});
  Picture(w, "Coin", coins->transform(), {-150, 0}, {84, 84}, "Coin");
  c->coinText = Label(w, "CoinText", coins->transform(), {30, 0}, 380, 66, "0", kGoldText);
  // The two buttons are 380 wide at -215 and 215, so they run from -405 to -25 and from 25 to 405,
  // with a gap of 50 between them.
  c->resultMenuButton = TextButton(w, "MenuButton", roomResult.panel, {-215, -505}, {380, 126}, "Blue", "MENU");
  c->resultMenuButton->onClick.AddListener([] {
    if (TableButtonHandler::Instance) TableButtonHandler::Instance->MainScene();
  });
  c->resultPlayButton = TextButton(w, "PlayButton", roomResult.panel, {215, -505}, {380, 126}, "Green", "PLAY AGAIN");
  c->resultPlayButton->onClick.AddListener([] {
    if (TableButtonHandler::Instance) TableButtonHandler::Instance->PlayScene();
  });
}

// The result screen of a tournament round.
void CanvasControllerInGame::Layout::TournamentResult(World& w, CanvasControllerInGame* c, Transform* ui) {
  ResultScreen cup = MakeResultScreen(w, "TournamentRoundEndCanvas", ui);
  c->tournamentRoundEndCanvas = cup.group;
  c->tournamentPodiumImage = cup.places;
  c->tournamentTitle = cup.title;
  c->tournamentCaption = Label(w, "Caption", cup.panel, {0, -290}, 700, 36, "", Color::Rgb(200, 214, 255));
  GameObject* cupCoins = Node(w, "TournamentCoinImage", cup.panel, {0, -360}, {700, 90});
  c->tournamentCoinImage = cupCoins;
  Picture(w, "Coin", cupCoins->transform(), {-170, 0}, {84, 84}, "Coin");
  c->tournamentCoinText = Label(w, "TournamentCoinText", cupCoins->transform(), {20, 0}, 640, 62, "0", kGoldText);
  // Makes one button and switches it off at once, so the screen has no buttons until some are
  // turned on. Capturing by reference is fine here because the helper is used only inside this
  // function; the click handlers below must not do the same.
  auto tournamentButton = [&](const char* name, Vector2 at, const char* colour, const char* caption) {
    Button* b = TextButton(w, name, cup.panel, at, {380, 126}, colour, caption);
    b->gameObject()->SetActive(false);
    return b;
  };
  // Four buttons share two places: next and again on the right, give up and menu on the left.
  // Turning on both of a pair would put one on top of the other.
  Button* next = tournamentButton("NextRoundButton", {215, -505}, "Green", "NEXT ROUND");
  Button* again = tournamentButton("AgainButton", {215, -505}, "Orange", "TRY AGAIN");
  Button* leave = tournamentButton("ExitButton", {-215, -505}, "Red", "GIVE UP");
  Button* menu = tournamentButton("MenuButton", {-215, -505}, "Blue", "MENU");
  c->tournamentNextRoundButton = next->gameObject();
  c->tournamentAgainButton = again->gameObject();
  c->tournamentExitButton = leave->gameObject();
  c->tournamentMenuButton = menu->gameObject();
  // After a win: on to the tournament panel at the next round. After a loss:
  // another try of the same round for a video, or give the tournament up.
  next->onClick.AddListener([] {
    if (TableButtonHandler::Instance) TableButtonHandler::Instance->NextRound();
  });
  GameObject* againObject = again->gameObject();
  // The button's object is captured as a pointer by value, since the handler runs long after this
  // function has returned, and is passed on with the request for the video.
  again->onClick.AddListener([againObject] {
    if (TableButtonHandler::Instance) TableButtonHandler::Instance->ShowRewardedVideo(againObject);
  });
  auto toMenu = [] {
    if (TableButtonHandler::Instance) TableButtonHandler::Instance->MainScene();
  };
  // Giving up differs from MENU in one step: the tournament is left first, and then the menu
  // opens. The order matters, as MainScene starts the way out of the table.
  leave->onClick.AddListener([] {
    if (!TableButtonHandler::Instance) return;
    TableButtonHandler::Instance->LeaveTournament();
    TableButtonHandler::Instance->MainScene();
  });
  menu->onClick.AddListener(toMenu);
}

// The banners over both result screens.
void CanvasControllerInGame::Layout::Banners(World& w, CanvasControllerInGame* c, Transform* ui) {
  c->winCanvas = MakeBanner(w, "WinCanvas", ui, true);
  c->lostCanvas = MakeBanner(w, "LostCanvas", ui, false);
  c->redCircle = IconArt::Get("RedCircle");
}

// Leaving the table: the confirmation.
void CanvasControllerInGame::Layout::ExitPanel(World& w, CanvasControllerInGame* c, Transform* ui) {
  GameObject* exitPanel = Stretched(w, "ExitPanel", ui);
  auto* exitGroup = exitPanel->AddComponent<PanelGroup>();
  c->exitPanel = exitPanel;
  // The text given here is the one for a running round. The body label is kept in exitMessage so
  // that the wording can change once the round is over.
  const TablePopup leaving = BuildPopup(w, exitPanel->transform(), "Leave the table?", ExitDuringTheRoundText,
                                        {"StayButton", "Blue", "STAY"}, {"LeaveButton", "Red", "LEAVE"});
  c->exitMessage = leaving.body;
  c->exitStayButton = leaving.left;
  c->exitStayButton->onClick.AddListener([c] { c->CloseExitPanel(); });
  c->exitLeaveButton = leaving.right;
  c->exitLeaveButton->onClick.AddListener([] {
    if (TableButtonHandler::Instance) TableButtonHandler::Instance->ExitPopup();
  });
  // The panel is put away twice, through its group and by switching off the object, so showing it
  // has to undo both.
  exitGroup->Hide();
  exitPanel->SetActive(false);
}

// Confetti over everything.
void CanvasControllerInGame::Layout::Confetti(World& w, CanvasControllerInGame* c, Transform* ui) {
  GameObject* confetti = Stretched(w, "ConfettiParticles", ui);
  c->ConfettiParticles = confetti->AddComponent<ConfettiBurst>();
}

// Lays a popup into a panel the caller owns and returns its text and two buttons. The dim comes
// first so that it lies behind the box. The buttons do nothing until the caller adds listeners, as
// ExitPanel does.
TablePopup CanvasControllerInGame::BuildPopup(World& w, Transform* panel, const std::string& title,
                                              const std::string& body, const TablePopup::Choice& left,
                                              const TablePopup::Choice& right) {
  Dim(w, panel, 0.6f);
  UiImage* box = Picture(w, "Box", panel, {0, 40}, {860, 640}, "PanelSmall", true);
  Label(w, "Title", box->transform(), {0, 170}, 720, 58, title, kGoldText);
  // The text keeps to the band between the title and the buttons, however many lines it wraps to.
  Text* text = Label(w, "Body", box->transform(), {0, 60}, 720, 38, body, Color::Rgb(220, 228, 255), false);
  // Centred at y 60, a height of 150 gives the text the band from -15 to 135. The buttons' tops
  // are at -160 + 62 = -98, well below it, and the title is centred above at 170.
  text->widget()->size.y = 150;
  TablePopup popup;
  popup.body = text;
  // Each button is 340 wide at -190 or 190, which leaves a gap of 40 in the middle and 70 to each
  // edge of the 860 box.
  popup.left = TextButton(w, left.name, box->transform(), {-190, -160}, {340, 124}, left.colour, left.caption);
  popup.right = TextButton(w, right.name, box->transform(), {190, -160}, {340, 124}, right.colour, right.caption);
  return popup;
}
