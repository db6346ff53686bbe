#include "platform/db/FileBackup.h"

#include "platform/db/DbError.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace zv::db {

namespace {

struct Closer {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

[[noreturn]] void fail(const QString &what) {
    throw DbError(err::General, what, QStringLiteral("Zorvek.Backup"));
}

Handle openFile(const QString &path, int flags) {
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    Handle h(db);
    if (rc != SQLITE_OK) fail(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
    sqlite3_busy_timeout(db, 5000);
    return h;
}

// Writes the file's data to the disk before it takes the backup's name.
void syncToDisk(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || ::fsync(f.handle()) != 0) fail(QStringLiteral("%1 に書き込めません。").arg(path));
}

bool writeAheadLog(sqlite3 *db) {
    sqlite3_stmt *st = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        wal = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))).toLower() == "wal";
    sqlite3_finalize(st);
    return wal;
}

// A file with a rollback journal: while this connection holds its read
// lock no other can commit, so the file's bytes are one snapshot and are
// copied as they are (the fastest copy).
void copyBytesUnderReadLock(sqlite3 *from, const QString &source, const QString &temporary) {
    int rc = sqlite3_exec(from, "BEGIN; SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(QStringLiteral("%1: %2").arg(source, QString::fromUtf8(sqlite3_errmsg(from))));
    const bool copied = QFile::copy(source, temporary);
    sqlite3_exec(from, "COMMIT", nullptr, nullptr, nullptr);
    if (!copied) fail(QStringLiteral("%1 に書き込めません。").arg(temporary));
}

// A file with a write-ahead log: part of its pages lie in the log, so the
// engine's online backup reads them, all in one step, one snapshot.
void copyPages(sqlite3 *from, const QString &source, const QString &temporary) {
    Handle to = openFile(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The temporary file needs no journal of its own: a copy that breaks
    // off is thrown away. It is synced once, whole, afterwards.
    sqlite3_exec(to.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_backup *copy = sqlite3_backup_init(to.get(), "main", from, "main");
    if (!copy) fail(QString::fromUtf8(sqlite3_errmsg(to.get())));
    const int rc = sqlite3_backup_step(copy, -1);
    sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE) fail(QStringLiteral("%1: %2").arg(source, QString::fromUtf8(sqlite3_errstr(rc))));
}

}  // namespace

void backupDatabaseFile(const QString &source, const QString &target) {
    if (!QFileInfo::exists(source)) fail(QStringLiteral("%1 がありません。").arg(source));
    const QString temporary = target + QStringLiteral(".part");
    QFile::remove(temporary);
    try {
        Handle from = openFile(source, SQLITE_OPEN_READONLY);
        if (writeAheadLog(from.get())) copyPages(from.get(), source, temporary);
        else copyBytesUnderReadLock(from.get(), source, temporary);
        syncToDisk(temporary);
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
            fail(QStringLiteral("%1 に書き込めません。").arg(target));
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

}  // namespace zv::db
