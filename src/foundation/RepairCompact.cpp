#include "foundation/RepairCompact.h"

#include "platform/db/Database.h"
#include "platform/db/Repair.h"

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
    // A damaged file is rebuilt from what can be read; the damaged one is
    // kept under a name of its own.
    db::repairDatabase(files.database);
    try {
        db::compactDatabase(files.database, files.compacted);
        auto copy = db::Database::open(files.compacted);
        db::checkIntegrity(*copy);
    } catch (...) {
        QFile::remove(files.compacted);
        throw;
    }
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
