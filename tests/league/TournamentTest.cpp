// The tournament through the real scenes on the virtual clock: the panel's
// entry tiers, joining, four rounds played to the prize with the bracket
// filling in, a lost round continued by video (three times, not four), giving
// up, a restart between rounds, a lost round left without a video, and the
// bracket's own rules over many draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "engine/Analytics.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RewardedVideo.h"
#include "engine/StaticState.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "flow/ButtonController.h"
#include "flow/GameScenes.h"
#include "league/TournamentCanvasController.h"
#include "menu/MainMenuController.h"
#include "menu/MenuTestSupport.h"
#include "profile/Data.h"
#include "profile/TournamentBracket.h"
#include "support/TestSupport.h"
#include "table/CanvasControllerInGame.h"
#include "table/MainController.h"
#include "table/PlayScene.h"
#include "table/RoundController.h"

using namespace menu_testing;

namespace {

const std::string BracketKey = "TournamentBotSpritesIndexes";

// The game over a store kept in a file, so a run can stop and start again on it.
class Game {
 public:
  explicit Game(const std::string& label) : file(testing_support::FreshDirectory(label) / "store.db") { Start(); }

  void Start() {
    std::filesystem::remove(engine::Analytics::LogFile());
    engine::WorldOptions options;
    options.storeFile = file;
    world = std::make_unique<engine::World>(options);
    RegisterGameScenes(*world);
    EnsureSceneServices(*world);
    engine::Analytics::WaitForChecks();
    world->Tick(Frame);
    engine::RewardedVideo::Configure({.loadSeconds = 1.0f, .failureRate = 0.0f, .videoSeconds = 5.0f, .seed = 5});
  }

  // The app killed and started again: nothing of the run survives but the file.
  void Restart() {
    world.reset();
    engine::StaticState::ResetAll();
    Start();
    world->LoadSceneNow(MainSceneName);
    world->Run(0.5f);
  }

  engine::KeyValueStore OnDisk() const { return engine::KeyValueStore(file, engine::KeyValueStore::Access::ReadOnly); }

  std::filesystem::path file;
  std::unique_ptr<engine::World> world;
};

bool RunUntilScene(engine::World& world, const std::string& scene, float seconds = 12) {
  for (float t = 0; t < seconds; t += Frame) {
    world.Tick(Frame);
    if (world.activeSceneName() == scene) return true;
  }
  return false;
}

TournamentCanvasController* Bracket() { return TournamentCanvasController::Instance; }

std::string GaugeText() {
  auto* gauge = Bracket()->tournamentRoundGauge->transform()->GetChild(0)->gameObject();
  return gauge->GetComponent<engine::Text>()->text;
}

void OpenPanel(engine::World& world) {
  Press(world, "TournamentButton");
  world.Run(0.5f);
  ASSERT_TRUE(Shown(world, "Tournament"));
}

void ChooseTier(engine::World& world, int tier) {
  Bracket()->tournamentBetSlider->GetComponent<engine::Slider>()->SetValue(static_cast<float>(tier));
  world.Tick(Frame);
}

void Join(engine::World& world, int tier) {
  OpenPanel(world);
  ChooseTier(world, tier);
  Press(world, "JoinButton");
  world.Run(0.8f);
}

Card* Named(const std::string& name) {
  static const std::string values[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  for (Card* card : MainController::Instance->_cardsholder)
    if (values[card->value] + "CDSH"[static_cast<int>(card->cardType)] == name) return card;
  ADD_FAILURE() << "no card " << name;
  return nullptr;
}

// The table just opened: the deal is rigged so that the player's hand is the
// lowest (a win) or the highest (a loss), the round is ended as a knock, and
// the result screen is brought up.
void PlayRiggedRound(engine::World& world, bool win) {
  ASSERT_TRUE(RunUntilScene(world, PlaySceneName));
  world.Tick(0);
  MainController* main = MainController::Instance;
  ASSERT_NE(main, nullptr);
  main->CancelInvokes();
  const std::vector<std::string> low = {"AC", "AD", "2S", "2H", "3C"};
  const std::vector<std::string> high1 = {"KC", "QD", "JS", "10H", "9C"};
  const std::vector<std::string> high2 = {"KD", "QS", "JH", "10C", "9D"};
  const auto& player = win ? low : high1;
  const auto& bot1 = win ? high1 : low;
  std::vector<Card*> order;
  for (size_t i = 0; i < 5; ++i) order.insert(order.end(), {Named(player[i]), Named(bot1[i]), Named(high2[i])});
  for (Card* card : main->_cardsholder)
    if (std::find(order.begin(), order.end(), card) == order.end()) order.push_back(card);
  main->_cards = order;
  main->StartGameWith(-1);
  for (int i = 0; i < 200 && main->index < 16; ++i) world.Tick(0.05f);
  world.Tick(0.05f);
  RoundController::Instance->EndRound();
  world.Run(2.5f);
  RoundController::Instance->ShowResult();
  world.Run(1.0f);
  ASSERT_TRUE(RoundController::Instance->ResultShown());
  ASSERT_EQ(RoundController::Instance->isPlayerWin, win);
}

void PressResult(engine::World& world, engine::GameObject* button) {
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->activeInHierarchy());
  button->GetComponent<engine::Button>()->Press();
  world.Tick(Frame);
}

CanvasControllerInGame& Screen() { return *CanvasControllerInGame::Instance; }

std::string NameOf(int slot) { return Data::Instance->newAvatarBotsName[Data::tournamentBotSpritesIndexes[slot]]; }

int Count(const std::string& event) {
  const auto all = Events();
  return static_cast<int>(std::count(all.begin(), all.end(), event));
}

}  // namespace

