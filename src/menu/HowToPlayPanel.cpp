/*
 * Builds a panel of three tabs, each showing a carousel made from a list of pages. Every page is
 * built at once: the first stands in view, the others wait off to the side with alpha 0. The nodes
 * are appended to the lists of the CanvasController passed in, while the arrows look up
 * CanvasController::Instance when pressed. The tab buttons and the caller's showTab share one
 * function that shows one carousel and hides the rest.
 */
#include "menu/HowToPlayPanel.h"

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
#include "menu/MenuArt.h"
#include "menu/MenuButtonHandler.h"
#include "menu/MenuWidgets.h"
#include "profile/Economy.h"
#include "services/SoundManager.h"
#include "table/IconArt.h"

using namespace engine;

namespace mainmenu {

namespace {

// One carousel page. The picture callback runs once, while the carousel is built, and hangs its
// widgets under the 800 x 400 art node it is given.
struct Page {
  std::string title;
  std::string text;
  std::function<void(World&, Transform*)> picture;
};

// A row of small cards, centred, overlapping a little.
void CardRow(World& w, Transform* parent, const std::vector<std::pair<CardType, int>>& cards, Vector2 at,
             float height = 250, float spacing = 150) {
  // Keeps the card's 240 to 336 proportions: a height of 250 gives a width of about 179, so at the
  // default spacing of 150 neighbours overlap by about 29.
  float width = height * 240 / 336;
  // Half the row's span to the left of at.x: three cards at spacing 150 around 0 stand at -150, 0
  // and 150. The size is cast to float before 1 is taken off, so an empty list does not wrap
  // around.
  float first = at.x - spacing * (static_cast<float>(cards.size()) - 1) / 2;
  for (size_t i = 0; i < cards.size(); ++i)
    Picture(w, parent, "Card", HowToPlayArt::Card(cards[i].first, cards[i].second), {width, height},
            {first + spacing * static_cast<float>(i), at.y});
}

// The keyboard's keys as caps, each with what it does beneath it, in two rows.
void KeyCaps(World& w, Transform* parent) {
  struct Cap {
    const char* key;
    const char* does;
  };
  const Cap rows[2][4] = {{{"Left Right", "choose"}, {"Enter", "throw"}, {"D", "draw"}, {"P", "take"}},
                          {{"S", "sort"}, {"Q", "spread"}, {"K", "knock"}, {"F11", "full screen"}}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      // Centres the grid: the columns fall at x -292.5, -97.5, 97.5 and 292.5, the rows at y 110
      // and -90.
      const Vector2 at{(c - 1.5f) * 195.0f, 110.0f - r * 200.0f};
      UiImage* cap = Picture(w, parent, std::string("Key") + rows[r][c].key, IconArt::Get("PillGold"), {180, 84}, at);
      // The key's name is a child of the cap and moves with it; the caption hangs on the parent,
      // 72 below the cap's centre.
      Label(w, cap->transform(), "Label", rows[r][c].key, {170, 70}, {0, 2}, 32, Color::White());
      Label(w, parent, std::string("Does") + rows[r][c].key, rows[r][c].does, {190, 50}, {at.x, at.y - 72}, 30, Cream);
    }
}

// The order of this list is the order of the pages and of their dots. The last page passes KeyCaps
// itself, since its signature already fits the picture callback.
std::vector<Page> RulesPages() {
  using CT = CardType;
  return {
      {"Five cards each",
       "You play against two bots. Each of you holds five cards. Get rid of your cards, or hold the lowest total "
       "when the round ends. Aces count 1, court cards 10.",
       [](World& w, Transform* t) {
         // Five cards need a tighter row than the defaults: at height 220 each is about 157 wide,
         // and centres from -210 to 210 make the row about 577 wide, inside the 800 of the art
         // node.
         CardRow(w, t, {{CT::Spades, 1}, {CT::Hearts, 7}, {CT::Clubs, 9}, {CT::Diamonds, 12}, {CT::Hearts, 3}}, {0, 0},
                 220, 105);
       }},
      {"A run",
       "Three or more cards in a row, all of one suit, make a run. Aces are low: A-2-3 is a run, Q-K-A is not.",
       [](World& w, Transform* t) {
         CardRow(w, t, {{CT::Hearts, 4}, {CT::Hearts, 5}, {CT::Hearts, 6}}, {0, 0});
       }},
      {"A set", "Three or four cards of the same value make a set.",
       [](World& w, Transform* t) {
         CardRow(w, t, {{CT::Clubs, 7}, {CT::Diamonds, 7}, {CT::Spades, 7}}, {0, 0});
       }},
      {"Your turn",
       "Draw from the desk or take the top card of the discard pile. Lay down your runs and sets, then throw one "
       "card onto the discard pile.",
       [](World& w, Transform* t) {
         Picture(w, t, "Desk", HowToPlayArt::Back(), {180, 252}, {-200, 0});
         Picture(w, t, "Discard", HowToPlayArt::Card(CT::Diamonds, 9), {180, 252}, {0, 0});
         Icon(w, t, "Finger", {150, 150}, {190, -40});
       }},
      {"Moving cards",
       "Drag a card where it goes, or tap it and then tap where it goes. Double-tap the desk or the discard pile "
       "to take its card, double-tap a card in your hand to throw it.",
       [](World& w, Transform* t) {
         Picture(w, t, "Card", HowToPlayArt::Card(CT::Spades, 8), {180, 252}, {-60, 0});
         Icon(w, t, "Finger", {150, 150}, {40, -60});
       }},
      {"Your hand",
       "Complete runs and sets in your hand count 0: only the other cards make your total. SPREAD lays them on "
       "the table. SORT groups your hand by runs or by sets; its caption says which.",
       [](World& w, Transform* t) {
         // The row is moved left to make room for the icon: its last card ends near x 41 and the
         // icon starts at 100.
         CardRow(w, t, {{CT::Clubs, 7}, {CT::Diamonds, 7}, {CT::Spades, 7}}, {-120, 0}, 200, 90);
         Icon(w, t, "SpreadActive", {140, 140}, {170, 20});
       }},
      {"Laying off",
       "Add single cards to any run or set already on the table, yours or a bot's: drag the card onto it, or tap "
       "the card and then the set. Here the 7 joins the run.",
       [](World& w, Transform* t) {
         CardRow(w, t, {{CT::Hearts, 4}, {CT::Hearts, 5}, {CT::Hearts, 6}}, {-110, 0}, 220, 110);
         // 157 x 220 is the size CardRow gives its cards at height 220, so the loose 7 matches the
         // run. The run ends near x 79 and this card starts near 171, which leaves a visible gap.
         Picture(w, t, "LayOff", HowToPlayArt::Card(CT::Hearts, 7), {157, 220}, {250, 20});
         Icon(w, t, "Finger", {120, 120}, {300, -90});
       }},
      {"Knocking",
       "In knock games KNOCK opens after the round's first six moves, on your second or third turn, and lights "
       "once your cards total 13 or less. The lowest total wins, and a tie goes to you.",
       [](World& w, Transform* t) {
         // An example hand that may knock: 1 + 2 + 3 + 5 = 11, under the limit of 13 named in the
         // text. The 5 does not continue the row and the suits differ, so no card drops out of the
         // total.
         CardRow(w, t, {{CT::Clubs, 1}, {CT::Diamonds, 2}, {CT::Spades, 3}, {CT::Hearts, 5}}, {-100, 0}, 210, 100);
         Icon(w, t, "KnockActive", {150, 150}, {230, -40});
       }},
      {"Spread games",
       "In spread games nobody knocks: lay down and lay off until a hand runs empty. If the table stops moving, "
       "the lowest total wins.",
       [](World& w, Transform* t) {
         CardRow(w, t, {{CT::Hearts, 4}, {CT::Hearts, 5}, {CT::Hearts, 6}}, {-110, 0}, 200, 100);
         Icon(w, t, "SpreadActive", {140, 140}, {220, -30});
       }},
      {"Win the pot",
       "Every player puts in the bet; the winner takes all three. Each win is experience: level up to open "
       "the bigger rooms.",
       [](World& w, Transform* t) {
         Icon(w, t, "Trophy", {260, 260}, {0, 10});
         Icon(w, t, "Coin", {110, 110}, {-220, -60});
         Icon(w, t, "Coin", {110, 110}, {220, -60});
       }},
      {"Playing by keys",
       "Left and Right choose a card; Enter or Space throws it, or lays it off where the table lights up. In the "
       "menu, Left and Right turn the pages and Enter presses the ringed button. Backspace leaves the table.",
       KeyCaps},
  };
}

std::vector<Page> LeaguePages() {
  return {
      {"The league", "Play league games against 24 rivals. Every win earns you league points.",
       [](World& w, Transform* t) {
         Icon(w, t, "Trophy", {260, 260}, {0, 0});
       }},
      {"A seven-day season", "A season lasts seven days. The top three take gold prizes when it ends.",
       [](World& w, Transform* t) {
         Icon(w, t, "Star", {140, 140}, {-170, 0});
         Icon(w, t, "Star", {180, 180}, {0, 20});
         Icon(w, t, "Star", {140, 140}, {170, 0});
       }},
      {"Hearts", "A league game costs a heart when you lose or leave it. Below five, a heart comes back every hour.",
       [](World& w, Transform* t) {
         // Hearts at x -250, -125, 0, 125 and 250, one for each heart of a full count.
         for (int i = 0; i < 5; ++i) Icon(w, t, "Heart", {110, 110}, {(i - 2) * 125.0f, 0});
       }},
  };
}

// The prize multiple is read from Economy when the list is built, so its text follows that
// constant. The number of rounds is written out in the texts and in the star loop, so a change
// there has to be made by hand in each.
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
       [](World& w, Transform* t) {
         Icon(w, t, "Finger", {180, 180}, {0, 0});
       }},
  };
}

