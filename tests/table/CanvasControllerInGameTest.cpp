// The in-game overlay: the start of a game, the turn ring, the totals after a
// knock, the game-end panel, both result screens with their podiums, texts and
// events, the tournament champion's screen, and the review rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cards/CardLogic.h"
#include "engine/Analytics.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Review.h"
#include "engine/Ui.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "flow/ButtonController.h"
#include "profile/AvatarCatalog.h"
#include "profile/Data.h"
#include "services/FirebaseController.h"
#include "services/JsonLines.h"
#include "services/SoundManager.h"
#include "support/TestSupport.h"
#include "table/CanvasControllerInGame.h"
#include "table/TableTestSupport.h"

using engine::Analytics;
using engine::Color;
using engine::SpritePtr;
using engine::UiImage;

namespace {

// Builds a world with the services the overlay uses and known profile values, then lets a test
// change Data before Start builds the overlay. Tests with several cases repeat this by hand for
// each one: ResetAll, SetUp, Start, checks, then world.reset().
class CanvasTest : public testing::Test {
 protected:
  void SetUp() override {
    // Tests compare the whole event log and read the whole review log, so lines from an earlier
    // test must go.
    std::filesystem::remove(Analytics::LogFile());
    std::filesystem::remove(engine::Review::LogFile());
    world = testing_support::MakeWorld();
    world->CreateObject("Data")->AddComponent<Data>();
    world->CreateObject("Firebase")->AddComponent<FirebaseController>();
    world->CreateObject("Sound")->AddComponent<SoundManager>();
    Analytics::WaitForChecks();
    world->Tick(1.0f / 60);
    // Three separate pictures, so comparing sprites tells which seat stands on a place.
    player = AvatarCatalog::Load(AvatarCatalog::Kind::Male)[0];
    bot1 = AvatarCatalog::Load(AvatarCatalog::Kind::Male)[1];
    bot2 = AvatarCatalog::Load(AvatarCatalog::Kind::Female)[0];
    Data::PlayerSprite = player;
    Data::Bot1Sprite = bot1;
    Data::Bot2Sprite = bot2;
    Data::PlayerName = "Ada";
    // Three seats at 100 each make the pot of 300. The balance of 900 differs from it, so the coin
    // text shows which of the two a screen used.
    Data::Bet = 100;
    Data::TotalBet = 300;
    Data::PlayerBet = 900;
    Data::Knock = true;
    Data::VersionWinCount = 5;  // no review unless a test asks for one
  }
  void TearDown() override { Analytics::WaitForChecks(); }

  // Data has to be set before this call, since the overlay takes its opening texts and pictures
  // from it. c is a borrowed pointer that each call replaces.
  CanvasControllerInGame* Start() {
    c = CanvasControllerInGame::Build(*world);
    c->SetCanvas();
    world->Tick(1.0f / 60);
    return c;
  }

  // Call it before Start, so the overlay opens with the round instead of the pot.
  void Tournament(int round) {
    Data::IsTournament = 1;
    ButtonController::FromTournament = true;
    Data::TournamentRound = round;
  }

  static std::vector<std::string> Events() { return table_testing::LoggedEvents(); }

  // Follows fixed child positions: child 0 of a place leads to the avatar image, and child 1 is
  // the mark that PlaceMarked looks at. Reordering the children breaks both helpers.
  static SpritePtr PlaceSprite(engine::Transform* place) {
    return place->GetChild(0)->GetChild(0)->gameObject()->GetComponent<UiImage>()->sprite;
  }
  // Seats are numbered 0 for the player, 1 for bot 1 and 2 for bot 2, the numbering the podium
  // arrays use.
  SpritePtr SeatSprite(int seat) const { return seat == 0 ? player : seat == 1 ? bot1 : bot2; }
  static bool PlaceMarked(engine::Transform* place) { return place->GetChild(1)->gameObject()->activeSelf(); }

