// The menu scene on the virtual clock: the door checks of the five betting
// rooms, the room carousel and its locks, the bet panel's range, the
// settings drop-down and its toggles, and the wins-to-level message.
#include <gtest/gtest.h>

#include "engine/KeyValueStore.h"
#include "engine/Screen.h"
#include "menu/CanvasController.h"
#include "menu/FingerTracking.h"
#include "menu/MainMenuController.h"
#include "menu/MenuButtonHandler.h"
#include "menu/MenuTestSupport.h"
#include "menu/PageArrows.h"
#include "menu/StatisticsPanel.h"
#include "profile/GameStatistics.h"
#include "services/SoundManager.h"

using namespace menu_testing;

namespace {

// Drives the real menu scene through its buttons and touches, then reads the result from the
// labels, the static Data record, the store and the log. Most tests open a fresh menu with a
// chosen purse and experience, turn the carousel to a room and press something there. This helper
// does the turning: it counts from room 0, where a fresh menu starts, and waits 0.3 seconds after
// each press so that one turn ends before the next begins. Its assertion leaves only the helper,
// not the test that called it.
void TurnRoomsTo(engine::World& world, int room) {
  engine::Transform* rooms = FindAnywhere(world, "ChipBasedRooms")->transform();
  for (int i = 0; i < room; ++i) {
    rooms->Find("Right")->gameObject()->GetComponent<engine::Button>()->Press();
    world.Run(0.3f);
  }
  ASSERT_EQ(CanvasController::ChipBasedRoomIndex, room);
}

// Reaches the lock by position: the page's first child is the picture, and the picture's third
// child is the lock. Reordering those children in the scene breaks this lookup.
bool LockShown(engine::World& world, int room) {
  engine::GameObject* page = FindAnywhere(world, "Room" + std::to_string(room));
  return page->transform()->GetChild(0)->GetChild(2)->gameObject()->activeSelf();
}

// Needs both the right clip and a running player, because a player that has stopped may still hold
// the clip it played last.
bool Playing(const char* sound) {
  auto clip = SoundManager::Instance->SelectSound(sound);
  for (auto* player : SoundManager::Instance->Players())
    if (player->clip == clip && player->isPlaying()) return true;
  return false;
}

}  // namespace

// Walks up to each room's door with a given purse and level. The rows stand on both sides of a
// limit: 199 gold is refused in room 1 and 200 let in, 2999 is refused in room 2 and 3000 let in.
// Experience 5 gives level 3, one short of the 4 that room 1 asks for.
TEST(MainMenu, RoomDoorChecksByLevelAndGold) {
  struct Case {
    int room;
    int experience;  // level 3 at 5, 4 at 10, 6 at 26, 7 at 37, 8 at 50, 10 at 100, 11 at 101
    int64_t gold;
    bool opens;
    std::string warning;
    int64_t goldAfter;
  };
  const std::string noGold = "You don't have enough gold to play in this room!";
  const Case cases[] = {
      {0, 1, 30, true, "", 50},  // the bronze room tops small purses up to 50
      {0, 1, 0, true, "", 50},
      {0, 1, 51, true, "", 51},
      {1, 5, 1000, false, "You need to be at least level 4 to play in this room!", 1000},
      {1, 10, 199, false, noGold, 199},
      {1, 10, 200, true, "", 200},
      {2, 26, 2999, false, noGold, 2999},
      {2, 26, 3000, true, "", 3000},
      {3, 37, 20000, false, "You need to be at least level 8 to play in this room!", 20000},
      {3, 50, 10000, true, "", 10000},
      {4, 100, 90000, false, "You need to be at least level 11 to play in this room!", 90000},
      {4, 101, 40000, false, noGold, 40000},
      {4, 101, 50000, true, "", 50000},
  };
  // Indexed by room number, so the order must follow the rooms.
  const char* analytics[] = {"bronze", "silver", "gold", "sapphire", "diamond"};
  for (const Case& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.room) + ", experience " + std::to_string(c.experience) + ", gold " +
                 std::to_string(c.gold));
    auto world = GameWorld();
    OpenMenu(*world, c.gold, c.experience);
    TurnRoomsTo(*world, c.room);
    // The expected kind of refusal is taken from the message: only the level warnings contain the
    // word "level". A short purse gives a warning too, but it must not put a lock on the page.
    bool levelRefused = c.warning.find("level") != std::string::npos;
    EXPECT_EQ(LockShown(*world, c.room), levelRefused);
    Press(*world, "PlayRoom");
    EXPECT_EQ(Shown(*world, "Play"), c.opens);
    // Data::PlayerBet holds the player's gold here, not a stake. In room 0 a purse of 30 becomes
    // 50, while 51 is left as it is. Elsewhere the door takes nothing.
    EXPECT_EQ(Data::PlayerBet, c.gold < 50 && c.room == 0 ? 50 : c.goldAfter);
    if (!c.opens) {
      EXPECT_EQ(WarningLine(), c.warning);
      EXPECT_TRUE(Playing("lock"));
    }
    world->Run(0.7f);  // the lock shakes and settles back
    // The press is logged whether or not the door opens, but the choice of a room only when it
    // does.
    EXPECT_EQ(Logged("click[open=Play]"), true);
    EXPECT_EQ(Logged(std::string("choose_room[room=") + analytics[c.room] + "]"), c.opens);
    engine::GameObject* lock =
        FindAnywhere(*world, "Room" + std::to_string(c.room))->transform()->GetChild(0)->GetChild(2)->gameObject();
    // The lock has to end upright. A shake that left a small tilt behind would add up over
    // repeated refusals.
    EXPECT_NEAR(lock->transform()->localEulerAngles().z, 0, 1e-3);
  }
}

