// The self-play bench: seats, the cap, its own turn order, its memory rule,
// the tally, the log and the CSV, reproducible runs over any number of
// workers, the command's refusals, and a signature tally that pins the bots'
// behaviour (a change of it must be explained in its commit).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../bots/ScriptedRolls.h"
#include "bench/AI.h"
#include "bench/AIBotEasy.h"
#include "bench/AIBotExpert.h"
#include "bench/AIBotHard.h"
#include "bench/AIBotMedium.h"
#include "bench/AIDeskCardsController.h"
#include "bench/AIDiscardCardsController.h"
#include "bench/AILogger.h"
#include "bench/AIRoundController.h"
#include "bench/BenchCommand.h"
#include "bench/BenchDeck.h"
#include "bench/BenchRun.h"
#include "cards/Card.h"
#include "cards/CardTemplate.h"
#include "cards/Hands.h"
#include "cards/SpreadController.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "profile/Data.h"
#include "support/TestSupport.h"

using bots_test::ScriptedRolls;
using cards_test::Names;

namespace fs = std::filesystem;

namespace {

// std::getline drops the newline but keeps trailing spaces, which is why the expected log lines
// below end in blanks. A final newline adds no empty entry, so the size equals the number of lines
// written. A file that cannot be opened gives an empty vector, so tests check the size before they
// index.
std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Keeps the newlines, unlike ReadLines, so that whole files can be compared character for
// character.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs with these options write to Logs/Test.txt below the folder. That log is appended to while
// the CSV is replaced, so two runs that are to be compared need different folders. The mode keeps
// its default; a test that wants spread games sets it afterwards.
AI::BenchOptions Options(const fs::path& folder, long long games, uint64_t seed) {
  AI::BenchOptions o;
  o.games = games;
  o.seed = seed;
  o.folder = folder;
  o.logName = "Test";
  o.launchCount = 6;
  return o;
}

class Bench : public testing::Test {
 protected:
  void SetUp() override { folder = testing_support::FreshDirectory("bench"); }
  // DrawnCards is static and outlives the test that sets it. TearDown also runs after a failed
  // assertion, so the switch cannot leak into the next test.
  void TearDown() override { AI::BenchDeck::DrawnCards = false; }
  fs::path folder;
};

// Checks type, level, memory size and position by the bot's name and not by its index, because
// only the order in the bots list may change with the seed.
TEST_F(Bench, SeatsAreShuffledButEachNameKeepsItsLevel) {
  std::set<std::string> orders;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    engine::WorldOptions options;
    options.useDataDirectoryStore = false;
    engine::World world(options);
    engine::Random::Seed(seed);
    // The hook is static, so it outlives this world; it is cleared at the end of each pass.
    AI::AI::StartHook = [] { return true; };
    world.RegisterScene("Bench", &AI::BenchRun::BuildScene);
    world.LoadSceneNow("Bench");
    world.Tick(0.1f);  // Start: the run is set up
    // One string per seating, such as "Bot2 Bot1 Bot3 ", lets the set count the different orders.
    std::string order;
    for (AI::AIBot* bot : AI::AI::Instance->bots) {
      order += bot->Name + " ";
      const engine::Vector3 p = bot->gameObject()->transform()->localPosition();
      if (bot->Name == "Bot1") {
        EXPECT_NE(dynamic_cast<AI::AIBotEasy*>(bot), nullptr);
        EXPECT_EQ(bot->AgentType, AgentType::Easy);
        EXPECT_FALSE(bot->SortingByValue);
        EXPECT_EQ(p, (engine::Vector3{-2.5f, 1, 0}));
      } else if (bot->Name == "Bot2") {
        EXPECT_NE(dynamic_cast<AI::AIBotHard*>(bot), nullptr);
        // The cast to AIBotHard would also succeed for a type derived from it, so the expert is
        // ruled out separately.
        EXPECT_EQ(dynamic_cast<AI::AIBotExpert*>(bot), nullptr);
        EXPECT_EQ(bot->AgentType, AgentType::Hard);
        EXPECT_EQ(bot->FollowCardCount, 5);
        EXPECT_EQ(p, (engine::Vector3{2.5f, 1, 0}));
      } else {
        EXPECT_EQ(bot->Name, "Bot3");
        EXPECT_NE(dynamic_cast<AI::AIBotExpert*>(bot), nullptr);
        EXPECT_EQ(bot->AgentType, AgentType::Expert);
        EXPECT_EQ(bot->FollowCardCount, 37);
        EXPECT_EQ(p, (engine::Vector3{0, -3.24f, 0}));
      }
    }
    orders.insert(order);
    EXPECT_EQ(Data::CountOfWin.size(), 3u) << "every bench bot has a tally row before its first game";
    AI::AI::StartHook = nullptr;
  }
  // Three bots have six possible orders. Twelve fixed seeds must give at least three of them,
  // which a constant order or a mere swap of two seats could not do.
  EXPECT_GT(orders.size(), 2u) << "the seats are drawn at random";
}

