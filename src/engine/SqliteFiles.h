#pragma once
// The file layer the key-value store opens its SQLite databases through: the
// platform's own, passed through unchanged, with one switch that makes it act
// as a full disk does. While the disk is "full", every write to a database or
// its log fails with "database or disk is full", and so does growing the
// shared index beside a log; reads go on. Tests use it to see what a full
// disk does to a save without having to fill one.

namespace engine {

class SqliteFiles {
 public:
  // The layer's name for sqlite3_open_v2; registered on first use.
  static const char* VfsName();

  static void SetDiskFull(bool full);
  static bool DiskFull();
};

}  // namespace engine