// Each room's page, its title and the table art's picture all come from the one row of the room.
TEST(MainMenu, EachRoomPageShowsItsNameRangeLevelAndPicture) {
  // The range and level stand in labels inside a pill and a gauge, each as the first child, so
  // they are reached through their parents.
  const struct {
    int room;
    const char* name;
    const char* range;
    const char* level;
    const char* picture;
  } cases[] = {
      {0, "Bronze Room", "Bets 50 - 200", "Level 1+", "Rooms/0_Bronze"},
      {1, "Silver Room", "Bets 200 - 3000", "Level 4+", "Rooms/1_Silver"},
      {2, "Gold Room", "Bets 3000 - 10000", "Level 6+", "Rooms/2_Gold"},
      {3, "Sapphire Room", "Bets 10000 - 50000", "Level 8+", "Rooms/3_Sapphire"},
      {4, "Diamond Room", "Bets 50000 - 250000", "Level 11+", "Rooms/4_Diamond"},
  };
  auto world = GameWorld();
  OpenMenu(*world, 1000, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No turning is needed here: all five pages exist from the start and carry their texts while
    // they are out of view.
    engine::Transform* picture = FindAnywhere(*world, "Room" + std::to_string(c.room))->transform()->GetChild(0);
    EXPECT_EQ(picture->Find("RangePill")->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text, c.range);
    EXPECT_EQ(picture->Find("Gauge")->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text, c.level);
    const engine::SpritePtr& sprite = picture->gameObject()->GetComponent<engine::UiImage>()->sprite;
    // Stops the test before the sprite's name is read through a null pointer.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, c.picture);
    EXPECT_STREQ(CanvasController::RoomName(c.room), c.name);
  }
  // The player is only level 1, so this also shows that a locked room can be turned to and puts
  // its name in the title.
  TurnRoomsTo(*world, 4);
  EXPECT_EQ(CanvasController::Instance->roomTypeText->text, "Diamond Room");
}

