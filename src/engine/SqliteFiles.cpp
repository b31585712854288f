/*
 * Puts a thin layer between SQLite and the platform's file access that can act as if the disk were
 * full. VfsName registers the layer and returns the name a connection has to be opened with to use
 * it. Open then pairs each file with the platform's own file, and the small functions pass calls
 * on to that one. The disk-full flag is shared by the whole process and is checked at each write,
 * so it also affects files that are already open.
 */
#include "engine/SqliteFiles.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>

namespace engine {

namespace {

// Atomic because one thread may switch it while another is writing to a database.
std::atomic<bool> g_diskFull{false};

sqlite3_vfs* g_platform = nullptr;  // the layer every call is passed on to
sqlite3_vfs g_layer;

// An open file: ours in front, the platform's right behind it in the same block.
struct LayerFile {
  // Must stay the first member: SQLite only knows a sqlite3_file pointer, and Real casts it back
  // to LayerFile.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<LayerFile*>(file)->real; }
const sqlite3_io_methods* RealMethods(sqlite3_file* file) { return Real(file)->pMethods; }

int Close(sqlite3_file* f) { return RealMethods(f)->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return RealMethods(f)->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  // Refused before anything reaches the platform, so no partial write is left behind. Reads,
  // truncation, syncs and locks still go through while the flag is set.
  if (g_diskFull) return SQLITE_FULL;
  return RealMethods(f)->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealMethods(f)->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return RealMethods(f)->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f)->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return RealMethods(f)->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealMethods(f)->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealMethods(f)->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealMethods(f)->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealMethods(f)->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealMethods(f)->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
  // Growing the index takes disk space; mapping what is already there does not.
  if (g_diskFull && extend) return SQLITE_IOERR_SHMSIZE;
  return RealMethods(f)->xShmMap(Real(f), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return RealMethods(f)->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { RealMethods(f)->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealMethods(f)->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return RealMethods(f)->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return RealMethods(f)->xUnfetch(Real(f), offset, page);
}

// The platform's files give the newest methods table (shared memory and memory
// maps); a file without them gets the same table less those, which says so.
constexpr sqlite3_io_methods g_methods3 = {3,
                                           Close,
                                           Read,
                                           Write,
                                           Truncate,
                                           Sync,
                                           FileSize,
                                           Lock,
                                           Unlock,
                                           CheckReservedLock,
                                           FileControl,
                                           SectorSize,
                                           DeviceCharacteristics,
                                           ShmMap,
                                           ShmLock,
                                           ShmBarrier,
                                           ShmUnmap,
                                           Fetch,
                                           Unfetch};

constexpr sqlite3_io_methods WithoutSharedMemoryAndMaps(sqlite3_io_methods m) {
  // SQLite reads the version to learn which members exist; version 1 ends before the shared memory
  // and mapping calls.
  m.iVersion = 1;
  m.xShmMap = nullptr;
  m.xShmLock = nullptr;
  m.xShmBarrier = nullptr;
  m.xShmUnmap = nullptr;
  m.xFetch = nullptr;
  m.xUnfetch = nullptr;
  return m;
}
constexpr sqlite3_io_methods g_methods1 = WithoutSharedMemoryAndMaps(g_methods3);

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* ours = reinterpret_cast<LayerFile*>(file);
  // SQLite calls xClose after a failed open only if pMethods is set, so it starts as null and is
  // filled in only when the platform's file has methods to forward to.
  ours->base.pMethods = nullptr;
  // The platform's file lies directly behind ours, in the extra room that szOsFile asks for.
  ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
  // The platform's function gets its own vfs, not the layer that SQLite passed in.
  int rc = g_platform->xOpen(g_platform, name, ours->real, flags, outFlags);
  // The forwarding functions call the platform's members unchecked, so the larger table is used
  // only where version 3 promises them all. A version 2 file gets the small table too.
  if (ours->real->pMethods) ours->base.pMethods = ours->real->pMethods->iVersion >= 3 ? &g_methods3 : &g_methods1;
  return rc;
}

}  // namespace

const char* SqliteFiles::VfsName() {
  static std::once_flag registered;
  // Several threads may ask for the name at once; all of them wait until the one registration is
  // done.
  std::call_once(registered, [] {
    // A null name asks SQLite for its default vfs, which has to be found before the layer can be
    // copied from it.
    g_platform = sqlite3_vfs_find(nullptr);
    g_layer = *g_platform;  // every other call goes straight to the platform's layer
    // The link belongs to SQLite's own list of layers; the copied value would point into the
    // platform's place in it.
    g_layer.pNext = nullptr;
    g_layer.zName = "vask-files";
    // SQLite allocates this many bytes for each open file, enough for both parts of the block.
    g_layer.szOsFile = static_cast<int>(sizeof(LayerFile)) + g_platform->szOsFile;
    g_layer.xOpen = Open;
    // The 0 keeps the platform's layer as the default, so connections that do not name this one
    // bypass it. SQLite keeps the pointer, which is why g_layer is a global.
    sqlite3_vfs_register(&g_layer, 0);
  });
  return g_layer.zName;
}

void SqliteFiles::SetDiskFull(bool full) { g_diskFull = full; }

bool SqliteFiles::DiskFull() { return g_diskFull; }

}  // namespace engine