// Each seed plays a single game, so totals.turns is the length of that game. 88 is 29 x 3 + 1:
// with three seats, the 88th turn is the first of a thirtieth round, which agrees with the 30 in
// the log line.
TEST_F(Bench, AGameWithoutAWinnerStopsAfter88Turns) {
  // Spread mode: the first seed whose first game reaches the cap.
  for (uint64_t seed = 0; seed < 400; ++seed) {
    AI::BenchOptions o = Options(folder, 1, seed);
    o.mode = GameType::Spread;
    const AI::BenchTotals totals = AI::BenchRun::Play(o);
    // Seeds whose game had a winner are skipped, but their lines stay in the shared log. That is
    // why only the last two lines are examined below.
    if (totals.withoutWinner == 0) continue;
    EXPECT_EQ(totals.turns, 88);
    for (const auto& [name, counters] : totals.wins)
      for (int64_t c : counters) EXPECT_EQ(c, 0) << name << " is not counted for a capped game";
    const auto lines = ReadLines(folder / "Logs" / "Test.txt");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "because of round count is 30    ");
    EXPECT_EQ(lines.back(), "game_end    ");
    return;
  }
  // Reached only when no seed produced a capped game; without it the test would pass with nothing
  // checked.
  FAIL() << "no capped game in 400 seeds";
}

// A bench scene with the three bots seated by hand and the 52 cards of the bench deck.
class BenchTurn : public Bench {
 protected:
  // The world is loaded but not ticked, so the random seating that the first Tick brings in the
  // seat test does not happen here. Each test fills the three places itself and knows which bot
  // sits where.
  void SetUp() override {
    Bench::SetUp();
    engine::WorldOptions options;
    options.useDataDirectoryStore = false;
    world = std::make_unique<engine::World>(options);
    world->RegisterScene("Bench", &AI::BenchRun::BuildScene);
    world->LoadSceneNow("Bench");
    // The tests name cards by short name, such as 10C. Lookups use at(), so a misspelt name throws
    // instead of quietly adding a null card.
    for (Card* card : AI::BenchDeck::Take(*world)) cards[cards_test::ShortName(card)] = card;
    Data::Knock = false;
  }
  // Writes into an existing slot of the bots list, so seat must be 0, 1 or 2. Throwing a card also
  // feeds the other bots' memories, so each test seats all three before the first card reaches the
  // discard pile.
  template <class Level>
  Level* Seat(int seat, const char* name, AgentType level) {
    engine::GameObject* object = world->CreateObject(name);
    Level* bot = object->AddComponent<Level>();
    bot->Name = name;
    bot->Initialize(level, level != AgentType::Easy);
    bot->SetAgent();
    AI::AI::Instance->bots[static_cast<size_t>(seat)] = bot;
    return bot;
  }
  // Adds to what the bot already holds and then sorts once. A caller that wants a fresh hand
  // clears BotHand first, as the test of the totals does.
  void Hold(AI::AIBot* bot, const std::string& names) {
    std::istringstream words(names);
    for (std::string name; words >> name;) bot->GetCard(cards.at(name));
    bot->SortBotCards();
  }
  // Keeps the order of the names, which the memory test relies on for its oldest and newest cards.
  std::vector<Card*> Cards(const std::string& names) {
    std::vector<Card*> out;
    std::istringstream words(names);
    for (std::string name; words >> name;) out.push_back(cards.at(name));
    return out;
  }
  std::unique_ptr<engine::World> world;
  std::map<std::string, Card*> cards;
};

