/*
 * Feeds touches, keys and typed text into Input and checks what game code sees of them frame by
 * frame. Events wait until the next frame starts: world->Tick does that in the tests with a world,
 * while the others call BeginFrame themselves with times of their own choosing. Feeding an event
 * is therefore not enough to see it; a frame must follow, and what one frame shows is mostly gone
 * or changed in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// What an Update sees of the first touch, frame by frame.
struct TouchWatcher : Component {
  // One entry per Update, "-" for a frame without a touch, so the list lines up with the frames
  // ticked.
  std::vector<std::string> seen;
  void Update() override {
    Input& input = world()->input();
    if (input.touchCount() == 0) {
      seen.push_back("-");
      return;
    }
    Touch t = input.GetTouch(0);
    // Indexed by the phase's numeric value, so the names must stand in the order of the TouchPhase
    // values.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string s = names[static_cast<int>(t.phase)];
    // Only a move carries its distance: from x 100 to 130 and then 150 within one frame reads
    // "Moved 50".
    if (t.phase == TouchPhase::Moved) s += " " + std::to_string(int(t.deltaPosition.x));
    seen.push_back(s);
  }
};

}  // namespace

TEST(Input, TouchPhasesAcrossFrames) {
  auto world = testing_support::MakeWorld();
  auto* watcher = world->CreateObject("watcher")->AddComponent<TouchWatcher>();
  Input& input = world->input();
  auto frame = [&] { world->Tick(1.0f / 60); };

  input.BeginTouch(0, {100, 200});
  frame();  // Began
  frame();  // Stationary
  input.MoveTouch(0, {130, 200});
  input.MoveTouch(0, {150, 200});  // moves within one frame add up
  frame();                         // Moved 50
  frame();                         // Stationary
  input.MoveTouch(0, {160, 200});
  input.EndTouch(0);  // the end waits a frame so the last move is seen
  frame();            // Moved 10
  frame();            // Ended
  frame();            // gone
  // Finger 0 can be used again once its earlier touch is gone.
  input.BeginTouch(0, {10, 10});
  input.EndTouch(0);  // a tap between two frames
  frame();            // Began
  frame();            // Ended
  frame();            // gone
  input.BeginTouch(0, {10, 10});
  // Shows Began first, so that the cancel falls into a frame of its own.
  frame();
  input.CancelTouch(0);
  frame();  // Canceled
  frame();  // gone

  // Thirteen entries for thirteen calls of frame().
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"Began", "Stationary", "Moved 50", "Stationary", "Moved 10",
                                                     "Ended", "-", "Began", "Ended", "-", "Began", "Canceled", "-"}));
}

TEST(Input, SeveralFingersAndStrayEvents) {
  Input input;
  input.MoveTouch(3, {1, 1});  // no such finger: ignored
  input.EndTouch(4);
  input.BeginTouch(0, {0, 0});
  input.BeginTouch(1, {500, 500});
  input.BeginFrame(0.0);
  // Fingers 3 and 4 never began, so their stray events add nothing to the count.
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(2).fingerId, -1);  // out of range: an empty touch, and a warning
  EXPECT_TRUE(Log::Contains("no touch at index 2"));

  input.EndTouch(0);
  input.MoveTouch(1, {510, 500});
  input.BeginFrame(0.1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
  // The ended finger drops out and finger 1 moves from index 1 to index 0. An index holds for one
  // frame only; fingerId is what follows a finger.
  input.BeginFrame(0.2);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  input.CancelAllTouches();
  input.BeginFrame(0.3);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(Input, TapCountGrowsForQuickTapsAtTheSamePlace) {
  struct Case {
    const char* what;
    double secondTapAt;
    Vector2 secondTapPosition;
    int tapCount;
  };
  // Each failing case changes one thing: the time, or a distance of 200 instead of 5.
  const Case cases[] = {
      {"quick, same place", 0.3, {105, 100}, 2},
      {"too late", 0.9, {100, 100}, 1},
      {"too far", 0.3, {300, 100}, 1},
  };
  for (const Case& c : cases) {
    Input input;
    input.BeginTouch(0, {100, 100});
    input.BeginFrame(0.0);
    input.EndTouch(0);
    input.BeginFrame(0.1);
    // A frame without events, 0.05 before the second tap, in which the first touch has gone; the
    // count below is then 1.
    input.BeginFrame(c.secondTapAt - 0.05);
    input.BeginTouch(0, c.secondTapPosition);
    input.BeginFrame(c.secondTapAt);
    ASSERT_EQ(input.touchCount(), 1) << c.what;
    EXPECT_EQ(input.GetTouch(0).tapCount, c.tapCount) << c.what;
  }
}

TEST(Input, KeysAndTypedTextLastOneFrame) {
  auto world = testing_support::MakeWorld();
  Input& input = world->input();
  input.PressKey(Key::Back);
  input.PressKey(Key::Return);
  // Split before the "e" because a hex escape swallows every hex digit after it, and "e" is one.
  input.TypeText(
      "Ay\xC5\x9F"
      "e");                                     // "Ayşe"
  EXPECT_FALSE(input.GetKeyDown(Key::Return));  // not before the frame starts
  world->Tick(1.0f / 60);
  EXPECT_TRUE(input.GetKeyDown(Key::Return));
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));  // the Android back button is Escape
  EXPECT_TRUE(input.GetKeyDown(Key::Back));
  EXPECT_FALSE(input.GetKeyDown(Key::Space));
  EXPECT_EQ(input.inputString(),
            "Ay\xC5\x9F"
            "e");
  // No new events came in, so this frame clears both keys and the text.
  world->Tick(1.0f / 60);
  EXPECT_FALSE(input.GetKeyDown(Key::Return));
  EXPECT_FALSE(input.GetKeyDown(Key::Escape));
  EXPECT_EQ(input.inputString(), "");

  // Control characters and broken UTF-8 never reach a text field.
  input.TypeText(std::string("a\x01\nb\xC3") + "\xFF" + "c\xED\xA0\x80");
  // Dropped on the way: the control byte 01, the newline, C3 without its second byte, FF, which
  // UTF-8 never uses, and ED A0 80, an encoded surrogate.
  world->Tick(1.0f / 60);
  EXPECT_EQ(input.inputString(), "abc");
  EXPECT_TRUE(Log::Contains("malformed UTF-8"));
}
