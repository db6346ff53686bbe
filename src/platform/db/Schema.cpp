#include "platform/db/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/ServerYear.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zv::db {

QString schemaFolderName(DbKind kind) {
    switch (kind) {
    case DbKind::Master: return QStringLiteral("master");
    case DbKind::Slip: return QStringLiteral("slip");
    case DbKind::Settings: return QStringLiteral("settings");
    }
    return {};
}

void createDatabase(const QString &path, DbKind kind, const QString &schemaDir) {
    if (QFileInfo::exists(path))
        throw DbError(err::General, QStringLiteral("ファイル '%1' はすでにあります。").arg(path));
    const QDir dir(QDir(schemaDir).filePath(schemaFolderName(kind)));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw DbError(err::FileNotFound, QStringLiteral("スキーマ '%1' がありません。").arg(dir.path()));
    try {
        auto db = Database::open(path, OpenMode::Create);
        db->executeScript(QStringLiteral("PRAGMA page_size=4096"));
        Transaction tx(*db);
        for (const QString &name : files) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                throw DbError(err::FileNotFound, QStringLiteral("'%1' を読めません。").arg(f.fileName()));
            try {
                db->executeScript(QString::fromUtf8(f.readAll()));
            } catch (const DbError &e) {
                throw DbError(e.number(), name + QStringLiteral(": ") + e.description());
            }
        }
        tx.commit();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

void ensureTable(Database &db, const QString &alias, const QString &name, const QString &columns) {
    if (db.tableExists(name)) return;
    const bool server = db.engineKind() == EngineKind::Server;
    QString qualifier;
    if (db.isAttached(alias)) qualifier = (server ? quoteIdent(db.attachedPath(alias)) : quoteIdent(alias)) + '.';
    const QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS %1%2 (%3)").arg(qualifier, quoteIdent(name), columns);
    db.executeScript(server ? serverDdl(sql) : sql);
}

}  // namespace zv::db