// A refusal at a room's door floats up clear of that room's labels (level
// gauge, bet range, room name) and of the top bar for as long as it shows.
TEST(MainMenu, TheWarningAtARoomsDoorCoversNoneOfItsLabels) {
  const struct {
    int room;
    int experience;
    int64_t gold;
  } cases[] = {{1, 1, 1000}, {2, 10, 1000}, {4, 1, 1000}, {1, 10, 100}};  // three locks, a short purse
  for (const auto& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.room) + ", experience " + std::to_string(c.experience));
    auto world = GameWorld();
    OpenMenu(*world, c.gold, c.experience);
    TurnRoomsTo(*world, c.room);
    engine::Transform* picture = FindAnywhere(*world, "Room" + std::to_string(c.room))->transform()->GetChild(0);
    // The boxes are measured once, before the press, so the labels are taken to stay where they
    // are. Only the warning is measured again on each frame.
    const std::pair<const char*, engine::UiRect> labels[] = {
        {"level gauge", picture->Find("Gauge")->gameObject()->GetComponent<engine::Widget>()->CanvasBounds()},
        {"bet range", picture->Find("RangePill")->gameObject()->GetComponent<engine::Widget>()->CanvasBounds()},
        {"room name", FindAnywhere(*world, "RoomName")->GetComponent<engine::Widget>()->CanvasBounds()},
        {"gold and level", FindAnywhere(*world, "TopBar")
                               ->transform()
                               ->Find("Shade")
                               ->gameObject()
                               ->GetComponent<engine::Widget>()
                               ->CanvasBounds()}};
    Press(*world, "PlayRoom");
    // Without a warning the loop below would have nothing to follow, and the test could pass
    // without looking at anything.
    ASSERT_FALSE(WarningLine().empty());
    engine::Text* line = ButtonController::Instance->WarningText;
    // Keeps only the first overlap, with its time and height, so a failure gives one clear message
    // instead of one for each frame.
    std::string covered;
    for (float t = 0; t < 3.5f && line->gameObject()->activeInHierarchy(); t += Frame) {
      const engine::UiRect box = line->widget()->CanvasBounds();
      // Two boxes overlap when each begins before the other ends, both across and down. The
      // comparisons are strict, so boxes that merely touch do not count: a line ending at 150 is
      // clear of a label starting at 150.
      for (const auto& [name, label] : labels)
        if (covered.empty() && box.x < label.xMax() && label.x < box.xMax() && box.y < label.yMax() &&
            label.y < box.yMax())
          covered = std::string(name) + " at " + std::to_string(t) + " s (line " + std::to_string(box.y) + ".." +
                    std::to_string(box.yMax()) + ")";
      EXPECT_TRUE(box.y >= 0 && box.yMax() <= engine::CanvasHeight) << "off the canvas at " << t << " s";
      world->Tick(Frame);
    }
    EXPECT_EQ(covered, "");
    // The loop also ends after 3.5 seconds, so this tells a warning that has gone from one that is
    // still showing.
    EXPECT_FALSE(line->gameObject()->activeInHierarchy()) << "the line fades away";
  }
}

// Experience 26 is level 6 and 20000 gold is well above the 3000 needed, so the door of room 2
// opens and the panel takes that room's range.
TEST(MainMenu, BetPanelTakesTheRoomsRangeAndTheBetFollowsTheSlider) {
  auto world = GameWorld();
  // Set before the menu opens, and below the room's range on purpose, so that the panel has
  // something to correct.
  Data::Bet = 50;
  OpenMenu(*world, 20000, 26);
  TurnRoomsTo(*world, 2);
  Press(*world, "PlayRoom");
  ASSERT_TRUE(Shown(*world, "Play"));
  auto* slider = FindAnywhere(*world, "BetSlider")->GetComponent<engine::Slider>();
  EXPECT_EQ(slider->minValue(), 3000);
  EXPECT_EQ(slider->maxValue(), 10000);
  EXPECT_EQ(Data::Bet, 3000);  // the old bet was below the range
  // Moving the slider must reach the record, the bet label and the pot together. Three stakes make
  // the pot: 3 * 4250 = 12750.
  slider->SetValue(4250);
  EXPECT_EQ(Data::Bet, 4250);
  EXPECT_EQ(MainMenuController::Instance->bet->text, "4250");
  EXPECT_EQ(FindAnywhere(*world, "Pot")->GetComponent<engine::Text>()->text, "Winner takes 12750");
  Press(*world, "SpreadModeButton");
  EXPECT_FALSE(Data::Knock);
  EXPECT_EQ(Data::Type, GameType::Spread);
  Press(*world, "KnockModeButton");
  EXPECT_TRUE(Data::Knock);

  // Closing and choosing the bronze room brings the small range back, the bet inside it.
  engine::GameObject* frame = FindAnywhere(*world, "Play")->transform()->GetChild(0)->gameObject();
  frame->transform()->Find("Close")->gameObject()->GetComponent<engine::Button>()->Press();
  world->Run(0.1f);
  EXPECT_FALSE(Shown(*world, "Play"));
  // Two turns lead from room 2 to room 0. Each waits for its slide to end before the next is asked
  // for.
  CanvasController::Instance->LeftChipBasedRoom();
  world->Run(0.3f);
  CanvasController::Instance->LeftChipBasedRoom();
  world->Run(0.3f);
  Press(*world, "PlayRoom");
  EXPECT_EQ(slider->minValue(), 50);
  EXPECT_EQ(slider->maxValue(), 200);
  // The bet was 4250, above the new range, so it is brought down to the top of it. Earlier a bet
  // of 50 was raised to 3000, so both ends are held.
  EXPECT_EQ(Data::Bet, 200);
}

