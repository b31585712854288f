/*
 * Builds the tournament panel as a tree of widgets and hands the pieces that change later to their
 * controllers. A frame carries the title, prize and close button; behind one viewport at a time
 * lies a strip of five pages, the join page and then a column per round. Seat pictures go into the
 * bracket controller's arrays by the slots TournamentBracket gives, and the bet slider's parts go
 * to the main menu controller. Buttons look their handler up when pressed, so the panel can be
 * built before the handlers exist. TournamentButtonHandler later moves the strip and swaps its
 * viewport, and depends on the order of children made here.
 */
#include "menu/TournamentPanel.h"

#include <array>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ScrollView.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "league/TournamentCanvasController.h"
#include "league/TournamentKnockController.h"
#include "menu/CanvasController.h"
#include "menu/MainMenuController.h"
#include "menu/MenuArt.h"
#include "menu/MenuWidgets.h"
#include "menu/ScaleSliderPanel.h"
#include "menu/ScaleSliderPanelInboundWhileJoin.h"
#include "menu/ScaleSliderPanelInboundWhileTournament.h"
#include "menu/TournamentArt.h"
#include "menu/TournamentButtonHandler.h"
#include "profile/Economy.h"
#include "profile/TournamentBracket.h"
#include "table/IconArt.h"
#include "table/TableButtonHandler.h"

using namespace engine;

