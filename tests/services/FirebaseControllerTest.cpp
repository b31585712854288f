// Analytics: events held until the SDK is ready, then sent once each, grouped
// by kind; the value rule of custom events; list events; a failed check; and
// the JSON lines the SDK stand-in writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "services/FirebaseController.h"
#include "services/JsonLines.h"
#include "support/TestSupport.h"

using engine::Analytics;

namespace {

// These markers mean "no value given". Zero cannot serve for that, because 0 is a value that must
// be logged.
constexpr double NoDouble = FirebaseController::NoDouble;
constexpr int NoInt = FirebaseController::NoInt;

// One logged event as "name" or "name[param:type=value,...]".
std::string Summary(const json_test::Value& event) {
  std::string out = event["name"].text;
  const auto& params = event["params"].items;
  if (params.empty()) return out;
  out += "[";
  for (size_t i = 0; i < params.size(); ++i) {
    if (i) out += ",";
    out += params[i]["name"].text + ":" + params[i]["type"].text + "=" + params[i]["value"].text;
  }
  return out + "]";
}

// The event log is a file that outlives a test, so it is removed before each one and Logged sees
// only the test's own events.
class FirebaseControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove(Analytics::LogFile());
    world = testing_support::MakeWorld();
  }
  // The world is destroyed only after this, so a check still running finishes while the world
  // exists.
  void TearDown() override { Analytics::WaitForChecks(); }

  FirebaseController* MakeController() { return world->CreateObject("Firebase")->AddComponent<FirebaseController>(); }
  // Lets the check finish and the controller take the result on the main thread.
  void CompleteCheck() {
    Analytics::WaitForChecks();
    world->Tick(1.0f / 60);
  }
  FirebaseController* ReadyController() {
    FirebaseController* c = MakeController();
    CompleteCheck();
    EXPECT_TRUE(c->IsReady());
    return c;
  }

  // Reads the whole file again at each call, so results include everything logged since the test
  // began. A line that is not JSON fails the test but does not stop the reading.
  std::vector<std::string> Logged() {
    std::vector<std::string> out;
    for (const std::string& line : json_test::FileLines(Analytics::LogFile())) {
      auto event = json_test::Parse(line);
      EXPECT_TRUE(event) << "not JSON: " << line;
      if (!event) continue;
      // The time differs on every run, so it is only checked to be there and is left out of the
      // summary.
      EXPECT_FALSE(event->operator[]("time").text.empty());
      out.push_back(Summary(*event));
    }
    return out;
  }

  std::unique_ptr<engine::World> world;
};

TEST_F(FirebaseControllerTest, QueuedEventsAreSentOnceGroupedByKindThenLaterOnesGoStraightThrough) {
  // Held before the controller exists, so its check cannot finish and every event below has to
  // queue.
  Analytics::HoldChecks();
  FirebaseController* c = MakeController();
  ASSERT_EQ(FirebaseController::Instance, c);

  // The kinds are mixed on purpose, so that the grouping in the log below cannot come from the
  // order of the calls.
  c->SendTutorialStartEvent();
  c->SendLevelEndEvent(2, "4", "success");
  c->SendCustomEvent("game_start");
  // The first argument is the number of parameters given: platform, format and value make 3. The
  // empty texts are neither sent nor counted.
  c->SendAdImpressionEvent(3, "android", "rewarded", "", "", "", 0.25);
  c->SendLevelStartEvent(1, "4");
  c->SendTutorialStartEvent();  // collapses with the first request
  c->SendLevelUpEvent(1, "", 5);
  c->SendCustomEvent("game_start_bet", "bet", "", NoDouble, 50);
  c->SendTutorialEndEvent();
  world->Run(0.5f);
  EXPECT_FALSE(c->IsReady());
  EXPECT_TRUE(Logged().empty());
  EXPECT_TRUE(engine::Log::Contains(
      "ad_impression queued -> platform:android format:rewarded source: unit: currency:none value:0.25 paramCount:3"));

  Analytics::ReleaseChecks();
  CompleteCheck();
  ASSERT_TRUE(c->IsReady());
  EXPECT_EQ(c->QueuedCount(), 0u);
  // The queue is empty by now, so this event goes out directly and comes last, outside its group.
  c->SendCustomEvent("card_drawn");

  // Custom events come first, then level up, start and end, ad impressions and the tutorial.
  // Within a kind the order of the calls is kept, as game_start before game_start_bet shows.
  EXPECT_EQ(Logged(), (std::vector<std::string>{
                          "game_start",
                          "game_start_bet[bet:int=50]",
                          "level_up[level:int=5]",
                          "level_start[level_name:string=4]",
                          "level_end[level_name:string=4,success:string=success]",
                          "ad_impression[ad_platform:string=android,ad_format:string=rewarded,value:double=0.25]",
                          "tutorial_begin",
                          "tutorial_complete",
                          "card_drawn",
                      }));
}