TEST(MainMenu, RoomCarouselTurnsWithArrowsAndDragsAndRedrawsItsLock) {
  auto world = GameWorld();
  OpenMenu(*world, 1000, 37);  // level 7: rooms 0-2 open, 3 and 4 locked
  CanvasController* canvas = CanvasController::Instance;
  struct Step {
    int finger;  // 0 is the mouse
    float dx;
    int room;
  };
  const engine::Vector2 start{540, 1000};
  // The arrows' component sits on the parent that holds the room pages, so it is reached through
  // the first page.
  auto* arrows = canvas->chipBasedRooms[0]->transform()->parent()->gameObject()->GetComponent<PageArrows>();
  ASSERT_NE(arrows, nullptr);
  // All steps run on the same menu, so each room number builds on the step before and the rows
  // cannot be reordered. A drag to the left goes to the next room and one to the right goes back.
  // The limit is 50 pixels: 49 snaps back, 50 turns.
  const Step steps[] = {
      {0, -49, 0}, {3, -49, 0},                             // short drags snap back
      {0, -50, 1}, {3, -50, 2},                             // long enough: the next room
      {0, 49, 2},  {3, 50, 1},                              // back again
      {0, -50, 2}, {0, -50, 3}, {0, -50, 4}, {0, -200, 4},  // the last room: no turn
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("finger " + std::to_string(s.finger) + " by " + std::to_string(s.dx));
    DragX(*world, s.finger, start, s.dx);
    EXPECT_EQ(CanvasController::ChipBasedRoomIndex, s.room);
    EXPECT_EQ(canvas->roomTypeText->text, CanvasController::RoomName(s.room));
    // The flag must be up again once the slide has ended, also after a drag that only snapped
    // back, or the next step's drag would be ignored.
    EXPECT_TRUE(FingerTracking::SwapDone);
    engine::GameObject* page = canvas->chipBasedRooms[static_cast<size_t>(s.room)];
    EXPECT_NEAR(page->transform()->localPosition().x, 0, 1e-3);
    // The lock has to be right for the room now in view, whichever way it was reached. Level 7
    // falls short of the 8 that room 3 asks for.
    EXPECT_EQ(LockShown(*world, s.room), s.room >= 3);
    // Checking all five dots catches one left lit from the room before.
    for (int d = 0; d < 5; ++d)
      EXPECT_EQ(canvas->dotsChipBasedRooms[static_cast<size_t>(d)]->sprite,
                d == s.room ? canvas->activeDotHowTo : canvas->passiveDotHowTo);
    // The arrows dim where there is no room beyond.
    world->Tick(Frame);
    EXPECT_FLOAT_EQ(arrows->left->color.a, s.room == 0 ? PageArrows::DimAlpha : 1.0f);
    EXPECT_FLOAT_EQ(arrows->right->color.a, s.room == 4 ? PageArrows::DimAlpha : 1.0f);
  }
  // A drag that has not let go follows the finger, at most 400 pixels.
  world->input().BeginTouch(0, start);
  world->Tick(Frame);
  world->input().MoveTouch(0, {start.x + 600, start.y});
  world->Run(0.2f);
  // The finger moved 600 but the page stops at 400. The touch is still down, so no turn has
  // happened yet.
  EXPECT_NEAR(canvas->chipBasedRooms[4]->transform()->localPosition().x, 400, 1e-3);
  world->input().EndTouch(0);
  world->Run(0.5f);
  // On release the long drag to the right counts as a step back from room 4, and it moves one room
  // only, however far the finger went.
  EXPECT_EQ(CanvasController::ChipBasedRoomIndex, 3);
}