// Borrowed pointers to the lists a carousel fills. None may be null, and entry i of each list
// belongs to page i.
struct CarouselParts {
  std::vector<GameObject*>* pictures;
  std::vector<GameObject*>* texts;
  std::vector<UiImage*>* dots;
};

// Builds the pages under one holder and appends picture, text and dot of each to the caller's
// lists. The lists are not cleared first, so they must be empty for page i to sit at index i.
GameObject* BuildInfoCarousel(World& w, Transform* frame, const std::string& tag, const std::vector<Page>& pages,
                              CarouselParts parts, std::function<void()> left, std::function<void()> right) {
  GameObject* holder = Node(w, frame, tag, {900, 1000}, {0, -90});
  holder->tag = tag;
  holder->AddComponent<UiImage>()->color = Color::Rgb(0, 0, 0, 0);
  // The tab switch looks up this group on the holder and uses it without a null check, so every
  // carousel needs one.
  holder->AddComponent<PanelGroup>();
  holder->AddComponent<FingerTracking>();
  Transform* t = holder->transform();
  for (size_t i = 0; i < pages.size(); ++i) {
    // Page 0 starts in view. The others start at x 2000, well outside the holder's width of 900,
    // and their groups are transparent as well.
    float x = i == 0 ? 0.0f : 2000.0f;
    GameObject* picture = Node(w, t, "Picture" + std::to_string(i), {800, 520}, {x, 170});
    picture->AddComponent<PanelGroup>()->alpha = i == 0 ? 1.0f : 0.0f;
    Label(w, picture->transform(), "Title", pages[i].title, {800, 80}, {0, 215}, 56, Gold);
    GameObject* art = Node(w, picture->transform(), "Art", {800, 400}, {0, -40});
    // Every page must have a callback, since calling an empty std::function throws.
    pages[i].picture(w, art->transform());
    parts.pictures->push_back(picture);

    GameObject* text = Node(w, t, "Text" + std::to_string(i), {760, 300}, {x, -250});
    text->AddComponent<PanelGroup>()->alpha = i == 0 ? 1.0f : 0.0f;
    Label(w, text->transform(), "Body", pages[i].text, {720, 300}, {0, 0}, 40, Cream, false);
    parts.texts->push_back(text);

    // Dots stand 50 apart around the centre: three pages give -50, 0 and 50, the eleven rules
    // pages run from -250 to 250. Only the first dot starts lit.
    parts.dots->push_back(Picture(w, t, "Dot" + std::to_string(i), MenuArt::Dot(i == 0), {34, 34},
                                  {(static_cast<float>(i) - (static_cast<float>(pages.size()) - 1) / 2) * 50, -440}));
  }
  Button* l = MakeButton(w, t, "Left", MenuArt::Arrow(false), {100, 100}, {-400, 170}, std::move(left));
  Button* r = MakeButton(w, t, "Right", MenuArt::Arrow(true), {100, 100}, {400, 170}, std::move(right));
  // Comes after the loop, when the dot list is complete and both arrows exist.
  AddPageArrows(holder, parts.dots, l, r);
  return holder;
}

}  // namespace