TEST_F(FirebaseControllerTest, EventsSentWhileTheWorkerCompletesComeOutExactlyOnceInOrder) {
  Analytics::HoldChecks();
  FirebaseController* c = MakeController();
  int sent = 0;
  // Each round sends the same number as two kinds of event, so a loss, a repeat or a swap shows up
  // in either list.
  auto sendPair = [&] {
    c->SendCustomEvent("n", "i", "", NoDouble, sent);
    c->SendLevelStartEvent(1, std::to_string(sent));
    ++sent;
  };
  for (int i = 0; i < 50; ++i) sendPair();  // before
  Analytics::ReleaseChecks();
  for (int i = 0; i < 3000; ++i) {  // while the worker reports
    sendPair();
    // Ticking only on every seventh round lets the result be taken between sends, at a point that
    // varies from run to run.
    if (i % 7 == 0) world->Tick(1.0f / 60);
  }
  CompleteCheck();
  for (int i = 0; i < 50; ++i) sendPair();  // after

  std::vector<std::string> custom, starts;
  // The queue is sent grouped by kind, so the pairs do not stay side by side. Only the order
  // within each kind is promised, and the two are therefore split before comparing.
  for (const std::string& e : Logged()) (e.rfind("n[", 0) == 0 ? custom : starts).push_back(e);
  // 50 + 3000 + 50 rounds make 3100 events of each kind. The sizes must match before the loop
  // indexes both lists.
  ASSERT_EQ(custom.size(), static_cast<size_t>(sent));
  ASSERT_EQ(starts.size(), static_cast<size_t>(sent));
  for (int i = 0; i < sent; ++i) {
    EXPECT_EQ(custom[i], "n[i:int=" + std::to_string(i) + "]");
    EXPECT_EQ(starts[i], "level_start[level_name:string=" + std::to_string(i) + "]");
  }
}

TEST_F(FirebaseControllerTest, CustomEventLogsTheFirstValueThatIsPresent) {
  struct Case {
    std::string param, text;
    double number;
    int integer;
    std::string expected;
  };
  const Case cases[] = {
      {"", "x", 1.5, 3, "e"},                        // no parameter name: bare, values ignored
      {"p", "x", 1.5, 3, "e[p:string=x]"},           // text wins
      {"p", "120", NoDouble, 2, "e[p:string=120]"},  // text over integer (daily bonus)
      {"p", "", 1.5, 3, "e[p:double=1.5]"},          // then the double
      {"p", "", 0.0, NoInt, "e[p:double=0]"},        // zero is a value
      {"p", "", NoDouble, 3, "e[p:int=3]"},          // then the integer
      {"p", "", NoDouble, -7, "e[p:int=-7]"},
      {"p", "", NoDouble, NoInt, "e[p:string=null]"},  // nothing: "null"
  };
  FirebaseController* c = ReadyController();
  std::vector<std::string> expected;
  // All events go through one ready controller and are compared as a single list, so their order
  // is checked as well.
  for (const Case& k : cases) {
    c->SendCustomEvent("e", k.param, k.text, k.number, k.integer);
    expected.push_back(k.expected);
  }
  c->SendCustomEvent("league_start", "countdownStarted");  // the defaults are the markers
  expected.push_back("league_start[countdownStarted:string=null]");
  EXPECT_EQ(Logged(), expected);
}

TEST_F(FirebaseControllerTest, ListEventsCarryTheValuedArgumentsUnderStandardNames) {
  FirebaseController* c = ReadyController();
  // The count comes first in these calls too, here 2 for the character and the level.
  c->SendLevelUpEvent(2, "hero", 9);
  // A count of 0 sends the bare name, whatever values come with it.
  c->SendLevelStartEvent(0, "ignored");
  c->SendLevelEndEvent(0, "a", "b");
  c->SendAdImpressionEvent(6, "android", "rewarded", "net", "unit1", "USD", 0.0123);
  c->SendAdImpressionEvent(0, "android", "rewarded", "", "", "", 1e-05);
  // Two values with a count of 1: only the first is sent, and the mismatch goes to the log.
  c->SendLevelEndEvent(1, "7", "fails");  // a miscounted call keeps to its count, and is logged
  EXPECT_EQ(Logged(), (std::vector<std::string>{
                          "level_up[character:string=hero,level:int=9]",
                          "level_start",
                          "level_end",
                          "ad_impression[ad_platform:string=android,ad_format:string=rewarded,ad_source:string=net,"
                          "ad_unit_name:string=unit1,currency:string=USD,value:double=0.0123]",
                          "ad_impression",
                          "level_end[level_name:string=7]",
                      }));
  EXPECT_TRUE(
      engine::Log::Contains("ad_impression -> platform:android format:rewarded source:net unit:unit1 currency:USD "
                            "value:0.0123 paramCount:6"));
  EXPECT_TRUE(engine::Log::Contains("value:1E-05 paramCount:0"));
  EXPECT_TRUE(engine::Log::Contains("level_end: parameter count 1 but 2 values given"));
}

