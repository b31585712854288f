/*
 * Keeps typed values in memory and saves them to an SQLite table on request. Opening loads the
 * whole table into _values, which answers all reads; writes change _values at once and note the
 * change in _pending. Flush replays the pending changes in one transaction and forgets them only
 * after the commit. A file that is damaged is moved aside and replaced, while one that is merely
 * unavailable is left in place, read if possible, and tried again at later flushes. No open
 * connection means that nothing can be saved now; reads and writes go on in memory.
 */
#include "engine/KeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>

#include "engine/Log.h"
#include "engine/SqliteFiles.h"
#include "engine/StaticState.h"

namespace engine {

namespace {

// Stored type tags (the "type" column).
enum class StoredType : int { Int = 0, Float = 1, Text = 2 };

// How long, in milliseconds, SQLite keeps trying for a lock that another connection holds before
// it reports busy.
constexpr int BusyTimeoutMs = 5000;

// The value column has no declared type, so SQLite stores each value in the form it was bound. The
// type column then tells a float from an int when loading.
const char* const CreateTableSql =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
// Load reads the columns by their position in this list.
const char* const SelectAllSql = "SELECT key, type, value FROM entries";
const char* const UpsertSql = "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)";
const char* const DeleteOneSql = "DELETE FROM entries WHERE key = ?1";
const char* const DeleteAllSql = "DELETE FROM entries";

// A prepared statement that finalizes itself.
class Statement {
 public:
  // The length -1 means the text runs to its terminating zero. A failure is kept in _rc, so
  // callers can explain it instead of stepping a null statement.
  Statement(sqlite3* db, const char* sql) { _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
  ~Statement() { sqlite3_finalize(_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return _rc == SQLITE_OK && _stmt; }
  int prepareResult() const { return _rc; }
  sqlite3_stmt* get() const { return _stmt; }

 private:
  sqlite3_stmt* _stmt = nullptr;
  int _rc = SQLITE_OK;
};

bool IsCorruption(int rc) {
  // Connections here report extended codes, which hold the general code in their low byte.
  // SQLITE_IOERR_SHMSIZE, for one, is 4874, and 4874 & 0xff gives 10, SQLITE_IOERR.
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Errors of the moment (another process, the disk, memory) rather than of the file.
bool IsUnavailable(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_IOERR || primary == SQLITE_NOMEM ||
         primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_READONLY || primary == SQLITE_FULL;
}

// An empty or missing file becomes a new database; anything else must start with SQLite's
// magic text. Checked before SQLite opens the file, which may otherwise tidy a stray log.
bool HasDatabaseHeader(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that exists but cannot be opened also passes, so that SQLite meets the problem and
  // reports it as unavailable, not as corrupt.
  if (!in) return true;
  char magic[16] = {};
  in.read(magic, sizeof magic);
  if (in.gcount() == 0) return true;
  // The explicit length 16 keeps the zero byte that ends the magic text. A file shorter than that,
  // but not empty, does not count as a database.
  return in.gcount() == sizeof magic && std::string(magic, sizeof magic) == std::string("SQLite format 3\0", 16);
}

std::string Describe(sqlite3* db, int rc) {
  // Growing the log's index is the first write a full disk refuses.
  if (rc == SQLITE_IOERR_SHMSIZE) return "database or disk is full (no room for the log's index)";
  std::string text = sqlite3_errstr(rc);
  if (db) {
    // The connection's message belongs to its most recent call, so this has to run before anything
    // else uses or closes the connection.
    std::string message = sqlite3_errmsg(db);
    if (!message.empty() && message != text) text += ": " + message;
  }
  return text;
}

// What the player can make of an error that keeps the save from the disk.
std::string Plainly(int rc) {
  const int primary = rc & 0xff;
  // The full code is compared for SHMSIZE, because masked it would look like any other I/O error.
  if (primary == SQLITE_FULL || rc == SQLITE_IOERR_SHMSIZE) return "the disk is full";
  if (primary == SQLITE_READONLY || primary == SQLITE_PERM) return "it may not be written";
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "another program holds it";
  if (primary == SQLITE_CANTOPEN) return "it cannot be opened";
  return sqlite3_errstr(rc);
}

// SQLite's integrity report, shortened to fit one log line.
std::string OneLine(std::string text) {
  // Each newline becomes "; ", which contains no newline itself, so the search comes to an end.
  for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "; ");
  constexpr size_t MaxLength = 160;
  if (text.size() > MaxLength) text = text.substr(0, MaxLength) + "...";
  return text;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  // The text is fetched before its size, because fetching may convert the value and change the
  // byte count. An SQL NULL comes back as an empty string, and the count keeps zero bytes inside a
  // text.
  const unsigned char* text = sqlite3_column_text(stmt, column);
  int bytes = sqlite3_column_bytes(stmt, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive this call.
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string LocalTimestamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  // Digits and a dash only, so the result can be part of a file name.
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  return std::filesystem::path(file.string() + suffix);
}

// The file as an SQLite URI that reads it as it lies, without its log or locks:
// the last way in when not even a read-only connection can be set up beside it.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  // Bytes with a meaning in a URI, such as ?, # and %, would cut the path short or change it, so
  // all but plain ones are written as % and two hex digits: a space, 0x20, becomes %20. The byte
  // must be unsigned for the shift and for isalnum.
  for (unsigned char c : std::filesystem::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 0xF];
    }
  }
  return uri + "?immutable=1";
}

// The full-disk switch is not part of one store, so its reset is registered here, once, while the
// program's statics are set up.
const bool g_reset = StaticState::Register("engine::KeyValueStore", [] { SqliteFiles::SetDiskFull(false); });

bool AnyExists(const std::filesystem::path& file) {
  std::error_code ec;
  // The companion files count as well: a free main name with an old log beside it would give that
  // log to the wrong database.
  for (const char* suffix : {"", "-wal", "-shm"})
    if (std::filesystem::exists(WithSuffix(file, suffix), ec)) return true;
  return false;
}

}  // namespace

// Opening problems do not throw; they end up in the log and in _saveProblem, and the store works
// in memory.
KeyValueStore::KeyValueStore(std::filesystem::path file, Access access) : _file(std::move(file)), _access(access) {
  Open();
}

KeyValueStore::~KeyValueStore() {
  _flushFailed = nullptr;  // whoever listened may be gone by now
  // Saving needs the connection, so it comes before Close.
  Flush();
  Close();
}

void KeyValueStore::SimulateFullDisk(bool full) { SqliteFiles::SetDiskFull(full); }

// ---------------------------------------------------------------- open and load

void KeyValueStore::Open() {
  // Without a path the store lives in memory alone, and Flush then drops the pending changes and
  // reports success.
  if (_file.empty()) return;
  if (_access == Access::ReadOnly) {
    std::string reason;
    if (!ReadOnlyLoad(reason)) {
      _values.clear();
      std::error_code ec;
      // A missing file is an ordinary empty store and is not logged; only one that exists and
      // cannot be read is an error.
      if (std::filesystem::exists(_file, ec))
        Log::Error("Key-value store " + _file.string() + " cannot be read (" + reason + "); starting empty");
    }
    // Set after a good load too: no connection is kept, and Flush gives this text as its reason
    // when there are changes.
    _saveProblem = "the store is opened read-only";
    return;
  }
  std::error_code ec;
  if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
  if (ec) {
    _saveProblem = "cannot create the folder " + _file.parent_path().string() + " (" + ec.message() + ")";
    Log::Error("Key-value store: " + _saveProblem + "; this run keeps its changes in memory only");
    return;
  }

  std::string reason;
  OpenResult result = TryOpen(reason);
  if (result == OpenResult::Corrupt) {
    // The connection is closed before the file is renamed, so that SQLite does not go on using it
    // under its new name.
    Close();
    if (MoveAside(reason)) {
      // The path is free now, so this second attempt normally creates a new, empty database.
      result = TryOpen(reason);
    } else {
      _saveProblem = "the unreadable file " + _file.string() + " could not be moved aside";
      Close();
      _values.clear();
      return;  // MoveAside said why
    }
  }
  if (result == OpenResult::Ok) return;
  Close();
  _values.clear();
  // The text is built from the last error code, and ReadOnlyLoad below may overwrite that code, so
  // it is made first.
  _saveProblem = WriteProblem();
  // A busy or full disk may recover, so Flush tries again. A file judged corrupt even now is not
  // retried.
  _retryOpen = result == OpenResult::Unavailable;
  // What cannot be written may still be read: the run plays from it and keeps its changes in memory.
  std::string readReason;
  if (result == OpenResult::Unavailable && std::filesystem::exists(_file, ec) && ReadOnlyLoad(readReason)) {
    Log::Error("Key-value store " + _file.string() + " cannot be written (" + reason +
               "); playing from what it holds, with this run's changes in memory until it can be written");
    return;
  }
  _values.clear();
  Log::Error("Key-value store " + _file.string() + " cannot be used (" + reason +
             "); the file is left as it is and this run keeps its changes in memory only");
}

bool KeyValueStore::ReadOnlyLoad(std::string& reason) {
  // Without a write-ahead log the file alone holds everything, and reading it as it lies
  // (immutable) touches nothing. A log left beside it (a run that was killed) holds the
  // newest changes: a read-only connection reads it, setting up its index if it must.
  const std::string plain = _file.string(), immutable = ImmutableUri(_file);
  // The flag SQLITE_OPEN_URI makes SQLite read the name as a URI; without it
  // "file:...?immutable=1" would be taken for a plain file name.
  std::pair<const std::string*, int> ways[] = {{&immutable, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
                                               {&plain, SQLITE_OPEN_READONLY}};
  std::error_code ec;
  // An immutable read ignores the log and would miss the newest changes, so with a log present it
  // becomes the second choice.
  if (std::filesystem::exists(WithSuffix(_file, "-wal"), ec)) std::swap(ways[0], ways[1]);
  for (const auto& [name, flags] : ways) {
    // A failed open can still leave a handle behind, and so can a failed load, so each attempt
    // starts by closing the one before.
    Close();
    int rc = sqlite3_open_v2(name->c_str(), &_db, flags, SqliteFiles::VfsName());
    if (rc != SQLITE_OK) {
      reason = "open failed: " + Explain(rc);
      continue;
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, BusyTimeoutMs);
    if (Load(reason) == OpenResult::Ok) {
      // The values are in memory now. With the connection closed, Flush knows that it cannot write
      // yet.
      Close();
      return true;
    }
  }
  Close();
  _values.clear();
  return false;
}

bool KeyValueStore::OpenForWriting(std::string& reason) {
  // Used by Flush to regain a store that could not be written before. It loads nothing, so the
  // values this run has changed in memory stay as they are.
  Close();
  int rc = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, SqliteFiles::VfsName());
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, BusyTimeoutMs);
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", CreateTableSql}) {
      Statement stmt(_db, sql);
      // journal_mode answers with a row and the other two finish without one, so both results
      // count as success and are turned into SQLITE_OK for the test after the loop.
      rc = stmt.ok() ? sqlite3_step(stmt.get()) : stmt.prepareResult();
      if (rc != SQLITE_ROW && rc != SQLITE_DONE) break;
      rc = SQLITE_OK;
    }
  }
  if (rc == SQLITE_OK) return true;
  // Explain reads the message from the connection, so it has to come before Close.
  reason = "cannot open for writing: " + Explain(rc);
  Close();
  return false;
}

