/*
 * Chooses by engine kind how another year's slip tables are reached: through a file named by the
 * caller's callback, or through a schema on the same server connection. Readers put the prefix
 * they are given before each table name, so the same SQL serves both kinds. An attachment lasts as
 * long as the object that made it.
 */
#include "platform/db/OtherYearSlips.h"

#include "platform/db/ServerYear.h"

#include <QFileInfo>

namespace zv::db {

bool yearSlipsExist(Database &db, long year, const std::function<QString()> &slipFile) {
    if (db.engineKind() == EngineKind::Server) return serverYearExists(db, serverSchemas(year));
    return QFileInfo(slipFile()).isFile();
}

QList<long> yearsWithSlips(Database &db, const std::function<QList<long>()> &fileYears) {
    return db.engineKind() == EngineKind::Server ? serverYears(db) : fileYears();
}

void readYearSlips(Database &db, long year, const std::function<QString()> &slipFile,
                   const std::function<void(Database &slips, const QString &prefix)> &read) {
    if (db.engineKind() != EngineKind::Server) {
        // This connection is let go when `read` returns, so nothing may keep the reference.
        const DatabasePtr slips = Database::open(slipFile(), OpenMode::ReadOnly);
        read(*slips, QString());
        return;
    }
    const ServerSchemas schemas = serverSchemas(year);
    // Without this check a missing year would show only when `read` runs its first statement.
    if (!serverYearExists(db, schemas))
        throw DbError(err::FileNotFound, QStringLiteral("年度 '%1' がサーバーにありません。").arg(year));
    read(db, quoteIdent(schemas.slip.toLower()) + '.');
}

void linkYearSlipTable(Database &db, const QString &linkName, long year, const QString &sourceTable,
                       const std::function<QString()> &slipFile) {
    if (db.engineKind() != EngineKind::Server) {
        db.createLink(linkName, slipFile(), sourceTable);
        return;
    }
    // The names as the program writes them, folded as the year's tables were.
    db.execute(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2.%3")
                   .arg(linkName, quoteIdent(serverSchemas(year).slip.toLower()), sourceTable));
}

OtherYearSlips::OtherYearSlips(Database &db, long year, const QString &alias, const std::function<QString()> &slipFile)
    : db_(db), alias_(alias) {
    if (db.engineKind() == EngineKind::Server) {
        const ServerSchemas schemas = serverSchemas(year);
        // A missing schema throws nothing here: the prefix stays empty and reached() is false.
        if (serverYearExists(db, schemas)) prefix_ = quoteIdent(schemas.slip.toLower()) + '.';
        return;
    }
    try {
        db.attach(slipFile(), alias);
        // Set only once attaching succeeded, so the destructor never detaches an alias this object
        // failed to attach.
        prefix_ = alias + '.';
    } catch (const DbError &) {
        // the year has no slip file
    }
}

OtherYearSlips::~OtherYearSlips() {
    if (prefix_.isEmpty() || !db_.isAttached(alias_)) return;
    // An exception leaving a destructor would end the program.
    try {
        db_.detach(alias_);
    } catch (...) {
        // left attached to the connection until it closes
    }
}

}  // namespace zv::db