// A card picked for discarding is first tried on the spreads on the table. When it fits, the bot
// picks again from the remaining deadwood, and the turn ends only when a picked card goes to the
// pile. One decision can thus use several pairs of an index and a roll.
TEST_F(BenchTurn, AChosenCardThatFitsASpreadIsLaidOffAndAnotherIsThrown) {
  AI::AIBot* bot = Seat<AI::AIBotEasy>(0, "Bot1", AgentType::Easy);
  Seat<AI::AIBotHard>(1, "Bot2", AgentType::Hard);
  Seat<AI::AIBotExpert>(2, "Bot3", AgentType::Expert);
  SpreadController* run = AI::AI::Instance->GetSpreadTable();
  // The run is laid directly on the table, without a bot's turn, so it is the one spread that
  // spreadCont still counts at the end.
  run->SpreadSetBot(Cards("5H 6H 7H"));
  Hold(bot, "8H 2C KS 4D");
  // Deadwood 2C 4D 8H KS: index 2 with a low roll chooses 8H; then 2C 4D KS, a high roll throws KS.
  ScriptedRolls rolls({2, 0, 0, 99});
  bot->DecideNextMove();
  EXPECT_EQ(Names(run->getCards()), "5H 6H 7H 8H");
  EXPECT_EQ(Names(AI::AIDiscardCardsController::Instance->_discards), "KS");
  EXPECT_EQ(Names(bot->BotHand), "2C 4D");
  EXPECT_EQ(AI::AI::Instance->spreadCont.size(), 1u);
}

// The easy bot holds two complete groups, sevens and nines. Only the sevens go down, and the nines
// stay in hand as a set, so no card counts as deadwood and none of the rolls needs scripting. The
// medium bot then shows that a complete run is kept.
TEST_F(BenchTurn, OnlyTheFirstSuitSetGoesDownAndNeverARun) {
  AI::AIBot* easy = Seat<AI::AIBotEasy>(0, "Bot1", AgentType::Easy);
  AI::AIBot* medium = Seat<AI::AIBotMedium>(1, "Bot2", AgentType::Medium);
  Seat<AI::AIBotExpert>(2, "Bot3", AgentType::Expert);
  Hold(easy, "9S 7C 9D 7D 9C 7H");
  easy->DecideNextMove();  // no deadwood: the last card of the hand, 9S, is thrown
  ASSERT_EQ(AI::AI::Instance->spreadCont.size(), 1u);
  EXPECT_EQ(Names(AI::AI::Instance->spreadCont[0]->getCards()), "7C 7D 7H");
  EXPECT_EQ(Names(easy->BotHand), "9C 9D");
  EXPECT_EQ(Names(AI::AIDiscardCardsController::Instance->_discards), "9S");

  Hold(medium, "5S 6S 7S 2C 9D KD");
  // The deadwood is 2C 9D KD. A roll of 99 takes the last card whatever the index, so KD is
  // chosen, and as it does not fit the sevens it is thrown.
  ScriptedRolls rolls({0, 99});
  medium->DecideNextMove();
  EXPECT_EQ(AI::AI::Instance->spreadCont.size(), 1u) << "a run stays in the bench bot's hand";
  EXPECT_EQ(Names(medium->BotHand), "5S 6S 7S 2C 9D");
  EXPECT_EQ(Names(AI::AIDiscardCardsController::Instance->_discards), "9S KD");
}