// Neither canvas nor showTab may be null: the addresses of the canvas's lists are taken here, and
// showTab is written through at the end. The holders, the names and the tab numbers share one
// order: 0 rules, 1 league, 2 tournament.
GameObject* BuildHowToPanel(World& w, Transform* canvasRoot, CanvasController* canvas, GameObject* rooms,
                            std::function<void(int)>* showTab) {
  GameObject* frame = nullptr;
  GameObject* panel = CenterPanel(w, canvasRoot, "HowToPlay", IconArt::Get("Panel"), {940, 1400}, &frame);
  Transform* f = frame->transform();
  Label(w, f, "Title", "How to play", {800, 90}, {0, 600}, 66, Gold);

  // Looks the controller up at each press instead of keeping a pointer, so an arrow pressed while
  // there is no controller does nothing.
  auto cc = [] { return CanvasController::Instance; };
  GameObject* rules = BuildInfoCarousel(
      w, f, "HowToPlay", RulesPages(), {&canvas->howToImages, &canvas->howToTexts, &canvas->dotsHowTo},
      [cc] {
        if (cc()) cc()->LeftHowTo();
      },
      [cc] {
        if (cc()) cc()->RightHowTo();
      });
  GameObject* league = BuildInfoCarousel(
      w, f, "LeagueInfo", LeaguePages(), {&canvas->LeagueInfos, &canvas->LeagueInfoTexts, &canvas->dotsLeagueInfo},
      [cc] {
        if (cc()) cc()->LeftLeagueInfo();
      },
      [cc] {
        if (cc()) cc()->RightLeagueInfo();
      });
  GameObject* tournament = BuildInfoCarousel(
      w, f, "TournamentInfo", TournamentPages(),
      {&canvas->TournamentInfos, &canvas->TournamentInfoTexts, &canvas->dotsTournamentInfo},
      [cc] {
        if (cc()) cc()->LeftTournamentInfo();
      },
      [cc] {
        if (cc()) cc()->RightTournamentInfo();
      });

  // Three tabs: the rules, and what the league and the tournament are about.
  std::vector<GameObject*> holders{rules, league, tournament};
  std::vector<Text*> tabLabels;
  // The buttons need this function and the function needs their labels, so an empty one is shared
  // first and filled after the loop. Each button holds a reference to it, as does the function
  // handed to the caller, so it lives on after this call returns.
  auto show = std::make_shared<std::function<void(int)>>();
  const char* names[3] = {"Rules", "League", "Tournament"};
  for (int i = 0; i < 3; ++i) {
    // The tabs are 280 wide at x -290, 0 and 290, which leaves 10 between them.
    Button* tab = MakeButton(w, f, std::string("Tab") + names[i], IconArt::Get("Pill"), {280, 84},
                             {(i - 1) * 290.0f, 500}, [show, i] {
                               SoundManager::Play("button");
                               (*show)(i);
                             });
    tabLabels.push_back(Label(w, tab->transform(), "Label", names[i], {270, 70}, {0, 2}, 34, Color::White()));
  }
  *show = [holders, tabLabels](int which) {
    // A number outside 0 to 2 matches no holder, so it hides all three carousels and dims all
    // three labels.
    for (size_t i = 0; i < holders.size(); ++i) {
      auto* group = holders[i]->GetComponent<PanelGroup>();
      if (static_cast<int>(i) == which)
        group->Show();
      else
        group->Hide();
      tabLabels[i]->color = static_cast<int>(i) == which ? Gold : Color::Rgb(255, 255, 255, 150);
    }
  };
  (*show)(0);

  PanelCloseButton(w, f, {410, 640}, panel, rooms);
  *showTab = [show](int which) { (*show)(which); };
  return panel;
}

}  // namespace mainmenu