  std::unique_ptr<engine::World> world;
  CanvasControllerInGame* c = nullptr;
  SpritePtr player, bot1, bot2;
};

TEST_F(CanvasTest, GameStartShowsThePotOrTheTournamentRoundAndHidesTheEndOfGamePieces) {
  struct Case {
    int tournamentRound;  // 0: a room game
    bool knock;
    const char* roundText;
  };
  // Round 4 is shown as FINAL and round 2 by its number; both kinds of game run with and without
  // the knock object.
  for (Case k : {Case{0, true, ""}, Case{0, false, ""}, Case{2, true, "ROUND 2"}, Case{4, false, "FINAL"}}) {
    SCOPED_TRACE(k.tournamentRound);
    // Data is class-wide, so it is cleared before SetUp writes the known values again.
    engine::StaticState::ResetAll();
    SetUp();
    if (k.tournamentRound) Tournament(k.tournamentRound);
    Data::Knock = k.knock;
    Start();
    // Exactly one of the pot and the round picture may show.
    EXPECT_EQ(c->betImage->activeSelf(), k.tournamentRound == 0);
    EXPECT_EQ(c->roundImage->activeSelf(), k.tournamentRound != 0);
    if (k.tournamentRound)
      EXPECT_EQ(c->roundText->text, k.roundText);
    else
      EXPECT_EQ(c->totalBetText->text, "300");
    EXPECT_EQ(c->knock->activeSelf(), k.knock);
    EXPECT_EQ(c->playerBetText->text, "900");
    EXPECT_EQ(c->playerNameText->text, "Ada");
    EXPECT_EQ(c->playerAvatarImage->sprite, player);
    EXPECT_EQ(c->bot1AvatarImage->sprite, bot1);
    EXPECT_EQ(c->bot2AvatarImage->sprite, bot2);
    EXPECT_FALSE(c->gameEnd->activeSelf());
    EXPECT_FALSE(c->playerHandCountObject->activeSelf());
    EXPECT_FALSE(c->bot1HandCountObject->activeSelf());
    EXPECT_FALSE(c->bot2HandCountObject->activeSelf());
    EXPECT_NE(c->roomImage->sprite, nullptr);
    EXPECT_NE(c->roomGlowImage->sprite, nullptr);
    // Ends this world before the next pass clears the class-wide state.
    world.reset();
  }
}

TEST_F(CanvasTest, ARoomIndexOutsideTheFolderIsAContentErrorAndShowsTheFirstRoom) {
  // Starting from a room other than the first lets a fallback be told from a picture that was
  // simply left in place.
  Data::RoomIndex = 5;
  Start();
  SpritePtr fifth = c->roomImage->sprite;
  Data::RoomIndex = 42;
  c->SetRoomImage();
  EXPECT_TRUE(engine::Log::Contains("Room 42 is not among the 8 sprites under ingame/rooms"));
  EXPECT_NE(c->roomImage->sprite, nullptr);
  EXPECT_NE(c->roomImage->sprite, fifth);
}

TEST_F(CanvasTest, TheRingRunsOutInFiveSecondsUnderTheBotWithoutEndingAnything) {
  Start();
  // The ring is moved under the holder two levels above the avatar image.
  engine::Transform* bot1Holder = c->bot1AvatarImage->transform()->parent()->parent();
  engine::Transform* playerHolder = c->playerAvatarImage->transform()->parent()->parent();

  c->SetActiveAvatar(1);
  EXPECT_EQ(c->avatarActive->parent(), bot1Holder);
  EXPECT_FLOAT_EQ(c->green->fillAmount, 1);
  // Halfway through the five seconds; the wide bounds check that the ring is moving without fixing
  // its exact value.
  world->Run(2.5f);
  EXPECT_GT(c->green->fillAmount, 0.05f);
  EXPECT_LT(c->green->fillAmount, 0.95f);
  // 5.1 seconds in total, just past the end.
  world->Run(2.6f);
  EXPECT_FLOAT_EQ(c->green->fillAmount, 0);
  world->Run(3);
  EXPECT_EQ(c->avatarActive->parent(), bot1Holder);  // only shows time
  EXPECT_FLOAT_EQ(c->green->fillAmount, 0);

  c->SetActiveAvatar(2);  // a new turn starts full again
  EXPECT_EQ(c->avatarActive->parent(), c->bot2AvatarImage->transform()->parent()->parent());
  EXPECT_FLOAT_EQ(c->green->fillAmount, 1);
  // The bot's ring is one second into its run when the turn passes to the player, so a full ring
  // after six more seconds shows that the countdown was stopped and refilled.
  world->Run(1);
  c->SetActiveAvatar(0);
  EXPECT_EQ(c->avatarActive->parent(), playerHolder);
  world->Run(6);
  EXPECT_FLOAT_EQ(c->green->fillAmount, 1);

  c->SetActiveAvatar(7);  // any other turn only runs the ring down
  EXPECT_EQ(c->avatarActive->parent(), playerHolder);
  world->Run(5.1f);
  EXPECT_FLOAT_EQ(c->green->fillAmount, 0);
}

TEST_F(CanvasTest, ControlsFollowTheGameAndHideDuringADrag) {
  Start();
  EXPECT_FALSE(c->sortButton->interactable);
  c->EnableSortButton();
  EXPECT_TRUE(c->sortButton->interactable);

  c->SetSpread(true);
  // Long enough for the pulse to have grown the button past its normal size.
  world->Run(0.25f);
  EXPECT_TRUE(c->spreadButton->interactable);
  EXPECT_EQ(c->spreadButton->gameObject()->GetComponent<UiImage>()->sprite, c->spreadActive);
  EXPECT_TRUE(c->spreadAnim->IsRunning());
  EXPECT_GT(c->spreadButton->transform()->localScale().x, 1.0f);
  c->SetSpread(false);
  EXPECT_FALSE(c->spreadButton->interactable);
  EXPECT_EQ(c->spreadButton->gameObject()->GetComponent<UiImage>()->sprite, c->spreadButtonSprite);
  EXPECT_FALSE(c->spreadAnim->IsRunning());
  // Stopping midway must also restore the scale, or the button would keep the size it had at that
  // moment.
  EXPECT_FLOAT_EQ(c->spreadButton->transform()->localScale().x, 1.0f);

  // Switched off first, so the check proves that SetKnocker turns the component on as well as
  // making it interactable.
  c->knockerButton->SetEnabled(false);
  c->SetKnocker(true);
  EXPECT_TRUE(c->knockerButton->enabled());
  EXPECT_TRUE(c->knockerButton->interactable);
  c->SetKnocker(false);
  EXPECT_FALSE(c->knockerButton->interactable);

  c->DisAbleButtons();
  // activeInHierarchy, checked below, also covers a button hidden through a parent.
  for (engine::Component* b :
       std::initializer_list<engine::Component*>{c->sortButton, c->knockerButton, c->spreadButton})
    EXPECT_FALSE(b->gameObject()->activeInHierarchy());
  c->EnableButtons();
  for (engine::Component* b :
       std::initializer_list<engine::Component*>{c->sortButton, c->knockerButton, c->spreadButton})
    EXPECT_TRUE(b->gameObject()->activeInHierarchy());

  c->SetRemainCard(36);
  EXPECT_EQ(c->remainCardText->text, "36");
}

TEST_F(CanvasTest, TheSortToggleFlipsTheGroupingNamesItAndPlaysTheButtonSound) {
  Start();
  // A known starting point; two presses must lead back to it.
  CardLogic::SortingByValue = true;
  c->EnableSortButton();
  c->sortButton->Press();
  EXPECT_FALSE(CardLogic::SortingByValue);
  EXPECT_EQ(c->sortLabel->text, "SORT: SETS");
  c->sortButton->Press();
  EXPECT_TRUE(CardLogic::SortingByValue);
  EXPECT_EQ(c->sortLabel->text, "SORT: RUNS");
  auto players = SoundManager::Instance->Players();
  ASSERT_FALSE(players.empty());
  EXPECT_EQ(players[0]->clip, SoundManager::Instance->SelectSound("button"));
}

TEST_F(CanvasTest, TotalsAfterAKnockMarkTheWinnerPureGreenAndTheOthersPureRed) {
  Start();
  // The totals come as bot 1, bot 2, player, which is not seat order; the last argument is the
  // winner's seat. Here seat 1 wins with 4, so totalSum[1] turns green.
  c->SetSumHands(4, 17, 9, 1);
  EXPECT_TRUE(c->playerHandCountObject->activeSelf());
  EXPECT_TRUE(c->bot1HandCountObject->activeSelf());
  EXPECT_TRUE(c->bot2HandCountObject->activeSelf());
  EXPECT_EQ(c->bot1SumHandText->text, "4");
  EXPECT_EQ(c->bot2SumHandText->text, "17");
  EXPECT_EQ(c->playerSumHandText->text, "9");
  EXPECT_EQ(c->totalSum[1]->color, Color(0, 1, 0, 1));
  EXPECT_EQ(c->totalSum[0]->color, Color(1, 0, 0, 1));
  EXPECT_EQ(c->totalSum[2]->color, Color(1, 0, 0, 1));
}

TEST_F(CanvasTest, TheGameEndPanelLocksTheControlsAndShowsTheLostPictureOnALoss) {
  for (bool win : {true, false}) {
    SCOPED_TRACE(win);
    engine::StaticState::ResetAll();
    SetUp();
    Start();
    // The panel hides the object tableCards points at, so an empty one is enough here.
    auto* cards = world->CreateObject("TableCards");
    c->tableCards = cards;
    // These controls are switched on first; otherwise finding them locked afterwards would prove
    // nothing.
    c->EnableSortButton();
    c->SetSpread(true);
    c->SetKnocker(true);
    // Taken before the call, because a loss replaces this sprite while a win leaves it.
    SpritePtr winPicture = c->gameEnd->transform()->GetChild(0)->gameObject()->GetComponent<UiImage>()->sprite;
    c->RoundEnd_2(win);
    EXPECT_TRUE(c->gameEnd->activeSelf());
    EXPECT_FALSE(cards->activeSelf());
    EXPECT_FALSE(c->sortButton->interactable);
    EXPECT_FALSE(c->spreadButton->interactable);
    EXPECT_FALSE(c->exitButton->interactable);
    EXPECT_FALSE(c->knockerButton->interactable);
    SpritePtr shown = c->gameEnd->transform()->GetChild(0)->gameObject()->GetComponent<UiImage>()->sprite;
    EXPECT_EQ(shown, win ? winPicture : c->youLostPanel);
    world.reset();
  }
}

TEST_F(CanvasTest, ALostRoomGameMarksThePlayersPlaceOnThePodium) {
  struct Case {
    // Index is the place, value is the seat: {1, 0, 2} puts bot 1 first and the player second.
    std::array<int, 3> podium;
    int markedPlace;
    std::array<int, 3> shown;  // the seat whose avatar each place shows
  };
  const Case cases[] = {
      {{1, 0, 2}, 1, {1, 0, 2}},  // the player second
      {{2, 0, 1}, 1, {2, 0, 1}},
      {{1, 2, 0}, 2, {1, 2, 0}},  // the player third
      {{2, 1, 0}, 2, {2, 1, 0}},
  };
  for (const Case& k : cases) {
    // Packs the order into one number for the failure text: {1, 0, 2} becomes 102.
    SCOPED_TRACE(k.podium[0] * 100 + k.podium[1] * 10 + k.podium[2]);
    engine::StaticState::ResetAll();
    SetUp();
    // Data::Knock picks the last word of the event, so false gives "with_bot_spread".
    Data::Knock = false;
    Start();
    c->RoundEnd(k.podium);
    for (int place = 0; place < 3; ++place) EXPECT_EQ(PlaceSprite(c->podiumImage[place]), SeatSprite(k.shown[place]));
    for (int place = 0; place < 3; ++place) EXPECT_EQ(PlaceMarked(c->podiumImage[place]), place == k.markedPlace);
    EXPECT_EQ(c->podiumImage[k.markedPlace]->GetChild(1)->gameObject()->GetComponent<UiImage>()->sprite, c->redCircle);
    // A loss shows the player's balance, not the pot.
    EXPECT_EQ(c->coinText->text, "900");
    EXPECT_EQ(Events(), std::vector<std::string>{"game_end[lost=with_bot_spread]"});
    world->Run(0.1f);
    EXPECT_FALSE(c->roundEndCanvas->interactable);  // input only once faded in
    // Brings the time since the call to a quarter of a second, by which the fade must be complete.
    world->Run(0.15f);
    EXPECT_FLOAT_EQ(c->roundEndCanvas->alpha, 1);
    EXPECT_TRUE(c->roundEndCanvas->interactable);
    EXPECT_FLOAT_EQ(c->lostCanvas->alpha, 1);
    EXPECT_FLOAT_EQ(c->winCanvas->alpha, 0);
    world.reset();
  }
}

// Bot 2 with the lower total stands second: the places follow the totals, not the seats.
TEST_F(CanvasTest, TheWinScreenShowsThePlayerThenTheBotsInTheirOrderAndThePot) {
  for (std::array<int, 3> podium : {std::array<int, 3>{0, 2, 1}, std::array<int, 3>{0, 1, 2}}) {
    engine::StaticState::ResetAll();
    SetUp();
    Start();
    c->RoundEnd(podium);
    EXPECT_EQ(PlaceSprite(c->podiumImage[0]), player);
    EXPECT_EQ(PlaceSprite(c->podiumImage[1]), podium[1] == 1 ? bot1 : bot2);
    EXPECT_EQ(PlaceSprite(c->podiumImage[2]), podium[2] == 1 ? bot1 : bot2);
    for (int place = 1; place < 3; ++place) {
      // Takes the expected name from the seat on this place, so names have to move together with
      // their avatars.
      const engine::Text* bot = podium[static_cast<size_t>(place)] == 1 ? c->bot1NameText : c->bot2NameText;
      EXPECT_EQ(c->podiumImage[place]->Find("Name")->gameObject()->GetComponent<engine::Text>()->text, bot->text);
    }
    // A win marks no place, not even the player's.
    for (auto* place : c->podiumImage) EXPECT_FALSE(PlaceMarked(place));
    EXPECT_EQ(c->coinText->text, "300");
    EXPECT_EQ(Events(), std::vector<std::string>{"game_end[win=with_knock]"});
    world->Run(0.3f);
    EXPECT_FLOAT_EQ(c->winCanvas->alpha, 1);
    EXPECT_FLOAT_EQ(c->lostCanvas->alpha, 0);
    world.reset();
  }
}

// The totals the round was settled with stand under every seat's name, on both screens.
TEST_F(CanvasTest, BothResultScreensShowEverySeatsFinalTotalUnderItsName) {
  auto totalUnder = [](engine::Transform* place) {
    return place->Find("Total")->gameObject()->GetComponent<engine::Text>()->text;
  };
  for (bool tournament : {false, true}) {
    engine::StaticState::ResetAll();
    SetUp();
    if (tournament) Tournament(2);
    Start();
    // Indexed by seat, while the screens go by place. With podium {0, 2, 1} place 1 shows seat 2's
    // 12 and place 2 shows seat 1's 31. It has to be set before the result call that shows it.
    c->finalTotals = {7, 31, 12};  // seats 0, 1, 2
    const std::array<int, 3> podium{0, 2, 1};
    if (tournament)
      c->TournamentRoundEnd(podium);
    else
      c->RoundEnd(podium);
    const auto& places = tournament ? c->tournamentPodiumImage : c->podiumImage;
    EXPECT_EQ(totalUnder(places[0]), "TOTAL 7") << tournament;
    EXPECT_EQ(totalUnder(places[1]), "TOTAL 12") << tournament;
    EXPECT_EQ(totalUnder(places[2]), "TOTAL 31") << tournament;
    world.reset();
  }
}

TEST_F(CanvasTest, ALostTournamentRoundOffersAnotherTryOnTheTournamentPodium) {
  Tournament(2);
  Start();
  c->TournamentRoundEnd({2, 0, 1});
  EXPECT_TRUE(c->tournamentAgainButton->activeSelf());
  EXPECT_TRUE(c->tournamentExitButton->activeSelf());
  EXPECT_FALSE(c->tournamentNextRoundButton->activeSelf());
  EXPECT_EQ(c->tournamentCoinText->text, "900");
  EXPECT_EQ(PlaceSprite(c->tournamentPodiumImage[0]), bot2);
  EXPECT_EQ(PlaceSprite(c->tournamentPodiumImage[1]), player);
  EXPECT_TRUE(PlaceMarked(c->tournamentPodiumImage[1]));
  EXPECT_EQ(PlaceSprite(c->podiumImage[0]), nullptr);  // the room podium stays empty
  // A loss names the round still being played and logs the balance after it; the won round in the
  // next test logs no balance.
  EXPECT_EQ(Events(), (std::vector<std::string>{"game_end[lost=with_bot_knock]", "tournament_round_end[lost=2]",
                                                "user_bet[bet=900]"}));
}

TEST_F(CanvasTest, AWonTournamentRoundCongratulatesAndNamesTheRoundJustWon) {
  Tournament(3);  // the settlement already moved on from round 2
  Start();
  // Data holds round 3, yet the event must name 2, the round before it.
  c->TournamentRoundEnd({0, 1, 2});
  EXPECT_TRUE(c->tournamentNextRoundButton->activeSelf());
  EXPECT_TRUE(c->tournamentMenuButton->activeSelf());
  EXPECT_FALSE(c->tournamentCoinImage->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_EQ(c->tournamentCoinText->text, "Congratulations!");
  EXPECT_EQ(c->tournamentCoinText->color, Color(1, 1, 0.9f, 1));
  EXPECT_EQ(Data::PlayerBet, 900);
  EXPECT_EQ(Events(), (std::vector<std::string>{"game_end[win=with_knock]", "tournament_round_end[win=2]"}));
}

// The settlement has paid the prize and closed the tournament before this
// screen shows; the screen crowns the champion and changes nothing.
TEST_F(CanvasTest, TheChampionsScreenShowsThePrizeTheSettlementPaid) {
  Tournament(4);
  Data::Knock = false;
  Start();
  Data::IsTournament = 0;  // what the settlement of the final leaves
  Data::TournamentRound = 1;
  Data::PlayerBet = 900 + 10000;
  Data::tournamentsWon = 3;
  // The second argument is the prize. Round 1 in Data can no longer tell which round ended, yet
  // the event must still say win=4.
  c->TournamentRoundEnd({0, 2, 1}, 10000);
  // 10900 and not 20900: the prize is shown but not added a second time.
  EXPECT_EQ(Data::PlayerBet, 10900);
  EXPECT_EQ(Data::tournamentsWon, 3);
  EXPECT_EQ(Data::TournamentRound, 1);
  EXPECT_FALSE(c->tournamentNextRoundButton->activeSelf());
  EXPECT_TRUE(c->tournamentMenuButton->activeSelf());
  auto* menu = c->tournamentMenuButton->GetComponent<engine::Widget>();
  // With no next-round button beside it, the menu button is centred and enlarged.
  EXPECT_FLOAT_EQ(menu->anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(c->tournamentMenuButton->transform()->localScale().x, 1.2f);
  EXPECT_EQ(c->tournamentCoinText->text, "10,000");
  EXPECT_EQ(c->tournamentTitle->text, "CHAMPION!");
  EXPECT_EQ(PlaceSprite(c->tournamentPodiumImage[0]), player);
  EXPECT_EQ(PlaceSprite(c->tournamentPodiumImage[1]), bot2);
  EXPECT_EQ(PlaceSprite(c->podiumImage[0]), nullptr);  // the room podium stays empty
  EXPECT_TRUE(c->ConfettiParticles->IsPlaying());
  EXPECT_EQ(Events(), (std::vector<std::string>{"game_end[win=with_spread]", "tournament_round_end[win=4]",
                                                "user_bet[bet=10900]"}));
  // The confetti must stop by itself within five seconds.
  world->Run(5);
  EXPECT_FALSE(c->ConfettiParticles->IsPlaying());
}

TEST(CanvasReviewRule, AsksOnTheZerothEleventhAndFiftyFirstWinOfEveryHundredAndOne) {
  struct Case {
    int wins;
    bool ask;
  };
  // The count repeats every 101 wins: 112 is 101 + 11 and 152 is 101 + 51, so both ask, while 102
  // falls on 1 and does not.
  for (Case k : {Case{0, true}, Case{11, true}, Case{51, true}, Case{101, true}, Case{112, true}, Case{152, true},
                 Case{1, false}, Case{10, false}, Case{50, false}, Case{100, false}, Case{102, false}})
    EXPECT_EQ(CanvasControllerInGame::ShouldAskForReview(k.wins), k.ask) << k.wins;
}

TEST_F(CanvasTest, AResultScreenAtAReviewCountAsksForAReviewAndLaunchesIt) {
  Data::VersionWinCount = 0;  // a loss before any win asks too
  Start();
  c->RoundEnd({1, 0, 2});
  EXPECT_EQ(Events(), (std::vector<std::string>{"game_end[lost=with_bot_knock]", "review_request[review=android]"}));
  EXPECT_EQ(engine::Review::RequestCount(), 1);
  EXPECT_EQ(engine::Review::LaunchCount(), 1);
  std::vector<std::string> steps;
  // The log holds one JSON object per line, and the steps are compared in the order they were
  // written.
  for (const std::string& line : json_test::FileLines(engine::Review::LogFile()))
    steps.push_back((*json_test::Parse(line))["step"].text);
  EXPECT_EQ(steps, (std::vector<std::string>{"request", "launch", "end"}));
}

TEST_F(CanvasTest, ARefusedReviewRequestLaunchesNothing) {
  Data::VersionWinCount = 51;
  // The error has to be in place before RoundEnd, which makes the request.
  engine::Review::SetRequestError("Quota exceeded");
  Start();
  c->RoundEnd({0, 1, 2});
  // The refused attempt still counts as a request, but the routine ends without a launch.
  EXPECT_EQ(engine::Review::RequestCount(), 1);
  EXPECT_EQ(engine::Review::LaunchCount(), 0);
  EXPECT_FALSE(c->ReviewRoutineRunning());

  // 52 is not a review count, so the second result screen leaves the request count at 1.
  Data::VersionWinCount = 52;
  c->RoundEnd({0, 1, 2});
  EXPECT_EQ(engine::Review::RequestCount(), 1);
}

}  // namespace

namespace {

TEST_F(CanvasTest, TheExitButtonAsksFirstAndStayingReturnsToTheTable) {
  // The fixture makes no ButtonController, so this test adds one before the overlay is built.
  world->CreateObject("Buttons")->AddComponent<ButtonController>();
  Start();
  EXPECT_FALSE(c->exitPanel->activeInHierarchy());
  // Pressing by canvas position goes through hit testing, so a covered button would fail here,
  // unlike with a direct Press().
  ASSERT_TRUE(world->ui().PressAt(*world, c->exitButton->widget()->CanvasCenter()));
  EXPECT_TRUE(c->exitPanel->activeInHierarchy());
  EXPECT_TRUE(engine::GroupState::Of(c->exitStayButton->gameObject()).interactable);
  // While it is open the table beneath takes no touch.
  EXPECT_EQ(world->ui().PressTargetAt(*world, c->sortButton->widget()->CanvasCenter()), nullptr);
  ASSERT_TRUE(world->ui().PressAt(*world, c->exitStayButton->widget()->CanvasCenter()));
  // Checks the group's state instead of the panel's visibility: what matters is that the panel no
  // longer catches touches meant for the table.
  EXPECT_FALSE(engine::GroupState::Of(c->exitPanel).blocksRaycasts);
  EXPECT_EQ(Data::EarnGold, 0);  // nothing was forfeited
}

}  // namespace