TEST_F(BenchTurn, AFullMemoryDropsTheOldestAndForgetsTheNewCard) {
  Seat<AI::AIBotEasy>(0, "Bot1", AgentType::Easy);
  AI::AIBot* hard = Seat<AI::AIBotHard>(1, "Bot2", AgentType::Hard);
  AI::AIBot* expert = Seat<AI::AIBotExpert>(2, "Bot3", AgentType::Expert);
  // Seven cards are two more than the hard bot's five: the sixth meets a full memory, and the
  // seventh finds the place that the sixth left free.
  const std::vector<Card*> thrown = Cards("AC 2C 3C 4C 5C 6C 7C");
  for (Card* card : thrown) AI::AIDiscardCardsController::Instance->AddCard(card);
  // Hard: 1-5 remembered, 6C drops AC and is forgotten, 7C is remembered again.
  EXPECT_EQ(Names(hard->FollowCards), "2C 3C 4C 5C 7C");
  // The expert's limit is 37, so seven cards drop nothing.
  EXPECT_EQ(expert->FollowCards.size(), 7u);
  // A rebuilt desk: every memory holds only the top card put back.
  AI::AIDeskCardsController::Instance->ReDealCards(AI::AIDiscardCardsController::Instance->ReDealCards());
  EXPECT_EQ(Names(hard->FollowCards), "7C");
  EXPECT_EQ(Names(expert->FollowCards), "7C");
  // Seven cards were thrown and 7C stays on the pile, which leaves six for the desk.
  EXPECT_EQ(AI::AIDeskCardsController::Instance->Count(), 6);
}

// Picture cards count ten, so 10S KS QS makes 30. In the first case seats 0 and 1 tie at 12 and
// seat 0 wins; in the second, seats 1 and 2 tie at 9 and seat 1 wins, so a tie is not simply given
// to the first seat.
TEST_F(BenchTurn, TheLowestTotalWinsAndTiesGoToTheLowerSeat) {
  AI::AIBot* seats[3] = {Seat<AI::AIBotEasy>(0, "Bot1", AgentType::Easy),
                         Seat<AI::AIBotHard>(1, "Bot2", AgentType::Hard),
                         Seat<AI::AIBotExpert>(2, "Bot3", AgentType::Expert)};
  const struct {
    const char* hands[3];  // totals
    const char* winner;
  } cases[] = {
      {{"10C 2C", "10D 2D", "10S KS QS"}, "Bot1"},  // 12, 12, 30
      {{"10C KC", "9D", "9S"}, "Bot2"},             // 20, 9, 9
      {{"5H", "KD", ""}, "Bot3"},                   // an empty hand
  };
  for (const auto& c : cases) {
    // With the tally emptied, the row that EndRound adds can only be the winner's, so the first
    // key names it.
    Data::CountOfWin.clear();
    AI::AI::Instance->endGame = false;
    for (int s = 0; s < 3; ++s) {
      // The cases share one deck and Hold only appends, so the previous hand must go first.
      seats[s]->BotHand.clear();
      Hold(seats[s], c.hands[s]);
    }
    AI::AIRoundController::Instance->EndRound();
    ASSERT_EQ(Data::CountOfWin.size(), 1u);
    EXPECT_EQ(Data::CountOfWin.begin()->first, c.winner);
  }
}

