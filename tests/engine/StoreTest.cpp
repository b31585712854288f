/*
 * Checks that a key-value store backed by a SQLite file keeps what it has flushed and never passes
 * off a failed save as a good one. Sets and deletes change what the running store answers at once,
 * but reach the file only at a flush, so most tests flush, let the store close at the end of a
 * block and open the path again. Harsher cases end a child process mid-work, spoil the file, lock
 * it, fill the disk or forbid writing. Raw SQLite connections and byte comparisons check the file
 * independently of the store.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "support/TestSupport.h"

using engine::KeyValueStore;

namespace {

// Binary mode keeps the bytes as they are, which the before-and-after comparisons rely on. A file
// that cannot be opened yields an empty string, not a failure.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the next
// reader sees all the bytes.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A failed ASSERT leaves only this helper, not the test that called it. The connection is closed
// before returning, so it holds no lock when a store opens the file.
void Exec(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// GoogleTest builds a new fixture object for each test, so each one asks for its own fresh
// directory. The order of the fields matters: file is built from dir and must come after it.
class StoreTest : public testing::Test {
 protected:
  std::filesystem::path dir = testing_support::FreshDirectory("store");
  std::filesystem::path file = dir / "store.db";
};

}  // namespace

TEST_F(StoreTest, ValuesSurviveCloseAndReopen) {
  // Quotes and SQL in the key would break or alter a statement built by pasting text together, so
  // reading it back shows that keys are treated as plain data.
  const std::string awkwardKey = "it's \"quoted\"; DROP TABLE entries; --";
  // The length is given because a string built from a bare literal would stop at the NUL and hold
  // just "a".
  const std::string withNul("a\0b", 3);
  {
    KeyValueStore store(dir / "new-folder" / "store.db");  // the folder is created
    store.SetInt("level", 17);
    store.SetInt("min", std::numeric_limits<int32_t>::min());
    // Compared for exact equality after reopening, so the stored form may not lose any digits of
    // the float.
    store.SetFloat("playerBet", 2.1641687e16f);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("playerName", "Zoë");
    store.SetString(awkwardKey, withNul);
    store.SetString("empty", "");
    ASSERT_TRUE(store.Flush());
  }
  KeyValueStore store(dir / "new-folder" / "store.db");
  EXPECT_FALSE(store.MovedAsideTo());
  EXPECT_EQ(store.GetInt("level"), 17);
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store.GetFloat("playerBet"), 2.1641687e16f);
  // NaN is unequal to itself, so an equality check could never pass here.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_EQ(store.GetString("playerName"), "Zoë");
  EXPECT_EQ(store.GetString(awkwardKey), withNul);
  EXPECT_TRUE(store.HasKey("empty"));
  // The default must not appear: a stored empty string is a value, not a missing key.
  EXPECT_EQ(store.GetString("empty", "default"), "");
}

TEST_F(StoreTest, AKeyHoldsOneTypeAndOtherTypesReadTheDefault) {
  auto fill = [](KeyValueStore& store) {
    store.SetInt("int", 7);
    store.SetFloat("float", 2.5f);
    store.SetString("text", "x");
    store.SetInt("retyped", 1);
    store.SetFloat("retyped", 1.5f);  // the last set decides the type
    store.SetFloat("zero", 0.0f);
  };
  // What each getter must return when asked with the defaults -1 and "d". A key of another type
  // gives the default, not a conversion: "int" holds 7 but reads -1 as a float. The "zero" row
  // shows that a stored 0.0 is not mistaken for a missing key.
  struct Case {
    const char* key;
    int32_t asInt;
    float asFloat;
    std::string asText;
  } cases[] = {
      {"int", 7, -1, "d"},        {"float", -1, 2.5f, "d"}, {"text", -1, -1, "x"},
      {"retyped", -1, 1.5f, "d"}, {"zero", -1, 0.0f, "d"},  {"absent", -1, -1, "d"},
  };
  // The same table is checked in memory, before a flush and after reopening, so pending values and
  // loaded ones must follow the same type rules.
  auto check = [&](const KeyValueStore& store, const char* which) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(which) + " " + c.key);
      EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
      EXPECT_EQ(store.GetFloat(c.key, -1), c.asFloat);
      EXPECT_EQ(store.GetString(c.key, "d"), c.asText);
    }
  };

  KeyValueStore memory("");
  fill(memory);
  EXPECT_TRUE(memory.Flush());
  check(memory, "memory");

  {
    KeyValueStore store(file);
    fill(store);
    check(store, "before flush");
    ASSERT_TRUE(store.Flush());
  }
  check(KeyValueStore(file), "reopened");
}

TEST_F(StoreTest, DeletesAndDeleteAllReachTheFileAtFlush) {
  {
    KeyValueStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "three");
    ASSERT_TRUE(store.Flush());
    store.DeleteKey("a");
    // Deleting a key that does not exist must not make the next flush fail.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Flush());
  }
  {
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_EQ(store.GetString("c"), "three");

    // Order is the point here: this set comes before the wipe and must vanish, while "d" is set
    // after it and must survive, both in memory and in the file.
    store.SetInt("before-wipe", 1);
    store.DeleteAll();  // wipes pending sets too
    store.SetInt("d", 4);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("before-wipe"));
    ASSERT_TRUE(store.Flush());
  }
  KeyValueStore store(file);
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_FALSE(store.HasKey("before-wipe"));
  EXPECT_EQ(store.GetInt("d"), 4);
}

// A process killed without warning keeps exactly what it had flushed.
TEST_F(StoreTest, AKilledProcessLosesOnlyUnflushedWrites) {
  {
    KeyValueStore store(file);
    store.SetString("name", "before");
    ASSERT_TRUE(store.Flush());
  }
  pid_t child = fork();
  ASSERT_NE(child, -1);
  // The child must leave through a signal or _exit; returning would let it carry on running the
  // test program as a second copy. The exit codes tell the parent which step went wrong.
  if (child == 0) {
    KeyValueStore store(file);
    store.SetInt("flushed", 1);
    store.SetFloat("gold", 1500.0f);
    if (!store.Flush()) _exit(3);
    store.SetInt("flushed", 2);
    store.SetString("unflushed", "x");
    store.DeleteKey("name");
    // SIGKILL cannot be caught, so no destructor runs and nothing gets a last chance to save the
    // three changes made since the flush.
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  KeyValueStore store(file);
  EXPECT_FALSE(store.MovedAsideTo());
  // The child had already set 2 in memory; 1 is the value of its last flush.
  EXPECT_EQ(store.GetInt("flushed"), 1);
  EXPECT_EQ(store.GetFloat("gold"), 1500.0f);
  EXPECT_FALSE(store.HasKey("unflushed"));
  EXPECT_EQ(store.GetString("name"), "before");
}

// The child's file-size limit stops it partway through writing a large flush.
TEST_F(StoreTest, AFlushCutShortLeavesThePreviousStateWhole) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    KeyValueStore store(file);
    store.SetInt("generation", 1);
    store.SetString("name", "first");
    if (!store.Flush()) _exit(3);
    std::error_code ec;
    auto logSize = std::filesystem::file_size(file.string() + "-wal", ec);
    if (ec) _exit(4);
    // The limit is the present size of the log plus three 4096-byte blocks, 12288 bytes of room.
    // The 200 strings below need at least 400000 bytes, so the flush is certain to hit the limit
    // after some of it has been written.
    rlimit limit{logSize + 3 * 4096, logSize + 3 * 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    store.SetInt("generation", 2);
    store.DeleteKey("name");
    for (int i = 0; i < 200; ++i) store.SetString("bulk" + std::to_string(i), std::string(2000, 'x'));
    store.Flush();
    _exit(5);  // not reached: the write past the limit ends the process
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // SIGXFSZ proves that the child died at the size limit. An ordinary exit would mean the flush
  // was never cut short and the checks below would prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "child status " << status;

  KeyValueStore store(file);
  EXPECT_FALSE(store.MovedAsideTo());
  // Both the overwrite and the delete belong to the interrupted flush, so neither may show: a
  // flush is applied whole or not at all.
  EXPECT_EQ(store.GetInt("generation"), 1);
  EXPECT_EQ(store.GetString("name"), "first");
  EXPECT_FALSE(store.HasKey("bulk0"));
  EXPECT_FALSE(store.HasKey("bulk199"));
}

// An unreadable file is kept, byte for byte, beside a fresh empty store.
TEST_F(StoreTest, ACorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
  // Each spoil function leaves an unusable file at the given path. The loop then expects the same
  // treatment whatever the kind of damage.
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> spoil;
  } cases[] = {
      {"garbage bytes with a log",
       [](const std::filesystem::path& f) {
         std::string junk;
         for (int i = 0; i < 300; ++i) junk += "not a database, just words ";
         WriteBytes(f, junk);
         WriteBytes(f.string() + "-wal", "stale log");
       }},
      {"sqlite header then garbage",
       [](const std::filesystem::path& f) {
         // The explicit 16 keeps the NUL that ends the SQLite header; with 4080 filler bytes the
         // file is 4096 bytes long. It passes for a database by its first bytes alone.
         WriteBytes(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f'));
       }},
      {"damaged pages",
       [](const std::filesystem::path& f) {
         {
           KeyValueStore store(f);
           for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
           ASSERT_TRUE(store.Flush());
         }
         std::string bytes = ReadBytes(f);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Starting at 4096 leaves the beginning of the file intact, so the damage lies in the
         // later pages. The pattern runs 0, 31, 62 and so on, cut to one byte each.
         for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
         WriteBytes(f, bytes);
       }},
      {"a table of another layout", [](const std::filesystem::path& f) { Exec(f, "CREATE TABLE entries (a, b)"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, since exactly one error is expected below and lines from an earlier
    // case would be counted too.
    engine::Log::ClearMemory();
    std::filesystem::path f = testing_support::FreshDirectory("corrupt") / "store.db";
    c.spoil(f);
    // The bytes must be taken before the store is constructed, because the constructor is what
    // moves the file away.
    const std::string before = ReadBytes(f);
    const bool hadLog = std::filesystem::exists(f.string() + "-wal");
    const std::string logBefore = hadLog ? ReadBytes(f.string() + "-wal") : "";
    {
      KeyValueStore store(f);
      ASSERT_TRUE(store.MovedAsideTo());
      const std::filesystem::path aside = *store.MovedAsideTo();
      EXPECT_TRUE(ReadBytes(aside) == before) << "the moved file differs";
      if (hadLog) { EXPECT_TRUE(ReadBytes(aside.string() + "-wal") == logBefore) << "the moved log differs"; }

      auto errors = engine::Log::Lines(engine::LogLevel::Error);
      ASSERT_EQ(errors.size(), 1u);
      // The message has to name both the original path and the new one, so that the kept file can
      // be found.
      EXPECT_NE(errors[0].find(f.string()), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];

      EXPECT_FALSE(store.HasKey("key1"));
      store.SetInt("fresh", 5);
      EXPECT_TRUE(store.Flush());
    }
    // The second opening shows that the replacement is a sound database at the original path and
    // is not moved aside again.
    KeyValueStore reopened(f);
    EXPECT_FALSE(reopened.MovedAsideTo());
    EXPECT_EQ(reopened.GetInt("fresh"), 5);
  }
}

// Another connection in the middle of a write is not corruption.
TEST_F(StoreTest, AFileBusyWithAnotherWriterIsReadNotMovedAside) {
  {
    KeyValueStore store(file);
    store.SetInt("level", 3);
    ASSERT_TRUE(store.Flush());
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, and the delete stays uncommitted. The store must
  // therefore still read level 3, not an empty table.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM entries;", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    KeyValueStore store(file);
    EXPECT_FALSE(store.MovedAsideTo());
    EXPECT_EQ(store.GetInt("level"), 3);
    // The rollback releases the write lock before the store flushes; with the lock still held, the
    // flush could not write.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.SetInt("level", 4);
    EXPECT_TRUE(store.Flush());
  }
  EXPECT_TRUE(engine::Log::Lines(engine::LogLevel::Error).empty());
  EXPECT_EQ(KeyValueStore(file).GetInt("level"), 4);
}

// A path SQLite cannot open is not moved aside, and flushing says that nothing was saved.
TEST_F(StoreTest, AFileThatCannotBeOpenedIsLeftAloneAndFlushFails) {
  std::filesystem::create_directories(file);  // a folder where the file should be
  KeyValueStore store(file);
  EXPECT_FALSE(store.MovedAsideTo());
  store.SetInt("level", 2);
  EXPECT_EQ(store.GetInt("level"), 2);  // still works for this run
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_FALSE(engine::Log::Lines(engine::LogLevel::Error).empty());
}

namespace {

// What the file holds now, read past the store by a connection of its own.
std::string OnDisk(const std::filesystem::path& file, const std::string& key) {
  // Returns "<absent>" if the file does not open or has no such key. Values are read as text, so a
  // float of 1000 comes back as "1000.0" and an integer 2 as "2". The handle is closed on both
  // paths because SQLite usually supplies one even when opening fails.
  sqlite3* db = nullptr;
  std::string value = "<absent>";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

}  // namespace

// A flush the disk has no room for fails, says so, and leaves the file as the last
// good flush wrote it; the changes stay in memory and the next flush tries again.
TEST_F(StoreTest, AFullDiskFailsTheFlushKeepsTheFileAndTheNextFlushRetries) {
  KeyValueStore store(file);
  store.SetFloat("playerBet", 1000);
  ASSERT_TRUE(store.Flush());
  std::vector<std::string> told;
  store.SetFlushFailedHandler([&](const std::string& why) { told.push_back(why); });

  // The switch is static and so affects every store in the process. It has to be turned off again,
  // or later flushes would fail as well.
  KeyValueStore::SimulateFullDisk(true);
  store.SetFloat("playerBet", 1200);
  store.SetInt("level", 2);
  EXPECT_FALSE(store.Flush());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("full"), std::string::npos) << told[0];
  EXPECT_EQ(store.SaveProblem(), told[0]);
  EXPECT_EQ(store.GetFloat("playerBet"), 1200.0f);  // the run goes on with it
  EXPECT_EQ(OnDisk(file, "playerBet"), "1000.0");
  EXPECT_EQ(OnDisk(file, "level"), "<absent>");
  // Nothing was set since the first failure, yet this flush fails too: the unsaved changes are
  // still pending. The handler is called for each failed flush, not just the first.
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(told.size(), 2u);

  KeyValueStore::SimulateFullDisk(false);
  // No value is set again before this flush, so what reaches the file are the changes kept from
  // the failed attempts. Success also clears the reported problem.
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.SaveProblem(), "");
  EXPECT_EQ(told.size(), 2u);
  EXPECT_EQ(OnDisk(file, "playerBet"), "1200.0");
  EXPECT_EQ(OnDisk(file, "level"), "2");
}

// A store the disk has no room to open for writing is still read: the run plays
// from what it holds, and its changes reach the file once there is room.
TEST_F(StoreTest, AFullDiskAtOpenStillServesTheSaveAndWritesItOnceThereIsRoom) {
  {
    KeyValueStore store(file);
    store.SetString("playerName", "Ana");
    store.SetFloat("playerBet", 2500);
    ASSERT_TRUE(store.Flush());
  }
  KeyValueStore::SimulateFullDisk(true);
  {
    KeyValueStore store(file);
    EXPECT_FALSE(store.MovedAsideTo());
    EXPECT_EQ(store.GetString("playerName"), "Ana");
    EXPECT_EQ(store.GetFloat("playerBet"), 2500.0f);
    // The problem is known from opening alone, before any flush has been tried.
    EXPECT_NE(store.SaveProblem(), "");
    store.SetFloat("playerBet", 2600);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(OnDisk(file, "playerBet"), "2500.0");

    KeyValueStore::SimulateFullDisk(false);
    // The same store object recovers once there is room; it need not be reopened.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.SaveProblem(), "");
  }
  KeyValueStore store(file);
  EXPECT_EQ(store.GetString("playerName"), "Ana");
  EXPECT_EQ(store.GetFloat("playerBet"), 2600.0f);
}

// Opened read-only (a folder or file the player may not write), the store serves
// what the file holds, keeps the run's changes in memory and writes nothing at all.
TEST_F(StoreTest, AReadOnlyStoreServesTheFileAndWritesNothing) {
  {
    KeyValueStore store(file);
    store.SetString("playerName", "Ana");
    store.SetFloat("playerBet", 2500);
    ASSERT_TRUE(store.Flush());
  }
  // Read after the writing store has closed, so the snapshot is not affected by that store's own
  // closing work.
  const std::string before = ReadBytes(file);
  {
    KeyValueStore store(file, KeyValueStore::Access::ReadOnly);
    EXPECT_EQ(store.GetString("playerName"), "Ana");
    EXPECT_EQ(store.GetFloat("playerBet"), 2500.0f);
    EXPECT_NE(store.SaveProblem(), "");
    store.SetFloat("playerBet", 2600);
    EXPECT_EQ(store.GetFloat("playerBet"), 2600.0f);
    EXPECT_FALSE(store.Flush());
  }
  EXPECT_TRUE(ReadBytes(file) == before) << "the read-only store wrote to its file";
  EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));

  // A file that is not there is not made.
  const std::filesystem::path missing = dir / "nothing-here" / "store.db";
  {
    KeyValueStore store(missing, KeyValueStore::Access::ReadOnly);
    EXPECT_FALSE(store.HasKey("playerName"));
    store.SetInt("level", 3);
    EXPECT_FALSE(store.Flush());
  }
  // Checks the folder and not just the file, because a writable store creates missing folders.
  EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}