KeyValueStore::OpenResult KeyValueStore::TryOpen(std::string& reason) {
  // Everything up to the load only reads, so a file found bad is moved aside exactly as it was.
  if (!HasDatabaseHeader(_file)) {
    reason = "not a database";
    return OpenResult::Corrupt;
  }
  // From here on a failure returns with the connection still open, and Open closes it. The steps
  // run in order: integrity check, load, and only then the statements that write.
  int rc = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, SqliteFiles::VfsName());
  if (rc != SQLITE_OK) {
    reason = "open failed: " + Explain(rc);
    return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
  }
  // Extended codes let a full disk be told from other I/O errors when the log's index cannot grow.
  sqlite3_extended_result_codes(_db, 1);
  sqlite3_busy_timeout(_db, BusyTimeoutMs);

  {
    // The block finalizes the check before the journal mode is changed below, which SQLite refuses
    // while a read is still under way.
    Statement check(_db, "PRAGMA quick_check");
    rc = check.ok() ? sqlite3_step(check.get()) : check.prepareResult();
    // The check yields at least one row: "ok", or the first problem found. No row means that the
    // check itself could not run.
    if (rc != SQLITE_ROW) {
      reason = (IsCorruption(rc) ? "integrity check failed: " : "cannot read: ") + Explain(rc);
      return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    }
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
      reason = "integrity check failed: " + OneLine(verdict);
      return OpenResult::Corrupt;
    }
  }

  OpenResult loaded = Load(reason);
  if (loaded != OpenResult::Ok) return loaded;

  // Write-ahead log: a commit is one append that either lands whole or is ignored at the
  // next open, and readers never block it. FULL syncs every commit, so a flushed change
  // survives a power cut too.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", CreateTableSql}) {
    Statement stmt(_db, sql);
    rc = stmt.ok() ? sqlite3_step(stmt.get()) : stmt.prepareResult();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      reason = std::string(sql) + " failed: " + Explain(rc);
      // By now the content has been read, so the file is blamed only when the error is not one of
      // the passing kind.
      return IsUnavailable(rc) ? OpenResult::Unavailable : OpenResult::Corrupt;
    }
    if (rc == SQLITE_ROW && ColumnText(stmt.get(), 0) != "wal")
      Log::Warning("Key-value store " + _file.string() + ": journal mode is " + ColumnText(stmt.get(), 0) +
                   ", not wal");
  }
  return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::Load(std::string& reason) {
  _values.clear();
  // A table we cannot read in our layout is as good as corrupt; a busy file stays busy.
  auto failure = [&](const std::string& what, int rc) {
    // Rows read before the failure are dropped, so a load gives the whole table or nothing.
    _values.clear();
    reason = what + ": " + Explain(rc);
    return IsUnavailable(rc) ? OpenResult::Unavailable : OpenResult::Corrupt;
  };

  {
    Statement exists(_db, "SELECT 1 FROM sqlite_schema WHERE name = 'entries'");
    int rc = exists.ok() ? sqlite3_step(exists.get()) : exists.prepareResult();
    // The table is created after loading, so its absence is normal for a new database and leaves
    // the store empty.
    if (rc == SQLITE_DONE) return OpenResult::Ok;  // a new file
    if (rc != SQLITE_ROW) return failure("unreadable schema", rc);
  }

  Statement select(_db, SelectAllSql);
  if (!select.ok()) return failure("unreadable table", select.prepareResult());
  int skipped = 0;
  // Declared outside the loop because its last value tells a finished table, SQLITE_DONE, from a
  // read that broke off.
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select.get();
    std::string key = ColumnText(row, 0);
    int type = sqlite3_column_int(row, 1);
    int storage = sqlite3_column_type(row, 2);
    if (type == static_cast<int>(StoredType::Int) && storage == SQLITE_INTEGER) {
      // Read as 64 bits so that a number too large for an int32_t is noticed instead of cut down:
      // 3000000000 is above 2147483647 and the row is skipped.
      int64_t v = sqlite3_column_int64(row, 2);
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        _values[key] = static_cast<int32_t>(v);
        continue;
      }
    } else if (type == static_cast<int>(StoredType::Float) &&
               (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL)) {
      // SQLite keeps a NaN as NULL.
      _values[key] = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                            : static_cast<float>(sqlite3_column_double(row, 2));
      continue;
    } else if (type == static_cast<int>(StoredType::Text) && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      _values[key] = ColumnText(row, 2);
      continue;
    }
    // Reached by rows whose tag and stored form disagree. They stay in the file, unknown to the
    // getters, until that key is set or deleted or everything is deleted.
    ++skipped;
    Log::Warning("Key-value store " + _file.string() + ": skipped key \"" + key + "\" with an unknown type or value");
  }
  if (rc != SQLITE_DONE) return failure("unreadable table", rc);
  if (skipped) Log::Warning("Key-value store: " + std::to_string(skipped) + " unreadable keys left in the file");
  return OpenResult::Ok;
}