TEST_F(Bench, TheLogAndTheCsvHoldTheirLines) {
  const AI::BenchTotals totals = AI::BenchRun::Play(Options(folder, 3, 11));
  ASSERT_EQ(totals.games, 3);
  const auto lines = ReadLines(folder / "Logs" / "Test.txt");
  // A game takes six lines: its start, three seats, the result and its end. Three games make 18.
  ASSERT_EQ(lines.size(), 18u);
  for (int game = 0; game < 3; ++game) {
    const size_t at = static_cast<size_t>(game) * 6;
    EXPECT_EQ(lines[at], "game" + std::to_string(game + 1) + "_start    ");
    // The three seat lines are compared as a set because the seating is random.
    std::set<std::string> seated(lines.begin() + static_cast<long>(at) + 1, lines.begin() + static_cast<long>(at) + 4);
    EXPECT_EQ(seated,
              (std::set<std::string>{"Bot1 AgentType Easy  ", "Bot2 AgentType Hard  ", "Bot3 AgentType Expert  "}));
    const std::string& result = lines[at + 4];
    EXPECT_TRUE(result == "Bot1 Easy win  " || result == "Bot2 Hard win  " || result == "Bot3 Expert win  ") << result;
    EXPECT_EQ(lines[at + 5], "game_end    ");
  }
  // The CSV is rewritten whole; the text log grows.
  AI::BenchRun::Play(Options(folder, 2, 12));
  // The second run appends two games of six lines to the first run's 18.
  EXPECT_EQ(ReadLines(folder / "Logs" / "Test.txt").size(), 30u);
  const auto csv = ReadLines(folder / "Logs" / "CSV" / "Knock.csv");
  ASSERT_EQ(csv.size(), 4u);
  EXPECT_EQ(csv[0], "Agent, Easy, Medium, Hard, Expert, Sum");
  int total = 0;
  for (size_t row = 1; row < csv.size(); ++row) {
    std::vector<std::string> fields;
    // The data rows are split at commas, and std::stoi turns the fields into numbers. The last
    // column must equal the sum of the four level columns before it.
    std::stringstream line(csv[row]);
    for (std::string field; std::getline(line, field, ',');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 6u) << csv[row];
    EXPECT_EQ(fields[0], "Bot" + std::to_string(row));
    int sum = 0;
    for (size_t i = 1; i <= 4; ++i) sum += std::stoi(fields[i]);
    EXPECT_EQ(std::stoi(fields[5]), sum) << csv[row];
    total += sum;
  }
  EXPECT_EQ(total, 2) << "the second run's two games, each with a winner";
}

// firstGame counts the games played before this run, so numbering starts one higher, at
// 2147483647. That is the largest signed 32-bit value, and the next two numbers would wrap in a
// 32-bit counter.
TEST_F(Bench, GameNumbersRunOnPastTheThirtyTwoBitRange) {
  AI::BenchOptions o = Options(folder, 3, 5);
  o.firstGame = 2147483646;  // the games before these were played by other workers
  EXPECT_EQ(AI::BenchRun::Play(o).games, 3);
  std::vector<std::string> starts;
  for (const std::string& line : ReadLines(folder / "Logs" / "Test.txt"))
    if (line.find("_start") != std::string::npos) starts.push_back(line);
  EXPECT_EQ(starts, (std::vector<std::string>{"game2147483647_start    ", "game2147483648_start    ",
                                              "game2147483649_start    "}));
}

// 400 knock-mode games from seed 2026 (numbers from libstdc++'s uniform distribution over
// std::mt19937_64). Any change of a bot's decisions, the bench's turn order, the deal or the
// seeding moves these figures; the commit that moves them says why.
TEST_F(Bench, TheTallyOfAFixedSeedIsTheSignatureOfTheBotsBehaviour) {
  const AI::BenchTotals totals = AI::BenchRun::Play(Options(folder, 400, 2026));
  EXPECT_EQ(ReadText(folder / "Logs" / "CSV" / "Knock.csv"),
            "Agent, Easy, Medium, Hard, Expert, Sum\n"
            "Bot1,211,0,0,0,211\n"
            "Bot2,0,0,85,0,85\n"
            "Bot3,0,0,0,99,99\n");
  // The wins are 211 + 85 + 99 = 395, and these five bring the total to the 400 games asked for.
  EXPECT_EQ(totals.withoutWinner, 5);
  // Capped games are included with 88 turns each, so 440 of these turns come from the five games
  // without a winner.
  EXPECT_EQ(totals.turns, 8183);
}

