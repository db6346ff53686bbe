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

}  // namespace

void backupDatabaseFile(const QString &source, const QString &target) {
    if (!QFileInfo::exists(source)) fail(QStringLiteral("%1 がありません。").arg(source));
    const QString temporary = target + QStringLiteral(".part");
    QFile::remove(temporary);
    try {
        Handle from = openFile(source, SQLITE_OPEN_READONLY);
        {
            Handle to = openFile(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            // The temporary file needs no journal of its own: a copy that
            // breaks off is thrown away. It is synced once, whole, below.
            sqlite3_exec(to.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
            sqlite3_backup *copy = sqlite3_backup_init(to.get(), "main", from.get(), "main");
            if (!copy) fail(QString::fromUtf8(sqlite3_errmsg(to.get())));
            // All pages in one step: one read transaction, one snapshot.
            const int rc = sqlite3_backup_step(copy, -1);
            sqlite3_backup_finish(copy);
            if (rc != SQLITE_DONE) fail(QStringLiteral("%1: %2").arg(source, QString::fromUtf8(sqlite3_errstr(rc))));
        }
        syncToDisk(temporary);
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
            fail(QStringLiteral("%1 に書き込めません。").arg(target));
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

}  // namespace zv::db
