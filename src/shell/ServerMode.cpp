/*
 * Does the server's log maintenance and the backup of a year, each over a connection opened for
 * that call alone, so its time limit and snapshot do not touch the session's own connection.
 */
#include "shell/ServerMode.h"

#include "foundation/Session.h"
#include "platform/db/ServerCopy.h"
#include "shell/YearBackup.h"

namespace zv::ServerMode {

QString Checkpoint(const QString &connection, int timeoutSeconds) {
    // Connecting gets the shorter of the two limits, while the statement may use the whole wait:
    // 300 seconds become a busy timeout of 300000 ms.
    auto server = db::Database::connect(connection, qMin(timeoutSeconds, db::Database::ConnectTimeoutSeconds));
    server->setBusyTimeout(timeoutSeconds * 1000);
    server->execute(QStringLiteral("CHECKPOINT"));
    return QStringLiteral("CHECKPOINT (WAL %1)").arg(server->scalar(QStringLiteral("SELECT pg_current_wal_lsn()::text")).toString());
}

void BackupYear(const QString &folder, const Session &session) {
    const db::DatabasePtr &master = session.MasterDB;
    if (!master || master->engineKind() != db::EngineKind::Server)
        throw db::DbError(db::err::General, QStringLiteral("サーバーに接続していません。"));
    // The folder is checked before connecting, so one that is refused stops the backup before the
    // server is asked for anything.
    YearBackup::CheckFolder(folder);
    // A connection of its own: its snapshot is not mixed with open work.
    auto server = db::Database::connect(master->path());
    const db::ServerSchemas year{master->attachedPath(QStringLiteral("main")),
                                 master->attachedPath(QStringLiteral("slip"))};
    db::backupServerYear(*server, year, YearBackup::Copies(folder, session.gNendo), QStringLiteral(ZORVEK_SCHEMA_DIR));
}

}  // namespace zv::ServerMode