namespace mainmenu {

namespace {

constexpr float W = TournamentPageWidth;
constexpr Color Light = Color::Rgb(237, 125, 249);

// Asked anew at each press, so the button callbacks hold no pointer to a handler that may since
// have been destroyed.
TournamentButtonHandler* TournamentButtons() { return TournamentButtonHandler::Instance; }

// One seat of a bracket table: the frame (the picture's grandparent), a
// holder, and the avatar picture.
UiImage* Seat(World& w, Transform* parent, float size, Vector2 at) {
  UiImage* frame = Picture(w, parent, "Seat", TournamentArt::PlainFrame(), {size, size}, at);
  // At 82% of the seat the avatar leaves the plain ring uncovered: that ring's hole is 114 of 128
  // wide, about 89%.
  GameObject* holder = Node(w, frame->transform(), "Holder", {size * 0.82f, size * 0.82f}, {0, 0});
  UiImage* avatar =
      Picture(w, holder->transform(), "Avatar", TournamentArt::AnonymousAvatar(), {size * 0.82f, size * 0.82f}, {0, 0});
  avatar->preserveAspect = true;
  return avatar;
}

// The felt's size and the diameter of one seat. Three seats take 3.16 times the diameter with
// their gaps, which has to fit the felt's width: seats of 84 need about 265 of 290.
struct TableShape {
  Vector2 size;
  float seat;
};

// A table of three on a page: the player's place (when asked) and two slots,
// or three slots.
std::array<UiImage*, 3> Table(World& w, Transform* page, Vector2 at, TableShape shape, bool players) {
  UiImage* felt =
      Picture(w, page, players ? "YourTable" : "Table",
              TournamentArt::TableFelt(static_cast<int>(shape.size.x), static_cast<int>(shape.size.y), players),
              shape.size, at);
  std::array<UiImage*, 3> seats{};
  // Leaves a gap of 8% of a seat between neighbours: seats of 150 stand at -162, 0 and 162.
  const float step = shape.seat * 1.08f;
  for (int i = 0; i < 3; ++i)
    seats[static_cast<size_t>(i)] = Seat(w, felt->transform(), shape.seat, {(i - 1) * step, 0});
  return seats;
}

// The tables of one round's column, the player's first; table k sits at places[k].
void RoundColumn(World& w, Transform* page, int round, TournamentCanvasController* bracket,
                 const std::vector<Vector2>& places, TableShape shape) {
  // `places` needs one entry for the player's table and one for each group, as the index is not
  // checked; further entries stay unused.
  const TournamentRoundRow& row = TournamentBracket::Round(round);
  Label(w, page, "Round", round == TournamentBracket::FinalRound ? "FINAL" : "ROUND " + std::to_string(round),
        {800, 80}, {0, 470}, 60, Gold);
  std::array<UiImage*, 3> yours = Table(w, page, places[0], shape, true);
  // Rounds count from 1 and the array from 0, so the final, round 4, goes to index 3.
  bracket->playerAvatarImages[static_cast<size_t>(round - 1)] = yours[0];
  bracket->botAvatarImages[static_cast<size_t>(row.opponent1)] = yours[1];
  bracket->botAvatarImages[static_cast<size_t>(row.opponent2)] = yours[2];
  for (int g = 0; g < row.groupCount; ++g) {
    std::array<UiImage*, 3> seats = Table(w, page, places[static_cast<size_t>(g + 1)], shape, false);
    // The groups' slots follow one another in threes from firstGroupSlot: the last seat (m = 2) of
    // the second group (g = 1) is firstGroupSlot + 5.
    for (int m = 0; m < 3; ++m)
      bracket->botAvatarImages[static_cast<size_t>(row.firstGroupSlot + 3 * g + m)] = seats[static_cast<size_t>(m)];
  }
}

// Nine places row by row from the top left, which is therefore where the player's table goes.
// Steps of 310 and 240 leave 20 between columns and 70 between rows for tables of 290 by 170.
std::vector<Vector2> Grid() {
  std::vector<Vector2> places;
  for (float y : {260.0f, 20.0f, -220.0f})
    for (float x : {-310.0f, 0.0f, 310.0f}) places.push_back({x, y});
  return places;
}

GameObject* Page(World& w, Transform* strip, const std::string& name, int k, Widget* frame) {
  // The centre is measured from the strip's left edge. It is the opposite of
  // TournamentButtonHandler::PageX for the same k, so with the strip at PageX the page lies in the
  // panel's middle. With the vertical anchors stretched, -110 makes the page 110 shorter than the
  // strip.
  GameObject* page = Node(w, strip, name, {W, -110}, {(static_cast<float>(k) + 0.5f) * W, 0});
  auto* rect = page->GetComponent<Widget>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {0, 1};
  page->AddComponent<ScaleSliderPanel>()->tournamentCanvas = frame;
  return page;
}

// A view rectangle as tall as the panel, `width` wide, its `pivotX` edge at x.
GameObject* View(World& w, Transform* panel, const std::string& name, float width, float pivotX, float x) {
  // The height of 0 is added to the stretch between the anchors set below, so the view follows the
  // panel's height.
  GameObject* view = Node(w, panel, name, {width, 0}, {x, 0});
  auto* rect = view->GetComponent<Widget>();
  rect->anchorMin = {0.5f, 0};
  rect->anchorMax = {0.5f, 1};
  rect->pivot = {pivotX, 0.5f};
  return view;
}

void BuildJoinPage(World& w, Transform* page, MainMenuController* menu, TournamentCanvasController* bracket) {
  Label(w, page, "Caption",
        "Four rounds, one table each.\nWin them all for " + std::to_string(Economy::TournamentPrizeBets) +
            " times your entry!",
        {860, 130}, {0, 440}, 42, Cream, false);
  Picture(w, page, "Cup", TournamentArt::Cup(), {230, 230}, {0, 250});
  Label(w, page, "PrizeCaption", "PRIZE", {600, 60}, {0, 110}, 40, Cream);
  menu->tournamentBetReward = Label(w, page, "Prize", "10K", {600, 120}, {0, 30}, 100, Gold);
  Label(w, page, "EntryCaption", "Choose your entry", {700, 60}, {0, -80}, 40, Cream, false);

  GameObject* sliderObject = Node(w, page, "TournamentBetSlider", {640, 80}, {0, -170});
  Transform* st = sliderObject->transform();
  // Entry 0 is the dark bar and entry 1 the golden one. The two steps below start as lower golden,
  // upper dark, and together span -320 to 320, with a stop at each end and one in the middle.
  menu->spriteList = {MenuArt::Rounded(300, 24, 12, Color::Rgb(40, 16, 80), Color::Rgb(70, 36, 120)),
                      MenuArt::Rounded(300, 24, 12, Color::Rgb(255, 226, 120), Color::Rgb(236, 150, 30))};
  menu->imageList[0] = Picture(w, st, "LowerStep", menu->spriteList[1], {320, 24}, {-160, 0});
  menu->imageList[1] = Picture(w, st, "UpperStep", menu->spriteList[0], {320, 24}, {160, 0});
  for (int i = 0; i < 3; ++i) Picture(w, st, "Stop", MenuArt::Dot(true), {40, 40}, {(i - 1) * 320.0f, 0});
  GameObject* handle = Node(w, st, "Handle", {90, 90}, {0, 0});
  handle->AddComponent<UiImage>()->sprite = MenuArt::Knob();
  // The handle takes no presses itself; the transparent image on the slider object, made next,
  // gives the whole bar an area to press.
  handle->GetComponent<UiImage>()->raycastTarget = false;
  auto* hit = sliderObject->AddComponent<UiImage>();
  hit->color = Color::Rgb(0, 0, 0, 0);
  auto* slider = sliderObject->AddComponent<Slider>();
  slider->targetGraphic = hit;
  slider->handleRect = handle->GetComponent<Widget>();
  slider->SetWholeNumbers(true);
  slider->SetMinValue(1);
  slider->SetMaxValue(3);
  // Set without notifying and before the listener is added, so building does not call
  // SetTournamentBet while the tier labels are still to be made below.
  slider->SetValueWithoutNotify(TournamentCanvasController::DefaultBetTier);
  slider->onValueChanged.AddListener([menu](float value) { menu->SetTournamentBet(value); });
  // OpenTournamentPanel reads the slider back through this object to apply the chosen tier again.
  bracket->tournamentBetSlider = sliderObject;

  for (int i = 0; i < 3; ++i) {
    // Left empty here; each label stands under its stop, at -320, 0 or 320.
    Text* tier = Label(w, page, "Tier" + std::to_string(i + 1), "", {260, 60}, {(i - 1) * 320.0f, -250}, 46, Light);
    menu->tournamentBetTexts[static_cast<size_t>(i)] = tier;
    Picture(w, tier->transform(), "Coin", IconArt::Get("Coin"), {44, 44}, {-100, 0});
  }
  // Holds tiers 2 and 3 only, so index 0 here is tier 2, unlike in tournamentBetTexts.
  menu->selectorLabels = {menu->tournamentBetTexts[1], menu->tournamentBetTexts[2]};

  // The tournament's own knock/spread switch.
  GameObject* knock = Node(w, page, "TournamentKnockSwitch", {760, 200}, {0, -400});
  auto* knockCont = knock->AddComponent<TournamentKnockController>();
  knockCont->knockActive = IconArt::Get("KnockActive");
  knockCont->knockDeactive = IconArt::Get("KnockPassive");
  knockCont->noKnockActive = IconArt::Get("SpreadActive");
  knockCont->noKnockDeactive = IconArt::Get("SpreadPassive");
  auto mode = [&](const char* name, const char* caption, float x, bool knockMode) {
    // The press handler copies knockMode because it outlives this function, while the outer lambda
    // may hold references as it is only called right below.
    Button* b = MakeButton(w, knock->transform(), name, nullptr, {140, 140}, {x, 20}, [knockMode] {
      TournamentKnockController* k = TournamentKnockController::Instance;
      if (!k) return;
      if (knockMode)
        k->TournamentKnockActive();
      else
        k->TournamentKnockPassive();
    });
    b->gameObject()->GetComponent<UiImage>()->color = Color::White();
    Label(w, b->transform(), "Caption", caption, {240, 60}, {0, -95}, 36, Cream);
  };
  mode("TournamentKnockButton", "Knock", -120, true);
  mode("TournamentSpreadButton", "Spread", 120, false);
  // The buttons were made without a picture, so this has to come after both of them and after the
  // four sprites are set.
  knockCont->SetTournamentButtonImage();
}

}  // namespace

GameObject* BuildTournamentPanel(World& w, Transform* canvasRoot, MainMenuController* menu, CanvasController* canvas) {
  GameObject* frameObject = nullptr;
  GameObject* panel = CenterPanel(w, canvasRoot, "Tournament",
                                  MenuArt::Rounded(static_cast<int>(W), static_cast<int>(TournamentPageHeight), 60,
                                                   Color::Rgb(70, 36, 130), Color::Rgb(30, 14, 70)),
                                  {W, TournamentPageHeight}, &frameObject);
  auto* bracket = panel->AddComponent<TournamentCanvasController>();
  bracket->goldFrame = TournamentArt::GoldFrame();
  bracket->botFrame = TournamentArt::WinnerFrame();
  bracket->anonymousAvatar = TournamentArt::AnonymousAvatar();
  auto* frame = frameObject->GetComponent<Widget>();
  Transform* f = frameObject->transform();

  // The frame: title, the player and the prize once joined, the close button.
  Label(w, f, "Title", "TOURNAMENT", {800, 100}, {0, 665}, 72, Gold);
  Picture(w, f, "AvatarFrame", TournamentArt::GoldFrame(), {120, 120}, {-360, 575});
  // The picture fits the gold ring's hole, which is 104 of 128 wide: about 97.5 in a frame of 120.
  canvas->tournamentAvatar = Picture(w, f, "PlayerAvatar", nullptr, {98, 98}, {-360, 575});
  Picture(w, f, "PrizeCoin", IconArt::Get("Coin"), {70, 70}, {-250, 575});
  bracket->tournamentBetReward = Label(w, f, "PrizeAmount", "", {420, 70}, {0, 575}, 52, Gold, true, TextAlign::Left);
  CloseButton(w, f, {440, 690}, [panel] {
    if (TournamentButtons()) TournamentButtons()->CloseTournamentPanel(panel);
  });

  // The strip: pivoted at its left edge, as tall as the panel.
  GameObject* strip = Node(w, panel->transform(), "SliderPanel", {5 * W + 100, 0}, {-0.5f * W, -20});
  auto* stripRect = strip->GetComponent<Widget>();
  stripRect->anchorMin = {0.5f, 0};
  stripRect->anchorMax = {0.5f, 1};
  stripRect->pivot = {0, 0.5f};
  auto* scroll = strip->AddComponent<ScrollView>();
  // The strip is its own content: the scroll view sits on the object that it moves.
  scroll->content = stripRect;
  scroll->vertical = false;
  Transform* s = strip->transform();
  GameObject* join = Page(w, s, "JoinPage", 0, frame);
  std::array<GameObject*, TournamentBracket::RoundCount> columns{};
  // One name per round; a larger RoundCount needs more names here, or the loop reads past the end.
  const char* names[] = {"Round1", "Round2", "Round3", "Final"};
  for (int r = 1; r <= TournamentBracket::RoundCount; ++r)
    columns[static_cast<size_t>(r - 1)] = Page(w, s, names[r - 1], r, frame);
  auto* sized = strip->AddComponent<ScaleSliderPanelInboundWhileJoin>();
  sized->tournamentCanvas = frame;
  sized->SliderPanel = columns[0]->GetComponent<Widget>();
  BuildJoinPage(w, join->transform(), menu, bracket);
  RoundColumn(w, columns[0]->transform(), 1, bracket, Grid(), {{290, 170}, 84});
  RoundColumn(w, columns[1]->transform(), 2, bracket, Grid(), {{290, 170}, 84});
  // Three tables stacked instead of the grid: 220 high at steps of 260, they leave 40 between
  // them.
  RoundColumn(w, columns[2]->transform(), 3, bracket, {{0, 260}, {0, 0}, {0, -260}}, {{620, 220}, 150});
  // The cup spans y 120 to 380, clear of the final's table, whose top edge is at -60 + 150 = 90.
  Picture(w, columns[3]->transform(), "Cup", TournamentArt::Cup(), {260, 260}, {0, 250});
  RoundColumn(w, columns[3]->transform(), 4, bracket, {{0, -60}}, {{760, 300}, 200});

  // The views: before joining, one page wide; once joined, from the frame's
  // right edge leftwards over the round columns only.
  GameObject* joinView = View(w, panel->transform(), "JoinViewport", W, 0.5f, 0);
  // Reaches from -1.5 W + 25 to 0.5 W. With round 1 centred the strip begins at -1.5 W, so its
  // left edge lies 25 outside this view.
  GameObject* bracketView = View(w, panel->transform(), "BracketViewport", 2 * W - 25, 1, 0.5f * W);
  bracketView->AddComponent<ScaleSliderPanelInboundWhileTournament>()->tournamentCanvas = frame;
  // The view for a player who has not joined; opening the panel and joining swap it through
  // SetViewport.
  scroll->viewport = joinView->GetComponent<Widget>();

  // The buttons: the gauge tucks behind JOIN until the player has joined.
  GameObject* buttons = Node(w, panel->transform(), "TournamentButtons", {600, 300}, {0, -640});
  Transform* b = buttons->transform();
  UiImage* gauge = Picture(w, b, "RoundGauge", IconArt::Get("PillGold"), {320, 84}, {5, -38});
  Label(w, gauge->transform(), "Label", "Round 1", {300, 70}, {0, 2}, 44, Color::White());
  bracket->tournamentRoundGauge = gauge->gameObject();
  Button* play = TextButton(
      w, b, "PlayTournamentButton", "Green", "PLAY", {460, 140}, {5, 8},
      [] {
        if (TableButtonHandler::Instance) TableButtonHandler::Instance->PlayTournament();
      },
      64);
  bracket->tournamentPlayButton = play->gameObject();
  Button* joinButton = TextButton(
      w, b, "JoinButton", "Green", "JOIN", {480, 150}, {5, -10},
      [panel] {
        if (TournamentButtons()) TournamentButtons()->OnJoinButtonPressed(panel);
      },
      64);
  bracket->tournamentJoinButton = joinButton->gameObject();
  // JOIN and PLAY share one place, so only one may show. Opening the panel chooses by
  // Data::IsTournament, and a successful join swaps them.
  play->gameObject()->SetActive(false);

  canvas->tournamentPanel = panel;
  return panel;
}

void BuildTournamentButton(World& w, Transform* parent, GameObject* panel) {
  GameObject* holder = Node(w, parent, "TournamentEntry", {200, 220}, SideSlots::LeftMiddle);
  auto* rect = holder->GetComponent<Widget>();
  // Both anchors at the parent's top centre, so the slot's offset counts from there whatever the
  // parent's size.
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  Button* open = MakeButton(w, holder->transform(), "TournamentButton", IconArt::Get("ButtonOrange"), {150, 150},
                            {0, 20}, [panel] {
                              if (TournamentButtons()) TournamentButtons()->OpenTournamentPanel(panel);
                            });
  Picture(w, open->transform(), "Cup", TournamentArt::Cup(), {110, 110}, {0, 4});
  Label(w, holder->transform(), "Caption", "Tournament", {240, 50}, {22, -80}, 30, Color::White())->oneLine = true;
}

}  // namespace mainmenu
