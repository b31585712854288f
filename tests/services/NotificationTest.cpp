// Notifications: the game's channel and permission request, the daily-bonus
// reminder one day ahead, and the reminder store (kept across instances,
// taken when due, robust to a damaged file).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/World.h"
#include "services/JsonLines.h"
#include "services/Notification.h"
#include "support/TestSupport.h"

using engine::DateTime;
using engine::Notifications;
using engine::TimeSpan;

namespace {

// Each test starts with no stored reminders and a pinned clock, because the reminder file lives in
// a data directory shared by the tests of a run.
class NotificationTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::path dir = Notifications::Shared().File().parent_path();
    // The prefix match also removes the ".bad" copy that a damaged store leaves behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().filename().string().rfind("notifications.json", 0) == 0) std::filesystem::remove(entry.path());
    world = testing_support::MakeWorld();
    world->clock().SetNow(DateTime::Local(2025, 3, 29, 20, 15, 30));
  }

  // Adds one more instance and runs a single frame, within which TheNewestInstanceWins expects the
  // older one to go.
  Notification* MakeNotification() {
    auto* n = world->CreateObject("Notification")->AddComponent<Notification>();
    world->Tick(1.0f / 60);
    return n;
  }

  std::unique_ptr<engine::World> world;
};

TEST_F(NotificationTest, RegistersTheChannelAndAsksForPermissionOnlyWhenNotGranted) {
  MakeNotification();
  const Notifications::Channel* channel = Notifications::Shared().FindChannel("vask_channel");
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->name, "Vask Channel");
  EXPECT_EQ(channel->description, "Generic notifications");
  EXPECT_EQ(channel->importance, 4);
  EXPECT_TRUE(Notifications::Shared().PermissionRequests().empty());  // granted on the desktop

  // Refusing is what makes the next instance ask; the list was empty until then, so exactly one
  // request is expected.
  Notifications::Shared().SetUserRefuses(true);
  MakeNotification();
  EXPECT_EQ(Notifications::Shared().PermissionRequests(),
            (std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"}));
}

TEST_F(NotificationTest, TheNewestInstanceWins) {
  // Kept as a game object pointer that is only handed to IsAlive, since the second call is
  // expected to destroy the object.
  engine::GameObject* older = MakeNotification()->gameObject();
  Notification* newer = MakeNotification();
  EXPECT_EQ(Notification::Instance, newer);
  EXPECT_FALSE(world->IsAlive(older));
  EXPECT_TRUE(world->IsAlive(newer->gameObject()));
}

TEST_F(NotificationTest, TheReminderFiresExactlyOneDayAfterTheClaimAndOutlivesTheApp) {
  MakeNotification()->SetNotification();
  // No tick comes between the call and this reading, so both refer to the same world time.
  DateTime claimed = world->clock().Now();

  Notifications later;  // a new run of the app reads the same store
  auto pending = later.Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, "Vask - Offline Card Game");
  EXPECT_EQ(pending[0].text, "Hey! Come back to play Vask and get your daily bonus!");
  EXPECT_EQ(pending[0].channel, "vask_channel");
  EXPECT_EQ(pending[0].fireTime - claimed, TimeSpan(1, 0, 0, 0));

  // One second early nothing is due; at exactly 24 hours the reminder is taken, so the limit is
  // inclusive.
  EXPECT_TRUE(later.TakeDue(claimed + TimeSpan(0, 23, 59, 59)).empty());
  EXPECT_EQ(later.TakeDue(claimed + TimeSpan(1, 0, 0, 0)).size(), 1u);
  // A fresh instance sees the removal, so it must have reached the file.
  EXPECT_TRUE(Notifications().Pending().empty());
}

TEST_F(NotificationTest, StoredTextsAreEscapedAndReadBackUnchanged) {
  // Mixes quotes, a backslash, a line break, a tab, a bare control byte and two-byte UTF-8. The
  // space after \x02 ends the hex escape, which would otherwise swallow the letters "caf".
  const std::string tricky = "say \"hi\"\\\n\ttab \x02 caf\xc3\xa9";
  Notifications store;
  ASSERT_TRUE(store.Schedule(tricky, tricky, tricky, DateTime::Utc(2030, 1, 2, 3, 4, 5)));
  ASSERT_TRUE(json_test::Parse(json_test::FileText(store.File())));
  auto pending = Notifications().Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, tricky);
  EXPECT_EQ(pending[0].channel, tricky);
  EXPECT_EQ(pending[0].fireTime, DateTime::Utc(2030, 1, 2, 3, 4, 5));
}

TEST_F(NotificationTest, ADamagedStoreIsKeptAsideAndReplacedByAnEmptyOne) {
  Notifications store;
  const std::string damaged = "{\"reminders\": [{\"title\": \"a\", \"text\": ";
  // The temporary stream closes at the end of the statement, so the text is written out before
  // Pending reads it.
  std::ofstream(store.File()) << damaged;

  EXPECT_TRUE(store.Pending().empty());
  EXPECT_TRUE(engine::Log::Contains("is corrupt"));
  std::filesystem::path aside = store.File();
  aside += ".bad";
  EXPECT_EQ(json_test::FileText(aside), damaged);

  ASSERT_TRUE(store.Schedule("t", "x", "vask_channel", DateTime::Utc(2030, 1, 1)));
  EXPECT_EQ(store.Pending().size(), 1u);
  // Saving the new store must not overwrite the copy set aside.
  EXPECT_EQ(json_test::FileText(aside), damaged);
}

}  // namespace