bool KeyValueStore::MoveAside(const std::string& reason) {
  std::filesystem::path aside = WithSuffix(_file, ".corrupt-" + LocalTimestamp());
  // Two moves within one second would get the same name, so a counter from 2 up is added until the
  // name and its companions are free.
  for (int n = 2; AnyExists(aside); ++n)
    aside = WithSuffix(_file, ".corrupt-" + LocalTimestamp() + "-" + std::to_string(n));

  std::error_code ec;
  std::filesystem::rename(_file, aside, ec);
  if (ec) {
    Log::Error("Key-value store " + _file.string() + " is unreadable (" + reason + ") and could not be moved to " +
               aside.string() + " (" + ec.message() + ")");
    return false;
  }
  // The log and index belong to the old file: a stale log beside a fresh database would be
  // replayed into it, so they go along.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path from = WithSuffix(_file, suffix);
    // Either companion may be absent, for instance after a clean close, and that is no failure.
    if (!std::filesystem::exists(from, ec)) continue;
    std::filesystem::rename(from, WithSuffix(aside, suffix), ec);
    if (ec) {
      // The way back has its own error code, so ec still holds the first reason for the message
      // below.
      std::error_code back;
      std::filesystem::rename(aside, _file, back);
      Log::Error("Key-value store " + _file.string() + " is unreadable (" + reason + ") and its " + suffix +
                 " file could not be moved to " + aside.string() + suffix + " (" + ec.message() + ")");
      return false;
    }
  }
  // Recorded only once all the files have moved.
  _movedAsideTo = aside;
  Log::Error("Key-value store " + _file.string() + " is unreadable (" + reason + "); moved it to " + aside.string() +
             " and starting with an empty store");
  return true;
}