// The rules and the league pages are separate carousels with an index each. Only the one in view
// may answer a drag, which is why the other indexes are checked as well.
TEST(MainMenu, HowToPlayPagesTurnByDragAndTheirTabsSwitchCarousels) {
  auto world = GameWorld();
  OpenMenu(*world, 1000, 1);
  Press(*world, "HowToButton");
  ASSERT_TRUE(Shown(*world, "HowToPlay"));
  CanvasController* canvas = CanvasController::Instance;
  const engine::Vector2 start{540, 1100};
  DragX(*world, 0, start, -49);
  EXPECT_EQ(canvas->_howToIndex, 0);
  EXPECT_NEAR(canvas->howToImages[0]->transform()->localPosition().x, 0, 1e-3);
  DragX(*world, 0, start, -50);
  EXPECT_EQ(canvas->_howToIndex, 1);
  // The texts slide together with the pictures. Once the turn is over, the second text must be
  // centred as well.
  EXPECT_NEAR(canvas->howToTexts[1]->transform()->localPosition().x, 0, 1e-3);
  // The rooms beneath the panel do not move meanwhile.
  EXPECT_EQ(CanvasController::ChipBasedRoomIndex, 0);

  Press(*world, "TabLeague");
  DragX(*world, 0, start, -60);
  EXPECT_EQ(canvas->_leagueInfoIndex, 1);
  EXPECT_EQ(canvas->_howToIndex, 1);  // the hidden rules carousel stays where it was
  Press(*world, "HowToButton");       // opening again starts every carousel afresh
  EXPECT_EQ(canvas->_howToIndex, 0);
  EXPECT_EQ(canvas->_leagueInfoIndex, 0);
}