// The three entry bets and the prize follow the gold; the prize reads in thousands.
TEST(Tournament, EntryTiersAndPrizeFollowTheGold) {
  struct Case {
    int64_t gold;
    std::array<std::string, 3> tiers;
    std::array<std::string, 3> prizes;
  };
  const Case cases[] = {
      {4800, {"200", "400", "800"}, {"5K", "10K", "20K"}},
      {4801, {"300", "600", "1200"}, {"7.5K", "15K", "30K"}},
      {10000, {"600", "1200", "2400"}, {"15K", "30K", "60K"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    auto world = GameWorld();
    OpenMenu(*world, c.gold, 1);
    OpenPanel(*world);
    for (int tier = 1; tier <= 3; ++tier) {
      ChooseTier(*world, tier);
      const auto* menu = MainMenuController::Instance;
      for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->tournamentBetTexts[i]->text, c.tiers[i]);
      EXPECT_EQ(menu->tournamentBetReward->text, c.prizes[tier - 1]);
      EXPECT_EQ(std::to_string(Data::TournamentBet), c.tiers[tier - 1]);
    }
  }
}

TEST(Tournament, JoiningTakesTheBetAtOnceAndOnDiskOrWarnsWithoutGold) {
  {
    Game game("join");
    OpenMenu(*game.world, 4800, 1);
    Join(*game.world, 2);
    EXPECT_EQ(Data::PlayerBet, 4400);
    EXPECT_EQ(static_cast<int64_t>(game.OnDisk().GetFloat("playerBet", 0)), 4400);
    EXPECT_EQ(game.OnDisk().GetInt("isTournament", 0), 1);
    EXPECT_EQ(static_cast<int64_t>(game.OnDisk().GetFloat("tournamentBet", 0)), 400);
    EXPECT_EQ(GaugeText(), "Round 1");
    EXPECT_FALSE(Bracket()->tournamentJoinButton->activeSelf());
    EXPECT_TRUE(Bracket()->tournamentPlayButton->activeSelf());
    for (const char* e : {"click[join_tournament=success]", "tournament_start", "tournament_bet[bet=400]"})
      EXPECT_TRUE(Logged(e)) << e;
  }
  {
    Game poor("join-poor");
    OpenMenu(*poor.world, 300, 1);
    Join(*poor.world, 2);  // 400 of 300
    EXPECT_EQ(WarningLine(), "You only have 300 golds");
    EXPECT_TRUE(Logged("click[join_tournament=not_enough_gold]"));
    EXPECT_EQ(Data::PlayerBet, 300);
    EXPECT_EQ(Data::IsTournament, 0);
    EXPECT_TRUE(Bracket()->tournamentJoinButton->activeSelf());
  }
}

// Four won rounds: each is played against the bracket's two slots of its round,
// shows its round in place of the bet, and sends the player back to the panel
// at the next round with the decided tables' winners framed; the final pays 25
// times the bet and the next menu start draws a new bracket.
TEST(Tournament, FourWonRoundsPayTheTwentyFiveFoldPrize) {
  Game game("four-rounds");
  OpenMenu(*game.world, 4800, 1);
  Join(*game.world, 2);
  const std::string bracket = game.OnDisk().GetString(BracketKey, "");
  ASSERT_FALSE(bracket.empty());
  const std::array<int, 62> slots = Data::tournamentBotSpritesIndexes;

  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    const TournamentRoundRow& row = TournamentBracket::Round(round);
    EXPECT_EQ(GaugeText(), round == 4 ? "Final" : "Round " + std::to_string(round));
    // The slots known so far show their avatars, the rest are anonymous; the
    // winners of the tables already decided wear the winner's frame.
    for (int slot = 0; slot < 62; ++slot) {
      const bool known = slot < row.knownSlots;
      EXPECT_EQ(Bracket()->botAvatarImages[slot]->sprite == Bracket()->anonymousAvatar, !known) << slot;
    }
    int framed = 0;
    for (int slot = 0; slot < 62; ++slot) {
      auto* frame = Bracket()->botAvatarImages[slot]->transform()->parent()->parent()->gameObject();
      framed += frame->GetComponent<engine::UiImage>()->sprite == Bracket()->botFrame;
    }
    const int decided = round == 1 ? 0 : round == 2 ? 8 : round == 3 ? 16 : 18;
    EXPECT_GE(framed, decided);  // an avatar repeated in a group frames each copy

    Press(*game.world, "PlayTournamentButton");
    PlayRiggedRound(*game.world, true);
    EXPECT_EQ(Data::Instance->GetBot1Name(), NameOf(row.opponent1));
    EXPECT_EQ(Data::Instance->GetBot2Name(), NameOf(row.opponent2));
    EXPECT_EQ(Data::IndexBot1, slots[row.opponent1]);
    EXPECT_EQ(Screen().roundText->text, round == 4 ? "FINAL" : "ROUND " + std::to_string(round));
    if (round == 3) {
      // The final's opponents are the pre-drawn winners of groups 54-56 and 57-59.
      for (int g = 0; g < 2; ++g) {
        const int winner = slots[60 + g];
        EXPECT_TRUE(winner == slots[54 + 3 * g] || winner == slots[55 + 3 * g] || winner == slots[56 + 3 * g]);
      }
    }
    if (round < 4) {
      EXPECT_EQ(game.OnDisk().GetInt("tournamentRound", 0), round + 1);
      PressResult(*game.world, Screen().tournamentNextRoundButton);
      ASSERT_TRUE(RunUntilScene(*game.world, MainSceneName));
      game.world->Run(1.0f);
      ASSERT_TRUE(Shown(*game.world, "Tournament")) << "the menu opens the panel between rounds";
    }
  }
  EXPECT_EQ(Data::PlayerBet, 4400 + 10000);
  EXPECT_EQ(static_cast<int64_t>(game.OnDisk().GetFloat("playerBet", 0)), 14400);
  EXPECT_EQ(game.OnDisk().GetInt("tournamentsWon", 0), 1);
  EXPECT_EQ(game.OnDisk().GetInt("isTournament", 1), 0);
  EXPECT_EQ(game.OnDisk().GetInt("tournamentRound", 0), 1);
  EXPECT_EQ(game.OnDisk().GetString(BracketKey, "x"), "");
  for (const char* e : {"tournament_end[win=with_knock]", "tournament_bet[win=10000]", "tournaments_won[amount=1]"})
    EXPECT_TRUE(Logged(e)) << e;
  EXPECT_FALSE(Screen().tournamentNextRoundButton->activeSelf());
  PressResult(*game.world, Screen().tournamentMenuButton);
  ASSERT_TRUE(RunUntilScene(*game.world, MainSceneName));
  game.world->Run(0.5f);
  EXPECT_FALSE(Shown(*game.world, "Tournament"));
  const std::string next = game.OnDisk().GetString(BracketKey, "");
  EXPECT_FALSE(next.empty());
  EXPECT_NE(next, bracket);
}

