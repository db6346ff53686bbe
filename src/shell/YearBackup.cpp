#include "shell/YearBackup.h"

#include "foundation/dbAccess.h"
#include "platform/db/Database.h"
#include "platform/db/FileBackup.h"

#include <QDir>
#include <QFileInfo>

namespace zv::YearBackup {

QString Folder(db::Database &master) {
    const QString stored =
        master.scalar(QStringLiteral("SELECT contents FROM UserOP WHERE Code = 5")).toString().trimmed();
    return stored.isEmpty() ? dbAccess::ProgramFolder() : stored;
}

void Run(const QString &folder, long year) {
    const QFileInfo dir(folder);
    if (!dir.isDir() || !dir.isWritable())
        throw db::DbError(db::err::General, QStringLiteral("%1 に書き込めません。").arg(folder),
                          QStringLiteral("Zorvek.Backup"));
    const QDir target(folder);
    db::backupDatabaseFile(dbAccess::MasterDbPath(year), target.filePath(QStringLiteral("MAST%1.MDB").arg(year)));
    db::backupDatabaseFile(dbAccess::SlipDbPath(year), target.filePath(QStringLiteral("SLIP%1.MDB").arg(year)));
}

QString FailureMessage() {
    return QStringLiteral("バックアップ機器の電源が入っていないか,\rパスの設定が異なります。");
}

}  // namespace zv::YearBackup
