/*
 * Builds the league's five panels: the standings, the information pages, the out-of-hearts panel,
 * the status popup and the season's result. The builders place widgets and store pointers to them
 * in the controllers, which fill in the texts and sprites later. Several controllers find widgets
 * by child index or by name, so the order and names used here matter to them. BuildLeaguePanels
 * runs the builders in the order their dependencies need and then wires the hooks.
 */
#include "menu/LeaguePanels.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "league/CountdownManager.h"
#include "league/LeagueInfoController.h"
#include "league/LeagueLayout.h"
#include "league/LeagueLeaderboard.h"
#include "league/LeagueStatusPopupController.h"
#include "menu/CanvasController.h"
#include "menu/LeagueButtons.h"
#include "menu/MenuArt.h"
#include "menu/MenuButtonHandler.h"
#include "menu/MenuWidgets.h"
#include "menu/SmoothScrollRect.h"
#include "profile/Data.h"
#include "services/AdMost.h"
#include "table/IconArt.h"

using namespace engine;

namespace mainmenu {

namespace {

constexpr float kRowWidth = 960;
constexpr float kListHeight = LeagueLayout::ListBottom;  // 25 rows of 245 and a margin

const Color kGoldTop = Color::Rgb(255, 222, 120), kGoldBottom = Color::Rgb(214, 140, 30);
const Color kPurpleTop = Color::Rgb(132, 72, 210), kPurpleBottom = Color::Rgb(72, 30, 140);

// Stacks two layers of the same size and returns the upper one. Its horizontal fill lets the owner
// show part of the bar, while the dark layer beneath stays whole.
UiImage* Bar(World& w, Transform* parent, const std::string& name, Vector2 size, Vector2 at, Color top, Color bottom) {
  // Both layers are rounded to half the bar's height.
  auto layer = [&](const std::string& layerName, Color layerTop, Color layerBottom) {
    return Picture(w, parent, layerName,
                   MenuArt::Rounded(static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(size.y / 2),
                                    layerTop, layerBottom),
                   size, at);
  };
  // Made first so that the coloured layer is drawn over it.
  layer(name + "Back", Color::Rgb(30, 10, 60), Color::Rgb(50, 24, 96));
  UiImage* fill = layer(name, top, bottom);
  fill->fillMethod = FillMethod::Horizontal;
  return fill;
}

// One row; its children in the order the list fills them (see LeagueLeaderboard).
void BuildRow(World& w, Transform* content, int k) {
  // Rows are 225 high and 245 apart, which leaves 20 between them: row 0 starts at y -20, row 1 at
  // -265.
  GameObject* row = Node(w, content, "Row" + std::to_string(k), {kRowWidth, 225}, {0, -20 - 245.0f * k});
  auto* r = row->GetComponent<Widget>();
  // Anchor and pivot at the top centre make y count from the content's top edge down to the row's
  // own top edge.
  r->anchorMin = r->anchorMax = {0.5f, 1};
  r->pivot = {0.5f, 1};
  auto* back = row->AddComponent<UiImage>();
  // The row's background does not take the pointer, so drags that start on a row can reach the
  // scroll area behind it.
  back->raycastTarget = false;
  Transform* t = row->transform();
  Label(w, t, "Rank", "", {110, 90}, {-405, 0}, 54, Color::White());  // 0
  // Has no sprite yet: BuildLeague draws a gold and a purple separator and hands both to the
  // leaderboard. The same goes for the second separator and the rank box below.
  Picture(w, t, "Separator", nullptr, {8, 170}, {-340, 0});           // 1
  GameObject* frame = Node(w, t, "Avatar", {170, 170}, {-235, 0});    // 2
  frame->AddComponent<UiImage>()->sprite = IconArt::Get("AvatarFrame");
  frame->GetComponent<UiImage>()->raycastTarget = false;
  // The picture sits two levels under the avatar node, which is itself child 2 of the row, so a
  // change in this nesting changes the path to it.
  GameObject* mask = Node(w, frame->transform(), "Mask", {140, 140}, {0, 0});
  Picture(w, mask->transform(), "Picture", nullptr, {140, 140}, {0, 0});
  Text* name = Label(w, t, "Name", "", {400, 90}, {80, 0}, 50, Color::White(), true, TextAlign::Left);  // 3
  name->oneLine = true;
  GameObject* points = Node(w, t, "Points", {180, 120}, {370, 0});  // 4
  Picture(w, points->transform(), "Star", IconArt::Get("Star"), {70, 70}, {-55, 0});
  Label(w, points->transform(), "Value", "0", {120, 80}, {35, 0}, 50, Color::White());
  Picture(w, t, "Separator", nullptr, {8, 170}, {270, 0});         // 5
  // Stands on the same spot as the Rank label at x -405, so a row has room for only one of the two
  // to be seen.
  GameObject* box = Node(w, t, "RankBox", {120, 120}, {-405, 0});  // 6
  Picture(w, box->transform(), "Box", nullptr, {120, 120}, {0, 0});
  Label(w, box->transform(), "Number", "", {100, 80}, {0, 0}, 56, Ink);
}

// The panel's children must keep their order: LeagueButtons takes the list area from index 1 and
// the header from index 2, and BuildLeaguePanels takes the bottom bar from index 3. This also adds
// the CountdownManager to the controllers object, which BuildResult needs later.
GameObject* BuildLeague(World& w, Transform* canvasRoot, GameObject* controllers, GameObject* rooms) {
  GameObject* panel = Stretch(w, canvasRoot, "League");
  panel->AddComponent<UiImage>()->color = Color::Rgb(8, 4, 20, 235);  // 0: catches touches behind
  // Hidden from the start; OpenLeaguePanel shows the group again.
  panel->AddComponent<PanelGroup>()->Hide();
  Transform* p = panel->transform();
  auto* panelWidget = panel->GetComponent<Widget>();

  // 0 the backdrop.
  Picture(w, p, "Backdrop", MenuArt::Backdrop(), {1080, 1920}, {0, 0})->widget()->StretchToParent();

  // 1 the list area and its content.
  GameObject* area = Node(w, p, "ListArea", {0, 800}, {0, -540});
  auto* areaWidget = area->GetComponent<Widget>();
  // Anchored from the left edge to the right with a width of 0, the area is as wide as the panel.
  // With its pivot at the top, y -540 places its upper edge below the panel's top.
  areaWidget->anchorMin = {0, 1};
  areaWidget->anchorMax = {1, 1};
  areaWidget->pivot = {0.5f, 1};
  areaWidget->clipChildren = true;
  // Fully transparent: it draws nothing but gives the area a surface for the pointer.
  area->AddComponent<UiImage>()->color = Color::Rgb(0, 0, 0, 0);
  auto* bound = area->AddComponent<LeagueBoundPosition>();
  bound->LeagueCanvas = panelWidget;
  // Must stay the area's first child, because that is where LeagueButtons looks for the list it
  // slides.
  GameObject* content = Node(w, area->transform(), "Content", {kRowWidth, kListHeight}, {0, 0});
  auto* contentWidget = content->GetComponent<Widget>();
  contentWidget->anchorMin = contentWidget->anchorMax = {0.5f, 0};  // the top of the list, from the view's bottom
  contentWidget->pivot = {0.5f, 1};
  auto* scroll = area->AddComponent<SmoothScrollRect>();
  scroll->content = contentWidget;
  scroll->horizontal = false;
  // Rows are added in rising order, so a row's child index is also its place in the list.
  for (int k = 0; k < LeagueLeaderboard::RowCount; ++k) BuildRow(w, content->transform(), k);

  // 2 the header: title, prizes, counters.
  GameObject* header = Node(w, p, "Header", {1040, 520}, {0, 0});
  // Scale 0 keeps the header out of sight until OpenLeaguePanel grows it. CloseLeaguePanel puts it
  // back to 0.
  header->transform()->SetLocalScale({0, 0, 0});
  Transform* h = header->transform();
  Picture(w, h, "Shade", MenuArt::Rounded(1040, 520, 60, Color::Rgb(40, 16, 90, 235), Color::Rgb(20, 8, 50, 235)),
          {1040, 520}, {0, 0});
  Label(w, h, "Title", "LEAGUE", {600, 100}, {0, 200}, 78, Gold);
  // Sits on the panel and not on the header, because OpenLeaguePanel looks for it on the panel
  // object.
  auto* board = panel->AddComponent<LeagueLeaderboard>();
  board->listContent = content->transform();
  // The row sprites are drawn once here, in two colourings at the row's own 960 x 225, and shared
  // by the rows.
  board->profileListGold = MenuArt::Rounded(static_cast<int>(kRowWidth), 225, 50, kGoldTop, kGoldBottom);
  board->profileListPurple = MenuArt::Rounded(static_cast<int>(kRowWidth), 225, 50, kPurpleTop, kPurpleBottom);
  board->profileSeparatorGold = MenuArt::Rounded(8, 170, 4, Color::Rgb(255, 246, 200), Color::Rgb(180, 110, 20));
  board->profileSeparatorPurple = MenuArt::Rounded(8, 170, 4, Color::Rgb(190, 150, 255), Color::Rgb(60, 20, 120));
  board->goldLeagueBox = MenuArt::Rounded(120, 120, 30, Color::Rgb(255, 246, 200), Color::Rgb(236, 170, 40));
  board->goldLeagueBoxPurple = MenuArt::Rounded(120, 120, 30, Color::Rgb(255, 226, 120), Color::Rgb(200, 120, 20));
  // The podium of prizes: second, first, third.
  const float prizeX[3] = {0, -300, 300};
  // Index 0 is the first prize, in the middle, 30 higher than the others and with the largest
  // trophy. Index 1 goes to the left and index 2 to the right.
  const float prizeY[3] = {70, 40, 40};
  const float trophy[3] = {150, 120, 110};
  // Addresses of the leaderboard's own fields, so that the loop can store each gold label in the
  // field for its place.
  Text** prizeTexts[3] = {&board->FirstPrizeText, &board->SecondPrizeText, &board->ThirdPrizeText};
  const char* placeNames[3] = {"1st", "2nd", "3rd"};
  for (int i = 0; i < 3; ++i) {
    GameObject* prize = Node(w, h, std::string("Prize") + placeNames[i], {260, 230}, {prizeX[i], prizeY[i]});
    Icon(w, prize->transform(), "Trophy", {trophy[i], trophy[i]}, {0, 30});
    Label(w, prize->transform(), "Place", placeNames[i], {200, 50}, {0, -60}, 36, Cream);
    Picture(w, prize->transform(), "Coin", IconArt::Get("Coin"), {50, 50}, {-55, -105});
    *prizeTexts[i] = Label(w, prize->transform(), "Gold", "", {150, 60}, {25, -105}, 44, Gold);
  }
  // The counters, at the header's foot.
  auto* cd = controllers->AddComponent<CountdownManager>();
  GameObject* counts = Node(w, h, "Counters", {1000, 110}, {0, -420});
  auto* countsWidget = counts->GetComponent<Widget>();
  // Makes y count from the header's top edge: -420 is 100 above the foot of a header 520 high.
  countsWidget->anchorMin = countsWidget->anchorMax = {0.5f, 1};
  auto* place = counts->AddComponent<LeagueCounts_positions>();
  place->LeagueCanvas = panelWidget;
  Transform* c = counts->transform();
  Label(w, c, "SeasonCaption", "Season ends in", {460, 40}, {-240, 38}, 30, Cream, false);
  // The manager gets the coloured layer that Bar returns, the one whose fill can change.
  cd->countdownImage =
      Bar(w, c, "SeasonBar", {460, 44}, {-240, -10}, Color::Rgb(255, 226, 120), Color::Rgb(236, 150, 30));
  cd->countdownText = Label(w, c, "Countdown", "", {440, 44}, {-230, -10}, 23, Ink, true, TextAlign::Left);
  Icon(w, c, "Heart", {90, 90}, {60, -5});
  cd->heartsText = Label(w, c, "Hearts", "5", {80, 60}, {60, -8}, 40, Color::White());
  cd->heartsCountdownImage =
      Bar(w, c, "HeartBar", {340, 44}, {300, -10}, Color::Rgb(255, 122, 138), Color::Rgb(179, 18, 43));
  cd->heartsCountDownText = Label(w, c, "HeartCountdown", "", {340, 44}, {300, -10}, 28, Color::White());
  Label(w, c, "HeartCaption", "Next heart", {340, 40}, {300, 38}, 30, Cream, false);

  // 3 the bottom bar: play, information, close.
  GameObject* bottom = Node(w, p, "Bottom", {1080, 260}, {0, 150});
  auto* bottomWidget = bottom->GetComponent<Widget>();
  // Measured from the panel's bottom edge: a bar 260 high centred at y 150 leaves 20 beneath it.
  bottomWidget->anchorMin = bottomWidget->anchorMax = {0.5f, 0};
  Transform* b = bottom->transform();
  TextButton(
      w, b, "PlayLeague", "Green", "PLAY", {460, 150}, {0, 0}, [] { LeagueButtons::PlayLeague(); }, 68);
  Picture(w, b, "PlayHeart", IconArt::Get("Heart"), {80, 80}, {-175, 0});
  // Hangs on the header, so it moves and grows with it and cannot be seen while the header is at
  // scale 0. Closing also hands the finger's drag back to the rooms' carousel.
  CloseButton(w, h, {470, 210}, [panel, rooms] {
    LeagueButtons::CloseLeaguePanel(panel);
    MenuButtonHandler::EnableFingerTrack(rooms);
  });
  return panel;
}

// BuildLeague must have run before, since the CountdownManager it added to the controllers is used
// here without a null check. The avatar goes to the canvas controller, the other changing parts to
// the manager.
GameObject* BuildResult(World& w, Transform* canvasRoot, CanvasController* canvas, GameObject* controllers) {
  GameObject* frame = nullptr;
  GameObject* panel = CenterPanel(w, canvasRoot, "LeagueIsOver", IconArt::Get("Panel"), {900, 1000}, &frame);
  Transform* f = frame->transform();
  auto* cd = controllers->GetComponent<CountdownManager>();
  cd->LeagueIsOverPanel = panel;
  Label(w, f, "Title", "League finished", {800, 90}, {0, 400}, 64, Gold);
  Picture(w, f, "AvatarFrame", IconArt::Get("AvatarFramePlayer"), {260, 260}, {0, 200});
  // Added after the frame, so it is drawn over it; at 210 inside 260 the frame still shows 25 on
  // each side.
  canvas->LeagueIsOverAvatar = Picture(w, f, "Avatar", nullptr, {210, 210}, {0, 200});
  Label(w, f, "PlacementCaption", "Your place", {600, 60}, {0, 30}, 40, Cream, false);
  cd->leagueIsOverPlacementText = Label(w, f, "Placement", "", {400, 120}, {0, -50}, 100, Color::White());
  Picture(w, f, "Coin", IconArt::Get("Coin"), {90, 90}, {-110, -170});
  cd->leagueIsOverPrizeText = Label(w, f, "Prize", "0", {300, 90}, {50, -170}, 66, Gold);
  // Claim and OK share a place: each hides the panel, then does what the menu set for it.
  auto resultButton = [&](const char* name, const char* style, const char* caption,
                          const std::function<void()>* pressed) {
    return TextButton(
               w, f, name, style, caption, {440, 140}, {0, -350},
               [panel, pressed] {
                 if (auto* group = panel->GetComponent<PanelGroup>()) group->Hide();
                 // The hook is read through the pointer when the button is pressed. On a first
                 // build Wire() fills it only after this panel is made, so a copy taken here would
                 // be empty. The check is needed because calling an empty std::function throws.
                 if (*pressed) (*pressed)();
               },
               60)
        ->gameObject();
  };
  cd->ClaimButton = resultButton("Claim", "Green", "CLAIM", &CountdownManager::ClaimPressed);
  cd->OkButton = resultButton("Ok", "Blue", "OK", &CountdownManager::OkPressed);
  // Both buttons stand on the same spot, so just one may be active. Claim is the one on at first,
  // and the manager holds both to switch between them.
  cd->OkButton->SetActive(false);
  return panel;
}

// PlayLeague finds this panel by its name in the world, so both sides use the same
// TryAgainPanelName constant.
GameObject* BuildTryAgain(World& w, Transform* canvasRoot) {
  GameObject* frame = nullptr;
  GameObject* panel =
      CenterPanel(w, canvasRoot, LeagueButtons::TryAgainPanelName, IconArt::Get("PanelSmall"), {900, 800}, &frame);
  Transform* f = frame->transform();
  Label(w, f, "Title", "Out of hearts", {800, 90}, {0, 300}, 64, Gold);
  Icon(w, f, "Heart", {200, 200}, {0, 140});
  Label(w, f, "Text", "Watch a short video for one more heart, or come back later: a heart returns every hour.",
        {760, 160}, {0, -60}, 40, Cream, false);
  TextButton(
      w, f, "WatchHeart", "Orange", "WATCH", {440, 140}, {0, -250},
      [] {
        if (!AdMost::Instance) return;
        // Names what the video is for before it is requested. Wire() sets the AddHeart hook that
        // adds one heart.
        AdMost::Instance->What("heart");
        AdMost::Instance->LoadRewardedVideo();
      },
      60);
  CloseButton(w, f, {390, 340}, [panel] {
    if (Buttons()) Buttons()->ClosePanel(panel);
  });
  return panel;
}

// The league panel must be built first, since the play button keeps a pointer to it.
GameObject* BuildStatus(World& w, Transform* canvasRoot, GameObject* league, GameObject* rooms) {
  GameObject* frame = nullptr;
  GameObject* panel = CenterPanel(w, canvasRoot, "LeagueStatus", IconArt::Get("PanelSmall"), {900, 760}, &frame);
  Transform* f = frame->transform();
  auto* popup = panel->AddComponent<LeagueStatusPopupController>();
  popup->popupPanel = panel;
  popup->popupTransform = panel->transform();
  Icon(w, f, "Trophy", {220, 220}, {0, 200});
  popup->leagueStatusText = Label(w, f, "Status", "", {800, 90}, {0, 40}, 60, Gold);
  popup->playPromptText = Label(w, f, "Prompt", "", {800, 70}, {0, -60}, 42, Cream, false);
  popup->playButton = TextButton(
      w, f, "PlayNow", "Green", "PLAY", {440, 140}, {0, -230},
      [league, rooms] {
        LeagueButtons::OpenLeaguePanel(league);
        // Stops the rooms' carousel from following the finger behind the league panel. The panel's
        // close button turns that on again.
        MenuButtonHandler::DisableFingerTrack(rooms);
      },
      60);
  CloseButton(w, f, {390, 320}, [popup] { popup->HidePopup(); });
  // The close button was just added, so it is the frame's last child. A widget added in between
  // would be renamed in its place.
  f->GetChild(f->childCount() - 1)->gameObject()->name = "CloseLeagueStatus";
  return panel;
}

// The strings are literals, so plain pointers to them stay valid. Each icon name serves both as
// the node's name and as the icon to draw.
struct InfoPage {
  const char* title;
  const char* text;
  std::vector<const char*> icons;
};

GameObject* BuildInfo(World& w, Transform* canvasRoot) {
  // PageCount fixes the array's size: more entries than that do not compile, and fewer would leave
  // null titles and texts at the end.
  const InfoPage pages[LeagueInfoController::PageCount] = {
      {"The league",
       "You and 24 rivals, ranked by league points. Every league game you win earns a point.",
       {"Trophy"}},
      {"Rivals play too",
       "Your rivals gain points when you start a league game, and while you are away.",
       {"Star", "Star", "Star"}},
      {"Seven days", "A season lasts seven days. When it ends, the final ranking counts.", {"Star"}},
      {"Prizes",
       "The first three win gold: five, three and one times the season's prize, set by your gold.",
       {"Coin", "Trophy", "Coin"}},
      {"Hearts",
       "A lost or abandoned league game costs a heart. Below five, one comes back every hour.",
       {"Heart", "Heart", "Heart", "Heart", "Heart"}},
      {"More hearts", "Out of hearts? Watch a short video and play on with one more.", {"Heart", "Finger"}},
  };
  GameObject* frame = nullptr;
  GameObject* panel = CenterPanel(w, canvasRoot, "LeagueInfoPanel", IconArt::Get("Panel"), {940, 1200}, &frame);
  Transform* f = frame->transform();
  Label(w, f, "Title", "How the league works", {800, 90}, {0, 500}, 60, Gold);
  GameObject* holder = Node(w, f, "Pages", {900, 1000}, {0, -60});
  holder->AddComponent<UiImage>()->color = Color::Rgb(0, 0, 0, 0);
  auto* info = holder->AddComponent<LeagueInfoController>();
  auto* tracker = holder->AddComponent<LeagueInfoFingerTracking>();
  tracker->leagueInfoController = info;
  // Starts switched off, because the information panel is closed when it is built.
  tracker->SetEnabled(false);
  info->activeDotInfo = MenuArt::Dot(true);
  info->passiveDotInfo = MenuArt::Dot(false);
  Transform* t = holder->transform();
  for (int i = 0; i < LeagueInfoController::PageCount; ++i) {
    // Only page 0 starts in view; the others wait at x 2000, outside the holder's width of 900,
    // with transparent groups.
    const float x = i == 0 ? 0.0f : 2000.0f;
    GameObject* picture = Node(w, t, "Page" + std::to_string(i), {800, 480}, {x, 180});
    picture->AddComponent<PanelGroup>()->alpha = i == 0 ? 1.0f : 0.0f;
    Label(w, picture->transform(), "Title", pages[i].title, {800, 80}, {0, 200}, 56, Gold);
    const auto& icons = pages[i].icons;
    for (size_t k = 0; k < icons.size(); ++k) {
      // A single icon is drawn large in the middle. Several shrink to 140 and stand 160 apart: two
      // at x -80 and 80, five from -320 to 320.
      const float size = icons.size() == 1 ? 260.0f : 140.0f;
      Icon(w, picture->transform(), icons[k], {size, size},
           {(static_cast<float>(k) - (static_cast<float>(icons.size()) - 1) / 2) * 160, -40});
    }
    // Picture, text and dot of a page are each added once per turn of the loop, so index i means
    // the same page in all three lists.
    info->Infos.push_back(picture);
    GameObject* text = Node(w, t, "Caption" + std::to_string(i), {760, 260}, {x, -220});
    text->AddComponent<PanelGroup>()->alpha = i == 0 ? 1.0f : 0.0f;
    Label(w, text->transform(), "Body", pages[i].text, {720, 260}, {0, 0}, 40, Cream, false);
    info->InfoTexts.push_back(text);
    // The 2.5 centres six dots, from x -125 to 125. It does not follow PageCount, so another
    // number of pages needs another value here.
    info->dotsInfo.push_back(Picture(w, t, "Dot" + std::to_string(i), MenuArt::Dot(i == 0), {34, 34},
                                     {(static_cast<float>(i) - 2.5f) * 50, -420}));
  }
  // The arrows call the controller on their own holder directly, so they need no shared instance.
  MakeButton(w, t, "Left", MenuArt::Arrow(false), {100, 100}, {-400, 180}, [info] { info->LeftLeagueInfo(); });
  MakeButton(w, t, "Right", MenuArt::Arrow(true), {100, 100}, {400, 180}, [info] { info->RightLeagueInfo(); });
  CloseButton(w, f, {410, 540}, [info, panel] { info->CloseLeagueInfoPanel(panel); });
  return panel;
}

}  // namespace

// The order matters: the league panel comes first because the status popup points to it and the
// result panel needs its CountdownManager, and the information panel must exist before its button
// is made.
LeaguePanelSet BuildLeaguePanels(World& w, Transform* canvasRoot, GameObject* controllers, CanvasController* canvas,
                                 GameObject* rooms) {
  LeaguePanelSet set;
  set.league = BuildLeague(w, canvasRoot, controllers, rooms);
  set.info = BuildInfo(w, canvasRoot);
  GameObject* info = set.info;
  // Child 0 of the panel is the frame, and BuildInfo put the holder named Pages in it. Nothing in
  // this chain is checked for null, so a new name or order there must be matched here.
  auto* pages = info->transform()->GetChild(0)->Find("Pages")->gameObject()->GetComponent<LeagueInfoController>();
  // Added to the bottom bar, the league panel's child 3, only now because the button needs the
  // pages' controller.
  TextButton(
      w, set.league->transform()->GetChild(3), "LeagueInfoButton", "Blue", "?", {130, 130}, {380, 0},
      [pages, info] { pages->OpenLeagueInfoPanel(info); }, 70);
  set.tryAgain = BuildTryAgain(w, canvasRoot);
  set.status = BuildStatus(w, canvasRoot, set.league, rooms);
  set.result = BuildResult(w, canvasRoot, canvas, controllers);  // over the rank popup
  // Sets the hooks that the result panel's buttons read when pressed.
  LeagueButtons::Wire();
  return set;
}

}  // namespace mainmenu