// A lost round offers another try for a video, against the same two opponents,
// three times a tournament; each request is counted on disk as it is made, and
// the fourth is refused with the button disabled.
TEST(Tournament, ALostRoundIsContinuedThreeTimesAndRefusedTheFourth) {
  Game game("continues");
  OpenMenu(*game.world, 4800, 1);
  Join(*game.world, 2);
  Press(*game.world, "PlayTournamentButton");
  PlayRiggedRound(*game.world, false);
  const std::string bot1 = Data::Instance->GetBot1Name(), bot2 = Data::Instance->GetBot2Name();
  for (int tryNumber = 1; tryNumber <= 3; ++tryNumber) {
    SCOPED_TRACE(tryNumber);
    ASSERT_TRUE(Screen().tournamentAgainButton->activeSelf());
    PressResult(*game.world, Screen().tournamentAgainButton);
    EXPECT_EQ(game.OnDisk().GetInt("tournamentVideoWatched", 0), tryNumber);
    EXPECT_TRUE(Logged("tournament_video_watched[count=" + std::to_string(tryNumber) + "]"));
    // The video plays, and its impression opens the same round again.
    ASSERT_TRUE(RunUntilScene(*game.world, "EmptyScene", 20));
    PlayRiggedRound(*game.world, false);
    EXPECT_EQ(Data::TournamentRound, 1);
    EXPECT_EQ(Data::Instance->GetBot1Name(), bot1);
    EXPECT_EQ(Data::Instance->GetBot2Name(), bot2);
  }
  PressResult(*game.world, Screen().tournamentAgainButton);
  EXPECT_EQ(WarningLine(), "For each tournament, you have 3 chances to continue by watching ad");
  EXPECT_FALSE(Screen().tournamentAgainButton->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(Data::tournamentVideoWatched, 3);
  EXPECT_EQ(game.OnDisk().GetInt("tournamentVideoWatched", 0), 3);
  game.world->Run(20);
  EXPECT_EQ(game.world->activeSceneName(), PlaySceneName) << "no fourth video";
  EXPECT_EQ(Count("tournament_video_watched[count=4]"), 0);
}

// Enter on a lost round's screen asks for another try, never gives the tournament up.
TEST(Tournament, EnterOnALostRoundAsksForAnotherTryAndNeverGivesUp) {
  Game game("enter-after-a-loss");
  OpenMenu(*game.world, 4800, 1);
  Join(*game.world, 2);
  Press(*game.world, "PlayTournamentButton");
  PlayRiggedRound(*game.world, false);
  ASSERT_TRUE(Screen().tournamentExitButton->activeSelf());
  game.world->input().PressKey(engine::Key::Return);
  game.world->Run(0.5f);
  EXPECT_EQ(game.OnDisk().GetInt("tournamentVideoWatched", 0), 1);
  EXPECT_EQ(Data::IsTournament, 1);
  EXPECT_EQ(Count("tournament_end[lost=with_knock]"), 0);
  ASSERT_TRUE(RunUntilScene(*game.world, "EmptyScene", 20));
  PlayRiggedRound(*game.world, false);
  // With every try used, Enter is told so and leaves the choice to the player.
  for (int tryNumber = 2; tryNumber <= 3; ++tryNumber) {
    PressResult(*game.world, Screen().tournamentAgainButton);
    ASSERT_TRUE(RunUntilScene(*game.world, "EmptyScene", 20));
    PlayRiggedRound(*game.world, false);
  }
  game.world->input().PressKey(engine::Key::Return);
  game.world->Run(0.5f);
  EXPECT_EQ(WarningLine(), "For each tournament, you have 3 chances to continue by watching ad");
  game.world->input().PressKey(engine::Key::Return);
  game.world->Run(2.0f);
  EXPECT_EQ(game.world->activeSceneName(), PlaySceneName);
  EXPECT_EQ(Data::IsTournament, 1);
  EXPECT_EQ(Count("tournament_end[lost=with_knock]"), 0);
}

// Giving up in round 3, after a lost round or by leaving a game under way:
// no refund, the tournament starts over at round 1 with a new bracket.
TEST(Tournament, GivingUpInRoundThreeEndsTheTournamentWithoutRefund) {
  for (const bool midGame : {false, true}) {
    SCOPED_TRACE(midGame ? "left mid-game" : "gave up after a loss");
    Game game(midGame ? "leave-mid-game" : "give-up");
    OpenMenu(*game.world, 4800, 1);
    Join(*game.world, 2);
    for (int round = 1; round <= 2; ++round) {
      Press(*game.world, "PlayTournamentButton");
      PlayRiggedRound(*game.world, true);
      PressResult(*game.world, Screen().tournamentNextRoundButton);
      ASSERT_TRUE(RunUntilScene(*game.world, MainSceneName));
      game.world->Run(1.0f);
    }
    ASSERT_EQ(Data::TournamentRound, 3);
    Press(*game.world, "PlayTournamentButton");
    if (midGame) {
      ASSERT_TRUE(RunUntilScene(*game.world, PlaySceneName));
      game.world->Run(2.0f);
      ButtonController::Instance->ExitPopup();
    } else {
      PlayRiggedRound(*game.world, false);
      PressResult(*game.world, Screen().tournamentExitButton);
    }
    ASSERT_TRUE(RunUntilScene(*game.world, MainSceneName));
    game.world->Run(1.0f);
    EXPECT_EQ(Data::PlayerBet, 4400);
    EXPECT_EQ(static_cast<int64_t>(game.OnDisk().GetFloat("playerBet", 0)), 4400);
    EXPECT_EQ(game.OnDisk().GetInt("isTournament", 1), 0);
    EXPECT_EQ(game.OnDisk().GetInt("tournamentRound", 0), 1);
    EXPECT_EQ(game.OnDisk().GetInt("tournamentVideoWatched", 9), 0);
    EXPECT_TRUE(Logged("tournament_end[lost=with_knock]"));
    EXPECT_FALSE(Shown(*game.world, "Tournament"));
    EXPECT_FALSE(game.OnDisk().GetString(BracketKey, "").empty()) << "a new bracket at the menu start";
  }
}

// The state on disk between rounds is one the flow continues from: joined, the
// panel shows the player's round and plays it against the same slots, and
// nothing is taken again.
TEST(Tournament, ARestartBetweenRoundsContinuesTheTournament) {
  Game game("restart");
  OpenMenu(*game.world, 4800, 1);
  Join(*game.world, 2);
  const std::array<int, 62> slots = Data::tournamentBotSpritesIndexes;
  Press(*game.world, "PlayTournamentButton");
  PlayRiggedRound(*game.world, true);

  game.Restart();  // killed on the result screen of a won round
  EXPECT_EQ(Data::PlayerBet, 4400);
  EXPECT_EQ(Data::tournamentBotSpritesIndexes, slots);
  OpenPanel(*game.world);
  EXPECT_EQ(GaugeText(), "Round 2");
  EXPECT_TRUE(Bracket()->tournamentPlayButton->activeSelf());
  Press(*game.world, "PlayTournamentButton");
  PlayRiggedRound(*game.world, false);
  EXPECT_EQ(Data::IndexBot1, slots[26]);
  EXPECT_EQ(Data::IndexBot2, slots[27]);
}

// A lost round ends the tournament unless a video buys another try: leaving the
// result screen by Backspace, closing the window on it or the app being killed
// there gives the tournament up, and so does a round cut short by a kill. None
// of them is a free new try at the round, and the entry bet stays spent.
TEST(Tournament, ALostRoundLeftWithoutAVideoEndsTheTournament) {
  enum class Leave { Backspace, WindowClosed, KilledOnTheResult, KilledMidRound };
  const struct {
    const char* what;
    Leave how;
  } cases[] = {
      {"Backspace on the result screen", Leave::Backspace},
      {"window closed on the result screen", Leave::WindowClosed},
      {"killed on the result screen", Leave::KilledOnTheResult},
      {"killed during the round", Leave::KilledMidRound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game game(std::string("lost-round-") + std::to_string(static_cast<int>(c.how)));
    OpenMenu(*game.world, 4800, 1);
    Join(*game.world, 2);
    Press(*game.world, "PlayTournamentButton");
    PlayRiggedRound(*game.world, true);
    PressResult(*game.world, Screen().tournamentNextRoundButton);
    ASSERT_TRUE(RunUntilScene(*game.world, MainSceneName));
    game.world->Run(1.0f);
    Press(*game.world, "PlayTournamentButton");
    if (c.how == Leave::KilledMidRound) {
      ASSERT_TRUE(RunUntilScene(*game.world, PlaySceneName));
      game.world->Run(2.0f);
    } else {
      PlayRiggedRound(*game.world, false);
    }
    switch (c.how) {
      case Leave::Backspace:
        game.world->input().PressKey(engine::Key::Backspace);
        ASSERT_TRUE(RunUntilScene(*game.world, MainSceneName));
        game.world->Run(1.0f);
        break;
      case Leave::WindowClosed:
        ButtonController::QuitDuringGame(*game.world);
        EXPECT_TRUE(Logged("tournament_end[lost=with_knock]"));
        game.Restart();  // the next start logs afresh
        break;
      case Leave::KilledOnTheResult:
      case Leave::KilledMidRound: game.Restart(); break;
    }
    EXPECT_EQ(Data::IsTournament, 0);
    EXPECT_EQ(Data::TournamentRound, 1);
    EXPECT_EQ(Data::PlayerBet, 4400);
    EXPECT_EQ(game.OnDisk().GetInt("isTournament", 1), 0);
    EXPECT_EQ(game.OnDisk().GetInt("tournamentRound", 0), 1);
    EXPECT_EQ(static_cast<int64_t>(game.OnDisk().GetFloat("playerBet", 0)), 4400);
    if (c.how != Leave::WindowClosed) { EXPECT_TRUE(Logged("tournament_end[lost=with_knock]")); }
    OpenPanel(*game.world);
    EXPECT_TRUE(Bracket()->tournamentJoinButton->activeSelf()) << "the join page, not round 2 again";
    EXPECT_FALSE(Bracket()->tournamentPlayButton->activeSelf());
  }
}

// Many brackets: slots 0-25 and 34-51 never repeat an avatar, every winner's
// slot repeats one of its group's, and the stored text reads back the same.
TEST(TournamentBracket, EveryDrawKeepsItsPlayersDistinctAndItsWinnersFromTheirGroups) {
  const char* replay = std::getenv("VASK_BRACKET_SEED");
  const uint64_t seed = replay ? std::strtoull(replay, nullptr, 10) : std::random_device{}();
  std::printf("bracket seed %llu (replay with VASK_BRACKET_SEED)\n", static_cast<unsigned long long>(seed));
  engine::Random::Seed(seed);
  auto world = GameWorld();
  const int avatars = static_cast<int>(Data::CombinedAvatars().size());
  ASSERT_GE(avatars, TournamentBracket::AvatarsNeeded);
  for (int draw = 0; draw < 300; ++draw) {
    world->store().SetString(BracketKey, "");
    Data::SetTournamentAvatars();
    const auto slots = Data::tournamentBotSpritesIndexes;
    std::set<int> seen;
    for (int s = 0; s < 26; ++s) seen.insert(slots[s]);
    for (int s = 34; s < 52; ++s) seen.insert(slots[s]);
    ASSERT_EQ(seen.size(), 44u) << "draw " << draw;
    for (int r = 1; r <= 3; ++r) {
      const TournamentRoundRow& row = TournamentBracket::Round(r);
      for (int g = 0; g < row.groupCount; ++g) {
        const int first = row.firstGroupSlot + 3 * g;
        const int winner = slots[row.firstWinnerSlot + g];
        ASSERT_TRUE(winner == slots[first] || winner == slots[first + 1] || winner == slots[first + 2])
            << "draw " << draw << " round " << r << " group " << g;
      }
    }
    for (int s = 0; s < 62; ++s) ASSERT_EQ(Data::tournamentBotSprites[s], Data::CombinedAvatars()[slots[s]]);
    Data::tournamentBotSpritesIndexes.fill(-1);
    Data::SetTournamentAvatars();  // stored now: loaded, not drawn
    ASSERT_EQ(Data::tournamentBotSpritesIndexes, slots);
  }
  engine::Random::Reseed();
}

// A stored bracket with a piece that is no avatar reads that slot as 0 and says so.
TEST(TournamentBracket, AStoredPieceThatIsNoAvatarReadsAsZero) {
  auto world = GameWorld();
  std::string text;
  for (int s = 0; s < 62; ++s) text += (s ? "," : "") + std::string(s == 5 ? "x" : s == 7 ? "999" : std::to_string(s));
  world->store().SetString(BracketKey, text);
  Data::SetTournamentAvatars();
  EXPECT_EQ(Data::tournamentBotSpritesIndexes[4], 4);
  EXPECT_EQ(Data::tournamentBotSpritesIndexes[5], 0);
  EXPECT_EQ(Data::tournamentBotSpritesIndexes[7], 0);
  EXPECT_EQ(world->store().GetString(BracketKey, ""), text) << "the stored text is left as it was";
  EXPECT_TRUE(engine::Log::Contains("TournamentBotSpritesIndexes"));
}
