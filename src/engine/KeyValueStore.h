#pragma once
// Persistent key-value store of ints, 32-bit floats and texts, kept in SQLite.
//
// Sets live in memory until Flush(), which writes every pending change in one
// transaction: a process killed before a flush loses only what was not flushed,
// and a flush cut short (a full disk, a crash) leaves the previous state whole.
// A failed flush keeps its changes for the next one, which tries again. A key
// holds one type; reading it as another type gives the default. A corrupt
// database (not a database, failing its integrity check, an unreadable table)
// is moved aside with its -wal/-shm files (one log error naming both paths) and
// the store starts empty; it is never overwritten in place. A file that can be
// read but not written (a read-only file or folder, a full disk) is read, and
// the run plays from what it holds with its changes in memory; each flush tries
// the file again. A file that cannot be opened at all is left alone. Opened
// ReadOnly, the store reads what it can and never writes. Closing the store (an
// orderly quit) flushes what is pending.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

class KeyValueStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  enum class Access { ReadWrite, ReadOnly };

  // Opens (or creates) the database file; an empty path keeps everything in memory only.
  // ReadOnly neither creates nor writes anything: changes stay in memory.
  explicit KeyValueStore(std::filesystem::path file, Access access = Access::ReadWrite);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes every pending change in one transaction. Returns false (and logs) on failure;
  // the pending changes are kept so a later flush can retry. A memory-only store (empty
  // path) always succeeds.
  bool Flush();

  const std::filesystem::path& File() const { return _file; }
  // The path a corrupt database was moved to at open, if that happened.
  const std::optional<std::filesystem::path>& MovedAsideTo() const { return _movedAsideTo; }
  // Why changes do not reach the file, or empty while they do: set when the file could
  // not be opened for writing, and by a flush that fails; a flush that succeeds clears it.
  const std::string& SaveProblem() const { return _saveProblem; }
  // Called with the reason after every flush that fails (not at the flush of closing).
  void SetFlushFailedHandler(std::function<void(const std::string& why)> handler) { _flushFailed = std::move(handler); }

  // --- test switch (reset with the class-wide state)
  // Makes every store's files act as on a full disk: writes fail, reads go on.
  static void SimulateFullDisk(bool full);

 private:
  // How an attempt to open the file went.
  enum class OpenResult { Ok, Corrupt, Unavailable };

  void Open();
  OpenResult TryOpen(std::string& reason);
  // Opens the file for writing without reading it again (what is in memory stays).
  bool OpenForWriting(std::string& reason);
  // Reads what the file holds without writing anything; the file is closed after.
  bool ReadOnlyLoad(std::string& reason);
  OpenResult Load(std::string& reason);
  bool MoveAside(const std::string& reason);
  void Close();
  bool FlushFailed(const std::string& why);
  // Describes an SQLite error for the log, remembering it for WriteProblem.
  std::string Explain(int rc);
  // "<file> cannot be written (<the last error, plainly>)".
  std::string WriteProblem() const;

  std::filesystem::path _file;
  Access _access = Access::ReadWrite;
  sqlite3* _db = nullptr;
  bool _retryOpen = false;            // the file could not be written at open: each flush tries again
  bool _reportedUnavailable = false;  // a file that could not be used said so once at flush
  std::string _saveProblem;
  int _lastError = 0;  // the last SQLite error met
  std::function<void(const std::string&)> _flushFailed;
  std::map<std::string, Value> _values;                  // committed + pending view
  std::map<std::string, std::optional<Value>> _pending;  // nullopt = delete
  bool _pendingDeleteAll = false;
  std::optional<std::filesystem::path> _movedAsideTo;
};

}  // namespace engine