TEST(FirebaseControllerNumbers, DebugLinesWriteNumbersInTheInvariantForm) {
  // Plain digits are used from 0.0001 up to 15 whole digits. Below and above that the form is E
  // with a sign and at least two exponent digits, so 0.00001 becomes 1E-05.
  const std::pair<double, const char*> cases[] = {
      {0.25, "0.25"},
      {100, "100"},
      {-0.5, "-0.5"},
      {0.0001, "0.0001"},
      {1e-05, "1E-05"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {1.5e300, "1.5E+300"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(FirebaseController::InvariantNumber(value), text) << value;
}

TEST_F(FirebaseControllerTest, FailedCheckLogsOnceAndKeepsQueuing) {
  // Set before the controller is made, because its check starts with it.
  Analytics::SetCheckOutcome("UnavailableMissing");
  FirebaseController* c = MakeController();
  c->SendCustomEvent("game_start");
  CompleteCheck();
  // A second of further frames would repeat the error if the failure were handled again on each
  // one.
  world->Run(1.0f);
  c->SendCustomEvent("end_round");
  c->SendTutorialStartEvent();

  EXPECT_FALSE(c->IsReady());
  // The two are the custom events, one from before the failure and one from after it. The tutorial
  // request is remembered but not part of this count.
  EXPECT_EQ(c->QueuedCount(), 2u);
  EXPECT_TRUE(Logged().empty());
  EXPECT_EQ(engine::Log::Lines(engine::LogLevel::Error),
            (std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailableMissing"}));
}

TEST_F(FirebaseControllerTest, OneControllerPerSceneAndAPendingCheckOutlivesItsController) {
  Analytics::HoldChecks();
  FirebaseController* first = MakeController();
  engine::GameObject* second = world->CreateObject("Firebase2");
  second->AddComponent<FirebaseController>();
  EXPECT_EQ(FirebaseController::Instance, first);
  EXPECT_TRUE(second->IsDestroyed());

  // Queued on a controller that is about to go, to show at the end that its successor does not
  // inherit it.
  first->SendCustomEvent("dropped");
  first->DestroySelf();
  world->Tick(1.0f / 60);
  EXPECT_EQ(FirebaseController::Instance, nullptr);
  CompleteCheck();  // the worker reports to a controller that is gone

  // The new controller has to become ready through a check of its own, not through the old result.
  FirebaseController* next = MakeController();
  CompleteCheck();
  EXPECT_EQ(FirebaseController::Instance, next);
  EXPECT_TRUE(next->IsReady());
  EXPECT_TRUE(Logged().empty());  // what the destroyed controller held is dropped
}

TEST_F(FirebaseControllerTest, EveryTextIsEscapedSoTheLineParsesBack) {
  // Holds a quote, a backslash, a slash, a line break, a tab, a control byte, a two-byte UTF-8
  // letter and a lone invalid byte. The spaces after the hex escapes matter: C++ takes every hex
  // digit that follows, so "\xa9bad" would read as one number.
  const std::string tricky = "q\"b\\s/n\nt\tc\x01 caf\xc3\xa9 bad\xff end";
  // The same text is used as event name, parameter name and value, so all three places have to
  // escape it.
  Analytics::LogEvent(tricky, tricky, tricky);
  // This integer is 2^53 + 1 negated, which a double cannot hold exactly. It comes back digit for
  // digit only if it is never turned into a double on the way.
  Analytics::LogEvent(
      "n", {Analytics::Parameter::Int("i", -9007199254740993LL), Analytics::Parameter::Double("d", -2.5e-7)});
  auto lines = json_test::FileLines(Analytics::LogFile());
  ASSERT_EQ(lines.size(), 2u);
  auto first = json_test::Parse(lines[0]);
  ASSERT_TRUE(first);
  const std::string expected = "q\"b\\s/n\nt\tc\x01 caf\xc3\xa9 bad\xef\xbf\xbd end";  // a bad byte becomes U+FFFD
  EXPECT_EQ((*first)["name"].text, expected);
  EXPECT_EQ((*first)["params"].items.at(0)["name"].text, expected);
  EXPECT_EQ((*first)["params"].items.at(0)["value"].text, expected);
  EXPECT_EQ(Summary(*json_test::Parse(lines[1])), "n[i:int=-9007199254740993,d:double=-2.5e-07]");
}

}  // namespace