// Works through the drop-down by child number: 0 is the background, 1 the hint toggle, 3 the sound
// toggle and 5 the wheel that opens and shuts it. The order of those children must stay as it is.
TEST(MainMenu, SettingsDropDownAndItsToggles) {
  auto world = GameWorld();
  OpenMenu(*world, 1000, 1);
  engine::GameObject* settings = FindAnywhere(*world, "Settings");
  engine::Transform* t = settings->transform();
  auto* sound = t->GetChild(3)->gameObject()->GetComponent<engine::Toggle>();
  ASSERT_TRUE(sound->isOn());

  // Opening stretches the background from 150 to 600 and spreads the controls below the wheel. A
  // full second leaves time for the slide to finish.
  t->GetChild(5)->gameObject()->GetComponent<engine::Button>()->Press();
  world->Run(1.0f);
  EXPECT_NEAR(t->GetChild(0)->gameObject()->GetComponent<engine::Widget>()->size.y, 600, 0.5f);
  engine::Transform* speed = t->GetChild(0)->Find("Speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_NEAR(speed->localPosition().y, -530, 0.5f);
  EXPECT_NEAR(t->GetChild(1)->localPosition().y, -385, 0.5f);
  EXPECT_NEAR(t->GetChild(3)->localPosition().y, -240, 0.5f);
  // The wheel makes one whole turn, -360 to open and 360 to shut. The angle is read with its full
  // turn and not brought back to 0, so the direction can be told.
  EXPECT_NEAR(t->GetChild(5)->localEulerAngles().z, -360, 0.5f);
  EXPECT_TRUE(Logged("click[open=settings]"));

  sound->Press();
  EXPECT_FALSE(Data::Sound);
  // The default given here is the opposite of the expected value, so a key that was never written
  // fails the check. The same goes for the hint and speed keys below.
  EXPECT_EQ(world->store().GetInt("sound", 1), 0);
  t->GetChild(1)->gameObject()->GetComponent<engine::Toggle>()->Press();
  EXPECT_FALSE(Data::Autohint);
  EXPECT_EQ(world->store().GetInt("autohint", 1), 0);
  // One press steps the stored speed from 0 to 1, and the label and the message must change with
  // it.
  speed->gameObject()->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(world->store().GetInt("gameSpeed", 0), 1);
  EXPECT_EQ(speed->Find("Label")->gameObject()->GetComponent<engine::Text>()->text, "2x");
  EXPECT_EQ(WarningLine(), "Game speed: Fast");

  // Pressing the same wheel again folds everything back, with the toggles and the speed button at
  // the one height of -75.
  t->GetChild(5)->gameObject()->GetComponent<engine::Button>()->Press();
  world->Run(1.0f);
  EXPECT_NEAR(t->GetChild(0)->gameObject()->GetComponent<engine::Widget>()->size.y, 150, 0.5f);
  EXPECT_NEAR(t->GetChild(1)->localPosition().y, -75, 0.5f);
  EXPECT_NEAR(t->GetChild(3)->localPosition().y, -75, 0.5f);
  EXPECT_NEAR(speed->localPosition().y, -75, 0.5f);  // folded away under the wheel
  EXPECT_NEAR(t->GetChild(5)->localEulerAngles().z, 360, 0.5f);
}

// One win counts as one point of experience. The levels used in these tests start at a square plus
// one: 2, 5, 10, 17, 26. From 2 the next is 5, so 3 wins are missing, and from 10 it is 17, so 7
// are. The rows with one win left also check the singular "game".
TEST(MainMenu, WinsToTheNextLevel) {
  const std::pair<int, std::string> cases[] = {
      {1, "You need to win 1 more game to level up!"},
      {2, "You need to win 3 more games to level up!"},
      {4, "You need to win 1 more game to level up!"},
      {10, "You need to win 7 more games to level up!"},
  };
  for (const auto& [experience, message] : cases) {
    auto world = GameWorld();
    OpenMenu(*world, 1000, experience);
    Press(*world, "LevelBadge");
    EXPECT_EQ(WarningLine(), message);
  }
}

// Shows the same button with the network off and then on. Offline the panel stays shut and a
// message takes its place.
TEST(MainMenu, EarnGoldPanelNeedsTheNetwork) {
  auto world = GameWorld();
  OpenMenu(*world, 1000, 1);
  EXPECT_TRUE(Logged("player_chip[chip=1000]"));
  EXPECT_TRUE(Logged("player_level[level=1]"));

  // Replaces the device's own answer, so the test does not depend on the machine that runs it. The
  // override outlives this world, which is why the test resets it at the end.
  engine::Device::SetNetworkReachableOverride(false);
  Press(*world, "FreeGold");
  EXPECT_FALSE(Shown(*world, "EarnGold"));
  EXPECT_EQ(WarningLine(), "No internet connection");
  EXPECT_TRUE(Logged("clickEarnGold but internet not reachable"));

  engine::Device::SetNetworkReachableOverride(true);
  Press(*world, "FreeGold");
  EXPECT_TRUE(Shown(*world, "EarnGold"));
  EXPECT_TRUE(Logged("click[type=Watch&Earn]"));
  auto* watch = world->FindWithTag("Watch")->GetComponent<engine::Button>();
  // Switched off by hand to see whether the panel's regular refresh turns it on again within 0.6
  // seconds.
  watch->interactable = false;
  world->Run(0.6f);
  EXPECT_TRUE(watch->interactable);  // the refresh keeps it pressable
  engine::Device::Reset();
}

// Uses a bare controller with only its labels, since the sums need no scene. The three bets double
// from the lowest, the choice counts from 1, and the prize is 25 times the chosen bet: 300 * 25 =
// 7500, shown as 7.5K. One gold piece above 4800 lifts the lowest bet from 200 to 300.
TEST(MainMenu, TournamentEntryBetsAndPrize) {
  struct Case {
    int64_t gold;
    int choice;
    int64_t bet;
    const char* labels[3];
    const char* prize;
  };
  const Case cases[] = {
      {4800, 1, 200, {"200", "400", "800"}, "5K"},
      {4800, 3, 800, {"200", "400", "800"}, "20K"},
      {4801, 1, 300, {"300", "600", "1200"}, "7.5K"},
      {100000, 2, 12400, {"6200", "12400", "24800"}, "310K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    auto world = testing_support::MakeWorld();
    auto* menu = world->CreateObject("Menu")->AddComponent<MainMenuController>();
    // The loop takes each pointer by reference, so the new label is stored in the controller's own
    // array.
    for (auto*& label : menu->tournamentBetTexts) label = world->CreateObject("Bet")->AddComponent<engine::Text>();
    menu->tournamentBetReward = world->CreateObject("Prize")->AddComponent<engine::Text>();
    Data::PlayerBet = c.gold;
    Data::IsTournament = 0;
    menu->SetTournamentBet(static_cast<float>(c.choice));
    EXPECT_EQ(Data::TournamentBet, c.bet);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(menu->tournamentBetTexts[i]->text, c.labels[i]);
    EXPECT_EQ(menu->tournamentBetReward->text, c.prize);
  }
  // Rounds down, never to the nearest: 299 gives 200.
  EXPECT_EQ(MainMenuController::HundredFloor(299), 200);
  EXPECT_EQ(MainMenuController::PrizeText(7500), "7.5K");
}

// SwapDone is static and so outlives the scene. It is down while a page slides and comes up again
// when the slide ends, but a slide that is killed never gets there. The new menu has to raise it
// itself, or no drag would be answered.
TEST(MainMenu, APageTurnCutShortByLeavingDoesNotLockTheCarouselsOfTheNextMenu) {
  auto world = GameWorld();
  OpenMenu(*world, 1000, 1);
  CanvasController::Instance->RightChipsBasedRoom();
  EXPECT_FALSE(FingerTracking::SwapDone);
  world->tweens().KillAll();  // as leaving for the table does
  world->LoadSceneNow(MainSceneName);
  world->Run(0.3f);
  DragX(*world, 0, {540, 1000}, -80);
  // A drag of 80 is past the limit of 50, so the room can only still be 0 if the carousel is
  // locked.
  EXPECT_EQ(CanvasController::ChipBasedRoomIndex, 1);
}

// A finger dragged past the limit and back: the page follows at most 400
// pixels but the sum of the finger's moves is kept, so coming back puts the
// page under the finger and letting go of a short drag re-centres it. The
// rooms behave as the information pages do.
TEST(MainMenu, APageDraggedPastTheLimitAndBackSitsUnderTheFinger) {
  // Each carousel gets a start height of its own, so that the finger goes down on its pages.
  const struct {
    const char* carousel;
    engine::Vector2 start;
  } cases[] = {{"rooms", {540, 1000}}, {"how to play", {540, 1100}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.carousel);
    auto world = GameWorld();
    OpenMenu(*world, 1000, 1);
    CanvasController* canvas = CanvasController::Instance;
    engine::GameObject* page = canvas->chipBasedRooms[0];
    if (std::string(c.carousel) == "how to play") {
      Press(*world, "HowToButton");
      page = canvas->howToImages[0];
    }
    const struct {
      float fingerAt;  // from where it went down
      // Positions count from where the finger went down. After 450 the page is held at 400. Coming
      // back to 30 must give 30. Taking the 420 pixels of the way back from the held 400 would
      // give -20 instead.
      float pageAt;
    } moves[] = {{450, 400}, {30, 30}, {-20, -20}};
    world->input().BeginTouch(0, c.start);
    world->Tick(Frame);
    for (const auto& m : moves) {
      world->input().MoveTouch(0, {c.start.x + m.fingerAt, c.start.y});
      world->Run(0.1f);
      EXPECT_NEAR(page->transform()->localPosition().x, m.pageAt, 1e-3) << "finger at " << m.fingerAt;
    }
    // The finger lets go at -20, short of the 50 needed for a turn, although it was 450 away
    // earlier. Only the final distance counts, so the page goes back to the centre and both
    // indexes stay at 0.
    world->input().EndTouch(0);
    world->Run(0.4f);
    EXPECT_NEAR(page->transform()->localPosition().x, 0, 1e-3) << "after letting go";
    EXPECT_EQ(canvas->_howToIndex, 0);
    EXPECT_EQ(CanvasController::ChipBasedRoomIndex, 0);
  }
}

// One won game is put into the store before the menu opens, so the panel has a known record to
// show and to erase.
TEST(MainMenu, TheLevelBarOpensTheStatisticsAndAResetAsksFirst) {
  auto world = GameWorld();
  GameOutcome won;
  won.won = true;
  won.gold = 100;
  won.potWon = 150;
  GameStatistics::GameEnded(world->store(), won);
  OpenMenu(*world, 1000, 1);
  // Looks the label up again on each call, so the text read after a reset is the current one.
  auto value = [&](int row) {
    return FindAnywhere(*world, "Value" + std::to_string(row))->GetComponent<engine::Text>()->text;
  };

  Press(*world, "StatisticsButton");
  world->Run(0.5f);
  ASSERT_TRUE(Shown(*world, "Statistics"));
  EXPECT_EQ(value(0), "1 won of 1");
  EXPECT_EQ(value(1), "100%");
  // With a single game on record its bar is the tallest there is, so it takes the full height of
  // the chart.
  EXPECT_EQ(FindAnywhere(*world, "Bar0")->GetComponent<engine::UiImage>()->widget()->size.y,
            StatisticsPanel::ChartHeight);

  // Keeping comes first because confirming wipes the record the first answer is checked against.
  // Both answers close the question and leave the statistics open behind it.
  const struct {
    const char* answer;
    std::string gamesAfter;
  } answers[] = {{"StatisticsKeep", "1 won of 1"}, {"StatisticsConfirm", "0 won of 0"}};
  for (const auto& a : answers) {
    Press(*world, "StatisticsResetButton");
    world->Run(0.5f);
    EXPECT_TRUE(Shown(*world, "StatisticsReset")) << a.answer;
    Press(*world, a.answer);
    world->Run(0.5f);
    EXPECT_FALSE(Shown(*world, "StatisticsReset")) << a.answer;
    EXPECT_TRUE(Shown(*world, "Statistics")) << a.answer;
    EXPECT_EQ(value(0), a.gamesAfter) << a.answer;
    // Reads the store itself, since a panel that only cleared its labels would pass the check
    // above.
    EXPECT_EQ(GameStatistics::Read(world->store()).Played(), a.gamesAfter == "1 won of 1" ? 1 : 0) << a.answer;
  }
}

// Both modes and every control of the table are taught, and the settings' switches say what they switch.
TEST(MainMenu, HowToPlayTeachesBothModesAndEveryControlAndTheSwitchesCarryLabels) {
  auto world = GameWorld();
  OpenMenu(*world, 1000, 1);
  Press(*world, "HowToButton");
  // Gathers the texts of all pages into one string, including those that are switched off, so a
  // phrase may stand on any page. The line break after each text keeps two neighbours from forming
  // a phrase between them.
  std::string all;
  for (engine::GameObject* page : CanvasController::Instance->howToTexts)
    for (engine::Text* text : page->GetComponentsInChildren<engine::Text>(true)) all += text->text + "\n";
  for (const char* taught : {"spread games", "SORT", "SPREAD", "KNOCK", "first six moves", "Double-tap", "Drag",
                             "tap the card and then the set", "count 0", "runs or by sets"})
    EXPECT_NE(all.find(taught), std::string::npos) << taught;
  // Looked up by name under the toggle. The assertion in the loop below stops the test if it is
  // missing, before it is used.
  auto caption = [&](const char* name) { return world->Find(name)->transform()->Find("Caption"); };
  for (const char* name : {"HintToggle", "SoundToggle"}) {
    ASSERT_TRUE(caption(name)) << name;
    EXPECT_FALSE(caption(name)->gameObject()->GetComponent<engine::Text>()->text.empty()) << name;
    EXPECT_FALSE(caption(name)->gameObject()->activeSelf()) << name << " is labelled while the drop-down is shut";
  }
  // This is the call that brings the captions out, although its name speaks of sound. They are
  // checked with no time passing, so they must be switched on at once and not at the end of the
  // slide.
  MenuButtonHandler::Instance->onSoundButtonPressed(world->Find("Settings"));
  for (const char* name : {"HintToggle", "SoundToggle"}) EXPECT_TRUE(caption(name)->gameObject()->activeSelf()) << name;
}
