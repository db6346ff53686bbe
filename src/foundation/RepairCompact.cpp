#include "foundation/RepairCompact.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zv::dbAccess {

namespace {

[[noreturn]] void fail(const QString &text) { throw db::DbError(db::err::General, text); }

void removeIfPresent(const QString &path) {
    if (QFileInfo::exists(path) && !QFile::remove(path))
        fail(QStringLiteral("ファイル '%1' を削除できません。").arg(path));
}

// Rebuilds the database into `target` and checks the copy.
void rebuildInto(const QString &source, const QString &target) {
    try {
        {
            auto db = db::Database::open(source);
            db->setBusyTimeout(0);
            db->execute(QStringLiteral("VACUUM main INTO ?"), {target});
        }
        auto copy = db::Database::open(target);
        const QString check = copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (check != QLatin1String("ok"))
            throw db::DbError(db::err::UnrecognizedFormat,
                              QStringLiteral("修復したデータベースに異常があります。(%1)").arg(check));
    } catch (...) {
        QFile::remove(target);
        throw;
    }
}

}  // namespace

CompactFiles compactFilesOf(const QString &databasePath, const QString &stem) {
    const QDir folder = QFileInfo(databasePath).dir();
    return {databasePath, folder.filePath(stem + QStringLiteral("N.MDB")), folder.filePath(stem + QStringLiteral(".BAK"))};
}

bool databaseIsFree(const QString &path, QString *why) {
    try {
        auto db = db::Database::open(path);
        db->setBusyTimeout(0);
        db->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        db->execute(QStringLiteral("ROLLBACK"));
        return true;
    } catch (const db::DbError &e) {
        if (why) *why = e.description();
        return false;
    }
}

void RepairAndCompactFile(const CompactFiles &files) {
    // A copy left by an interrupted earlier run goes first.
    removeIfPresent(files.compacted);
    rebuildInto(files.database, files.compacted);
    try {
        removeIfPresent(files.backup);
        if (!QFile::rename(files.database, files.backup))
            fail(QStringLiteral("ファイル '%1' の名前を変更できません。").arg(files.database));
    } catch (...) {
        QFile::remove(files.compacted);
        throw;
    }
    if (!QFile::rename(files.compacted, files.database)) {
        // Put the previous file back under the database's name.
        QFile::rename(files.backup, files.database);
        QFile::remove(files.compacted);
        fail(QStringLiteral("ファイル '%1' の名前を変更できません。").arg(files.compacted));
    }
}

}  // namespace zv::dbAccess