// Both runs use the same seed and differ only in DrawnCards. Equal wins, turns and logs show that
// drawing the cards neither uses random numbers nor changes a decision. Separate folders keep the
// second log from being appended to the first.
TEST_F(Bench, HeadlessCardsPlayTheSameGamesAsDrawnOnes) {
  const AI::BenchTotals headless = AI::BenchRun::Play(Options(folder / "headless", 25, 77));
  AI::BenchDeck::DrawnCards = true;
  const AI::BenchTotals drawn = AI::BenchRun::Play(Options(folder / "drawn", 25, 77));
  EXPECT_EQ(headless.wins, drawn.wins);
  EXPECT_EQ(headless.turns, drawn.turns);
  EXPECT_EQ(ReadText(folder / "headless" / "Logs" / "Test.txt"), ReadText(folder / "drawn" / "Logs" / "Test.txt"));
}

TEST_F(Bench, AnyNumberOfWorkersPlaysTheSameGames) {
  for (const bool table : {false, true}) {
    std::string outputs[2];
    for (const int jobs : {1, 3}) {
      // The folder name carries the mode and the number of workers, so no run appends to another's
      // log.
      const fs::path out = folder / ((table ? "table" : "bench") + std::to_string(jobs));
      std::vector<std::string> args = {"--games", "90", "--seed", "5", "--jobs", std::to_string(jobs)};
      if (table)
        args.insert(args.end(), {"--table", "--levels", "1,3,4"});
      else
        args.insert(args.end(), {"--out", out.string(), "--data-dir", (folder / "record").string(), "--launch-count",
                                 "6", "--log", "Run"});
      std::ostringstream stdoutText, stderrText;
      ASSERT_EQ(AI::BenchCommand::Run(args, stdoutText, stderrText), 0) << stderrText.str();
      std::string summary = stdoutText.str();
      // All but the timing lines.
      std::string kept;
      // The lines for the text log and the CSV are dropped as well, since the runs being compared
      // have different output folders.
      std::istringstream lines(summary);
      for (std::string line; std::getline(lines, line);)
        if (line.rfind("games per second", 0) != 0 && line.rfind("text log", 0) != 0 && line.rfind("CSV", 0) != 0)
          kept += line + "\n";
      // The table mode is given no output folder, so only its summary is compared.
      if (!table) kept += ReadText(out / "Logs" / "Run.txt") + ReadText(out / "Logs" / "CSV" / "Knock.csv");
      outputs[jobs == 1 ? 0 : 1] = kept;
    }
    EXPECT_EQ(outputs[0], outputs[1]) << (table ? "--table" : "bench");
    // Two empty outputs would also be equal, so the summary must mention the games played.
    EXPECT_NE(outputs[0].find("90 games"), std::string::npos) << outputs[0];
  }
}

// Status 2 marks a refused command line. The names cover a path step, a space, a dot and a letter
// outside ASCII, and the error must tell the user which characters are allowed.
TEST(BenchCommand, RefusesALogNameThatIsNotASimpleName) {
  const fs::path out = testing_support::FreshDirectory("refused");
  for (const std::string name : {"../escape", "a b", "", "log.txt", "é"}) {
    std::ostringstream stdoutText, stderrText;
    EXPECT_EQ(AI::BenchCommand::Run({"--log", name, "--out", out.string()}, stdoutText, stderrText), 2) << name;
    EXPECT_NE(stderrText.str().find("letters, digits, '-' and '_'"), std::string::npos) << stderrText.str();
  }
  // A refusal has to come before the output is opened, so not even the Logs folder may exist.
  EXPECT_FALSE(fs::exists(out / "Logs"));
  EXPECT_TRUE(AI::BenchCommand::IsValidLogName("Run-2_b"));
  std::ostringstream stdoutText, stderrText;
  EXPECT_EQ(AI::BenchCommand::Run({"--games", "0"}, stdoutText, stderrText), 2);
  // One unacceptable level is enough to refuse the whole list.
  EXPECT_EQ(AI::BenchCommand::Run({"--table", "--levels", "1,9,2"}, stdoutText, stderrText), 2);
}

}  // namespace