void KeyValueStore::Close() {
  if (_db) sqlite3_close_v2(_db);
  // Null marks the store as closed, which makes repeated calls harmless and is what Flush tests.
  _db = nullptr;
}

// ---------------------------------------------------------------- reads and writes

int32_t KeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  // Types are not converted: a key that holds a float or a string gives the default here, as an
  // unknown key does. The other getters follow the same rule.
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int32_t value) {
  _values[key] = value;
  // A later write to the same key replaces the earlier entry, so setting a key five times before a
  // flush writes one row.
  _pending[key] = Value(value);
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
  _values[key] = value;
  _pending[key] = Value(value);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  _values[key] = value;
  _pending[key] = Value(value);
}

bool KeyValueStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }

void KeyValueStore::DeleteKey(const std::string& key) {
  _values.erase(key);
  // An empty optional stands for a deletion. It is noted even when the key is not in memory, since
  // the file may hold a row that loading skipped.
  _pending[key] = std::nullopt;
}

void KeyValueStore::DeleteAll() {
  _values.clear();
  // Changes made before this point no longer matter. Those made after it are collected anew, and
  // Flush applies them behind the delete, so they survive.
  _pending.clear();
  _pendingDeleteAll = true;
}

std::string KeyValueStore::Explain(int rc) {
  // Kept so that WriteProblem can later word the same failure for the player.
  _lastError = rc;
  return Describe(_db, rc);
}

