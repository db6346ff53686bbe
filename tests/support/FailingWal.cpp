/*
 * Puts a layer between SQLite and its default file system that passes every file call down, except
 * one log write it answers with an error. Opening a file wraps the file below and notes whether it
 * is a log; a write then fails if the layer is armed and the log's name is the target. Arming
 * happens at once or from a commit hook that counts. All state sits in one global, so only one
 * instance may live at a time.
 */
#include "support/FailingWal.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace zv::test {

namespace {

// The state of the one layer there is.
struct Layer {
    sqlite3_vfs vfs{};
    sqlite3_vfs *below = nullptr;
    QByteArray target;  // the name of the log whose write is to fail
    bool armed = false;
    bool fired = false;
    int commits = 0;
    int failingCommit = 0;  // 0: none
};
Layer layer;

// A file of the layer: its methods, then the file of the layer below.
struct ShimFile {
    // Must stay the first member: SQLite knows the file only by a pointer to it, which shim()
    // casts back.
    sqlite3_file base;
    const char *log;  // the name of a log file, valid until it closes; null for others
    // The lower layer's file lies directly behind this struct, in the same block that SQLite
    // allocates.
    sqlite3_file *below() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};

ShimFile *shim(sqlite3_file *f) { return reinterpret_cast<ShimFile *>(f); }

int xClose(sqlite3_file *f) { return shim(f)->below()->pMethods->xClose(shim(f)->below()); }
int xRead(sqlite3_file *f, void *p, int n, sqlite3_int64 at) {
    return shim(f)->below()->pMethods->xRead(shim(f)->below(), p, n, at);
}
int xWrite(sqlite3_file *f, const void *p, int n, sqlite3_int64 at) {
    if (layer.armed && shim(f)->log && layer.target == shim(f)->log) {
        // Disarmed before failing, so the error comes once and later writes to the same log go
        // through.
        layer.armed = false;
        layer.fired = true;
        return SQLITE_IOERR_WRITE;
    }
    return shim(f)->below()->pMethods->xWrite(shim(f)->below(), p, n, at);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size) { return shim(f)->below()->pMethods->xTruncate(shim(f)->below(), size); }
int xSync(sqlite3_file *f, int flags) { return shim(f)->below()->pMethods->xSync(shim(f)->below(), flags); }
int xFileSize(sqlite3_file *f, sqlite3_int64 *size) {
    return shim(f)->below()->pMethods->xFileSize(shim(f)->below(), size);
}
int xLock(sqlite3_file *f, int lock) { return shim(f)->below()->pMethods->xLock(shim(f)->below(), lock); }
int xUnlock(sqlite3_file *f, int lock) { return shim(f)->below()->pMethods->xUnlock(shim(f)->below(), lock); }
int xCheckReservedLock(sqlite3_file *f, int *out) {
    return shim(f)->below()->pMethods->xCheckReservedLock(shim(f)->below(), out);
}
int xFileControl(sqlite3_file *f, int op, void *arg) {
    return shim(f)->below()->pMethods->xFileControl(shim(f)->below(), op, arg);
}
int xSectorSize(sqlite3_file *f) { return shim(f)->below()->pMethods->xSectorSize(shim(f)->below()); }
int xDeviceCharacteristics(sqlite3_file *f) {
    return shim(f)->below()->pMethods->xDeviceCharacteristics(shim(f)->below());
}
int xShmMap(sqlite3_file *f, int page, int size, int extend, void volatile **out) {
    return shim(f)->below()->pMethods->xShmMap(shim(f)->below(), page, size, extend, out);
}
int xShmLock(sqlite3_file *f, int offset, int n, int flags) {
    return shim(f)->below()->pMethods->xShmLock(shim(f)->below(), offset, n, flags);
}
void xShmBarrier(sqlite3_file *f) { shim(f)->below()->pMethods->xShmBarrier(shim(f)->below()); }
int xShmUnmap(sqlite3_file *f, int deleteFlag) {
    return shim(f)->below()->pMethods->xShmUnmap(shim(f)->below(), deleteFlag);
}
int xFetch(sqlite3_file *f, sqlite3_int64 at, int n, void **out) {
    return shim(f)->below()->pMethods->xFetch(shim(f)->below(), at, n, out);
}
int xUnfetch(sqlite3_file *f, sqlite3_int64 at, void *p) {
    return shim(f)->below()->pMethods->xUnfetch(shim(f)->below(), at, p);
}

// Version 3 tells SQLite that the shared memory and fetch methods exist; they forward unchecked,
// so the file below must have them too.
const sqlite3_io_methods methods = {3,        xClose,      xRead,     xWrite,     xTruncate,
                                    xSync,    xFileSize,   xLock,     xUnlock,    xCheckReservedLock,
                                    xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                    xShmBarrier, xShmUnmap, xFetch,   xUnfetch};

// SQLite names a log after the database's full path, so links are resolved here. The database must
// already exist: for a missing file the canonical path is empty and the target matches no log.
QByteArray logOf(const QString &path) { return QFile::encodeName(QFileInfo(path).canonicalFilePath()) + "-wal"; }

int xOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags) {
    ShimFile *s = shim(f);
    const int rc = layer.below->xOpen(layer.below, name, s->below(), flags, outFlags);
    // SQLite closes a file after a failed open if its methods are set, so they stay null until the
    // file below is open.
    s->base.pMethods = nullptr;
    if (rc != SQLITE_OK) return rc;
    s->log = (flags & SQLITE_OPEN_WAL) ? name : nullptr;
    s->base.pMethods = &methods;
    return SQLITE_OK;
}

// Counts the connection's commits; arms the layer at the chosen one.
int onCommit(void *) {
    // The hook runs before the commit is written, so arming here hits this commit's own log write.
    // With failingCommit 2 the first call only counts and the second arms; with 0 nothing matches,
    // as the count starts at 1.
    if (++layer.commits == layer.failingCommit) layer.armed = true;
    // Any other value would turn the commit into a rollback.
    return 0;
}

}  // namespace

FailingWal::FailingWal() {
    layer = Layer{};
    layer.below = sqlite3_vfs_find(nullptr);
    layer.vfs = *layer.below;
    layer.vfs.zName = "zv-failing-wal";
    // Room for both files: SQLite allocates this many bytes for each file it opens.
    layer.vfs.szOsFile = int(sizeof(ShimFile)) + layer.below->szOsFile;
    layer.vfs.pAppData = nullptr;
    layer.vfs.xOpen = xOpen;
    sqlite3_vfs_register(&layer.vfs, 1);
}

FailingWal::~FailingWal() {
    // The former default is restored first, since unregistering the current default would leave
    // SQLite to pick any other.
    sqlite3_vfs_register(layer.below, 1);
    sqlite3_vfs_unregister(&layer.vfs);
}

void FailingWal::failNextWrite(const QString &path) {
    layer.target = logOf(path);
    layer.armed = true;
    layer.fired = false;
}

void FailingWal::countCommits(sqlite3 *connection) {
    layer.commits = 0;
    layer.failingCommit = 0;
    sqlite3_commit_hook(connection, onCommit, nullptr);
}

void FailingWal::failInCommit(sqlite3 *connection, int commit, const QString &path) {
    countCommits(connection);
    // Set after countCommits, which clears it.
    layer.failingCommit = commit;
    layer.target = logOf(path);
    layer.fired = false;
}

int FailingWal::commits() const { return layer.commits; }

bool FailingWal::fired() const { return layer.fired; }

}  // namespace zv::test
