#include "shell/YearBackup.h"

#include "foundation/dbAccess.h"
#include "platform/db/Database.h"
#include "platform/db/FileBackup.h"
#include "shell/UserOptions.h"

#include <QDir>
#include <QFileInfo>

namespace zv::YearBackup {

QString Folder(db::Database &master) {
    const QString stored = UserOptions::Read(master, UserOptions::BackupFolderRow).trimmed();
    return stored.isEmpty() ? dbAccess::ProgramFolder() : stored;
}

void Run(const QString &folder, const Session &session) {
    const long year = session.gNendo;
    const QFileInfo dir(folder);
    if (!dir.isDir() || !dir.isWritable())
        throw db::DbError(db::err::General, QStringLiteral("%1 に書き込めません。").arg(folder),
                          QStringLiteral("Zorvek.Backup"));
    const QDir target(folder);
    db::backupDatabaseFile(dbAccess::MasterDbPath(session, year),
                           target.filePath(QStringLiteral("MAST%1.MDB").arg(year)));
    db::backupDatabaseFile(dbAccess::SlipDbPath(year), target.filePath(QStringLiteral("SLIP%1.MDB").arg(year)));
}

QString FailureMessage() {
    return QStringLiteral("バックアップ機器の電源が入っていないか,\rパスの設定が異なります。");
}

}  // namespace zv::YearBackup