std::string KeyValueStore::WriteProblem() const {
  return _file.string() + " cannot be written (" + Plainly(_lastError) + ")";
}

bool KeyValueStore::FlushFailed(const std::string& why) {
  // The result is false every time, so that Flush can record, announce and return a failure in one
  // statement.
  _saveProblem = why;
  if (_flushFailed) _flushFailed(why);
  return false;
}

bool KeyValueStore::Flush() {
  // With nothing to save, a flush succeeds even when the store cannot be written.
  if (!_pendingDeleteAll && _pending.empty()) return true;
  if (_file.empty()) {
    _pending.clear();
    _pendingDeleteAll = false;
    return true;
  }
  // Each flush with changes makes one new attempt, and on success goes on to save everything
  // gathered since the start.
  if (!_db && _retryOpen) {
    std::string why;
    if (OpenForWriting(why)) {
      _retryOpen = false;
      Log::Info("Key-value store " + _file.string() + " can be written again");
    } else {
      Log::Error("Key-value store " + _file.string() + " still cannot be written (" + why + "); " +
                 std::to_string(_pending.size() + (_pendingDeleteAll ? 1 : 0)) +
                 " pending changes kept for the next flush");
      _saveProblem = WriteProblem();
    }
  }
  if (!_db) {
    // The log gets this line once per store, while the listener is told at every failed flush.
    if (!_reportedUnavailable)
      Log::Error("Key-value store " + _file.string() + " is not available; changes of this run are not saved");
    _reportedUnavailable = true;
    return FlushFailed(_saveProblem.empty() ? "the store is not available" : _saveProblem);
  }

  std::string failure;
  auto run = [&](const char* sql) {
    Statement stmt(_db, sql);
    int rc = stmt.ok() ? sqlite3_step(stmt.get()) : stmt.prepareResult();
    if (rc != SQLITE_DONE) failure = std::string(sql) + ": " + Explain(rc);
    return rc == SQLITE_DONE;
  };

  // IMMEDIATE takes the write lock at the start, so a busy file fails here, before any change, and
  // not halfway through.
  bool ok = run("BEGIN IMMEDIATE");
  // This must come before the single changes, or it would wipe the rows they have just written.
  if (ok && _pendingDeleteAll) ok = run(DeleteAllSql);
  if (ok) {
    // Both statements are prepared once and reused for all keys; the block finalizes them before
    // the commit.
    Statement upsert(_db, UpsertSql);
    Statement remove(_db, DeleteOneSql);
    if (!upsert.ok() || !remove.ok()) {
      failure = "cannot prepare: " + Explain(upsert.ok() ? remove.prepareResult() : upsert.prepareResult());
      ok = false;
    }
    for (auto it = _pending.begin(); ok && it != _pending.end(); ++it) {
      const auto& [key, value] = *it;
      sqlite3_stmt* stmt = value ? upsert.get() : remove.get();
      // A statement that has been stepped must be reset before it takes new values.
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      BindText(stmt, 1, key);
      if (value) {
        if (const int32_t* i = std::get_if<int32_t>(&*value)) {
          sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Int));
          sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&*value)) {
          sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Float));
          // A double holds each float exactly, so loading gives back the same number.
          sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
        } else {
          sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Text));
          BindText(stmt, 3, std::get<std::string>(*value));
        }
      }
      int rc = sqlite3_step(stmt);
      if (rc != SQLITE_DONE) {
        failure = "writing key \"" + key + "\": " + Explain(rc);
        ok = false;
      }
    }
  }
  if (ok) ok = run("COMMIT");
  if (!ok) {
    // Autocommit is off only while a transaction is open. If BEGIN failed, or SQLite has already
    // rolled back by itself, there is nothing to undo.
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    Log::Error("Key-value store " + _file.string() + ": flush failed (" + failure + "); " +
               std::to_string(_pending.size() + (_pendingDeleteAll ? 1 : 0)) +
               " pending changes kept for the next flush");
    return FlushFailed(WriteProblem());
  }
  // Reached only after the commit; on any failure the pending changes stay and the next flush
  // repeats them all.
  _pending.clear();
  _pendingDeleteAll = false;
  // A leftover problem text means that an earlier attempt failed, so the recovery is logged once.
  if (!_saveProblem.empty()) Log::Info("Key-value store " + _file.string() + ": changes are saved again");
  _saveProblem.clear();
  return true;
}

}  // namespace engine
