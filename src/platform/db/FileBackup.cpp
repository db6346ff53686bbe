#include "platform/db/FileBackup.h"

#include "platform/SafeFiles.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <sqlite3.h>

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

bool writeAheadLog(sqlite3 *db) {
    sqlite3_stmt *st = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        wal = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))).toLower() == "wal";
    sqlite3_finalize(st);
    return wal;
}

// The bytes of `source` into the (new, empty) file `target`.
bool copyBytes(const QString &source, const QString &target) {
    QFile in(source), out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    constexpr qint64 Piece = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(Piece);
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError) return false;
        if (out.write(bytes) != bytes.size()) return false;
    }
    return out.flush();
}

// A file with a rollback journal: while this connection holds its read
// lock no other can commit, so the file's bytes are one snapshot and are
// copied as they are (the fastest copy).
void copyBytesUnderReadLock(sqlite3 *from, const QString &source, const QString &temporary) {
    int rc = sqlite3_exec(from, "BEGIN; SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(QStringLiteral("%1: %2").arg(source, QString::fromUtf8(sqlite3_errmsg(from))));
    const bool copied = copyBytes(source, temporary);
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

void backupDatabaseFiles(const QVector<DatabaseCopy> &copies) {
    QVector<SafeFiles::Replacement> files;
    for (const DatabaseCopy &copy : copies) {
        files.push_back({copy.target, [source = copy.source](const QString &temporary, QString *why) {
                             try {
                                 if (!QFileInfo::exists(source))
                                     fail(QStringLiteral("ファイル '%1' がありません。").arg(QDir::toNativeSeparators(source)));
                                 Handle from = openFile(source, SQLITE_OPEN_READONLY);
                                 if (writeAheadLog(from.get())) copyPages(from.get(), source, temporary);
                                 else copyBytesUnderReadLock(from.get(), source, temporary);
                                 return true;
                             } catch (const DbError &e) {
                                 *why = e.description();
                                 return false;
                             }
                         }});
    }
    QString reason;
    if (!SafeFiles::replaceTogether(files, &reason)) fail(reason);
}

void backupDatabaseFile(const QString &source, const QString &target) { backupDatabaseFiles({{source, target}}); }

}  // namespace zv::db
