#pragma once
// Persistent key-value store of ints, 32-bit floats and texts, kept in SQLite.
//
// Sets live in memory until Flush(), which writes every pending change in one
// transaction: a process killed before a flush loses only what was not flushed,
// and a flush cut short leaves the previous state whole. A key holds one type;
// reading it as another type gives the default. A corrupt database (not a
// database, failing its integrity check, an unreadable table) is moved aside
// with its -wal/-shm files (one log error naming both paths) and the store
// starts empty; it is never overwritten in place. A file that is merely busy (another process
// holding it) or cannot be opened at all is left alone; that run keeps its
// changes in memory and Flush() reports failure. Closing the store (an orderly
// quit) flushes what is pending.

#include <cstdint>
#include <filesystem>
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

  // Opens (or creates) the database file; an empty path keeps everything in memory only.
  explicit KeyValueStore(std::filesystem::path file);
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

 private:
  // How an attempt to open the file went.
  enum class OpenResult { Ok, Corrupt, Unavailable };

  void Open();
  OpenResult TryOpen(std::string& reason);
  OpenResult Load(std::string& reason);
  bool MoveAside(const std::string& reason);
  void Close();

  std::filesystem::path _file;
  sqlite3* _db = nullptr;
  bool _reportedUnavailable = false;  // a file that could not be used said so once at flush
  std::map<std::string, Value> _values;                    // committed + pending view
  std::map<std::string, std::optional<Value>> _pending;    // nullopt = delete
  bool _pendingDeleteAll = false;
  std::optional<std::filesystem::path> _movedAsideTo;
};

}  // namespace engine
