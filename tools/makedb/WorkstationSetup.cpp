/*
 * Makes a workstation of a server year in two steps: workstationRefusal looks for what stands in
 * the way, and writeWorkstation then stores the connection string and the year. The second does
 * not repeat the checks of the first, so the caller must run them before it. The year goes into a
 * plain file outside the database transaction, so the order of the writes ties the two together.
 */
#include "WorkstationSetup.h"

#include "foundation/PathFiles.h"
#include "platform/ConnectionSecrets.h"
#include "platform/SafeFiles.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/DbFiles.h"
#include "platform/db/Repair.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFileInfo>

namespace zv::makedb {

namespace {
// The check for a link and the later write share this name, so both mean the same file.
const QString Nendo = QStringLiteral("NENDO");
}  // namespace

QString folderRefusal(const QString &folder) {
    const QString wanted = QDir::cleanPath(QDir(folder).absolutePath());
    // The nearest part of the path that is there: the folder itself, or
    // where the missing parts would be made.
    QString existing = wanted;
    while (!SafeFiles::taken(existing) && QFileInfo(existing).path() != existing) existing = QFileInfo(existing).path();
    // With only /data there, /data/a/b leads here as /data, whose rights decide whether the rest
    // can be made.
    const QFileInfo there(existing);
    if (!there.isDir())
        return existing == wanted ? QStringLiteral("%1 はフォルダーではありません。").arg(wanted)
                                  : QStringLiteral("フォルダー %1 を作れません。%2 がフォルダーではないためです。")
                                        .arg(wanted, existing);
    // A directory needs the execute right as well as the write right before entries can be made in
    // it.
    if (!there.isWritable() || !there.isExecutable())
        return existing == wanted ? QStringLiteral("フォルダー %1 に書き込めません（書き込む権限がありません）。").arg(wanted)
                                  : QStringLiteral("フォルダー %1 を作れません。%2 に書き込む権限がありません。")
                                        .arg(wanted, existing);
    return {};
}

QString workstationRefusal(const QString &connection, const QString &folder, const QString &settingsDb) {
    if (const QString refusal = ConnectionSecrets::Refusal(connection); !refusal.isEmpty()) return refusal;
    if (const QString refusal = folderRefusal(folder); !refusal.isEmpty()) return refusal;
    try {
        PathFiles::refuseLinkAt(folder, Nendo);
    } catch (const db::DbError &e) {
        return e.description();
    }
    QString link;
    // Must come before the QFileInfo checks, which follow links: a link to nothing would pass for
    // a missing file.
    if (SafeFiles::isLink(settingsDb, &link))
        return QStringLiteral("設定データベース %1 を書き込めません。\n%2").arg(settingsDb, link);
    const QFileInfo settings(settingsDb);
    if (!settings.exists()) return folderRefusal(settings.path());
    if (!settings.isFile()) return QStringLiteral("設定データベース %1 はファイルではありません。").arg(settingsDb);
    if (!settings.isWritable())
        return QStringLiteral("設定データベース %1 に書き込めません（書き込む権限がありません）。").arg(settingsDb);
    // Nothing is written into a damaged file.
    QString damage;
    // A file that cannot be opened as a database counts as damaged too.
    try {
        damage = db::integrityProblem(*db::Database::open(settingsDb, db::OpenMode::ReadOnly));
    } catch (const db::DbError &e) {
        damage = e.description();
    }
    if (!damage.isEmpty())
        return QStringLiteral("設定データベース %1 は壊れているか読めないため、書き込みません。このファイルは別の名前に変えて残し、"
                              "もう一度実行してください（設定データベースを新しく作ります）。\n%2")
            .arg(settingsDb, damage);
    return {};
}

void writeWorkstation(const QString &connection, const QString &folder, long year, const QString &settingsDb,
                      const QString &schema) {
    // Noted before anything is made, as the handler below may remove only a database made here.
    const bool made = !SafeFiles::taken(settingsDb);
    if (made) {
        if (!QDir().mkpath(QFileInfo(settingsDb).path()))
            throw db::DbError(db::err::General, QStringLiteral("フォルダー %1 を作れません。").arg(QFileInfo(settingsDb).path()));
        db::createDatabase(settingsDb, db::DbKind::Settings, schema);
    }
    // The database and its transaction are declared inside the try, so both are gone before the
    // handler removes the file.
    try {
        auto settings = db::Database::open(settingsDb);
        db::Transaction tx(*settings);
        settings->execute(QStringLiteral("INSERT OR REPLACE INTO zSysFunc (Code, Contents) VALUES (384, ?)"), {connection});
        if (!QDir().mkpath(folder))
            throw db::DbError(db::err::General, QStringLiteral("フォルダー %1 を作れません。").arg(folder));
        // Written while the row is still uncommitted: if this throws, the commit is never reached.
        PathFiles::writeItem(folder, Nendo, QString::number(year));
        tx.commit();
    } catch (...) {
        if (made) db::removeDatabaseFile(settingsDb);
        throw;
    }
}

}  // namespace zv::makedb
