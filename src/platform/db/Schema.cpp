/*
 * Builds new databases from SQL scripts and brings older ones up to the current table layout.
 * createDatabase runs a folder's scripts into a new file and removes that file if a step fails.
 * The ensure functions work on an open database and return early when there is nothing to change,
 * so they can be called again. They branch on the engine kind: on a server the path of an attached
 * alias serves as the schema name, and a file uses the alias itself.
 */
#include "platform/db/Schema.h"

#include "platform/SafeFiles.h"
#include "platform/db/Database.h"
#include "platform/db/DbFiles.h"
#include "platform/db/Recordset.h"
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

// The check for a taken name comes before the try block, so the clean-up there can only remove a
// file that this call made.
void createDatabase(const QString &path, DbKind kind, const QString &schemaDir) {
    if (SafeFiles::taken(path))
        throw DbError(err::General, QStringLiteral("ファイル '%1' はすでにあります。").arg(path));
    const QDir dir(QDir(schemaDir).filePath(schemaFolderName(kind)));
    // Sorting compares names as text, so "10.sql" would run before "2.sql"; numbered scripts need
    // the same number of digits.
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw DbError(err::FileNotFound, QStringLiteral("スキーマ '%1' がありません。").arg(dir.path()));
    auto db = Database::open(path, OpenMode::Create);
    try {
        // SQLite fixes the page size once the file has content, so this runs before the
        // transaction and the first table.
        db->executeScript(QStringLiteral("PRAGMA page_size=4096"));
        Transaction tx(*db);
        for (const QString &name : files) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                throw DbError(err::FileNotFound, QStringLiteral("'%1' を読めません。").arg(f.fileName()));
            try {
                db->executeScript(QString::fromUtf8(f.readAll()));
            } catch (const DbError &e) {
                // The error number is kept for callers that test it; only the script's name is put
                // in front of the description.
                throw DbError(e.number(), name + QStringLiteral(": ") + e.description());
            }
        }
        tx.commit();
    } catch (...) {
        // The connection is let go before the file it has open is removed.
        db.reset();
        removeDatabaseFile(path);  // the file made here, never another's
        throw;
    }
}

void ensureTable(Database &db, const QString &alias, const QString &name, const QString &columns) {
    // The name is looked up without the alias, so a table of that name reachable elsewhere also
    // ends the call.
    if (db.tableExists(name)) return;
    const bool server = db.engineKind() == EngineKind::Server;
    QString qualifier;
    if (db.isAttached(alias)) qualifier = (server ? quoteIdent(db.attachedPath(alias)) : quoteIdent(alias)) + '.';
    const QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS %1%2 (%3)").arg(qualifier, quoteIdent(name), columns);
    db.executeScript(server ? serverDdl(sql) : sql);
}

const QString RowNumberColumn = QStringLiteral("RowNo");

namespace {

// A file's table takes no new key column: it is made anew with the column
// first, its rows numbered by their row ids.
void numberFileTable(Database &db, const QString &schema, const QString &name, const QString &column) {
    // SQLite keeps the text of each CREATE TABLE, and matches table names without regard to case,
    // as this query does.
    const QString made = db.scalar(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND "
                                                  "lower(name) = lower(?)")
                                       .arg(schema),
                                   {name})
                             .toString();
    // All after the first parenthesis is reused, closing parenthesis included: "CREATE TABLE T (A
    // TEXT)" becomes a table TNumbered whose list is RowNo, then "A TEXT)".
    const qsizetype columns = made.indexOf(u'(');
    if (columns < 0) throw DbError(err::InputTableMissing, QStringLiteral("テーブル '%1' がありません。").arg(name));
    QStringList kept;
    for (const QString &c : db.columnNames(name)) kept << quoteIdent(c);
    const QString numbered = quoteIdent(name + QStringLiteral("Numbered"));
    db.execute(QStringLiteral("CREATE TABLE %1.%2 (%3, %4").arg(schema, numbered, column, made.mid(columns + 1)));
    // Each row id becomes the row's number, gaps included: rows 1, 2 and 5 stay 1, 2 and 5, and
    // AUTOINCREMENT goes on above 5.
    db.execute(QStringLiteral("INSERT INTO %1.%2 (%3, %4) SELECT rowid, %4 FROM %1.%5 ORDER BY rowid")
                   .arg(schema, numbered, RowNumberColumn, kept.join(u','), quoteIdent(name)));
    // The old table goes only after its rows are copied, and before the rename, which needs its
    // name free.
    db.execute(QStringLiteral("DROP TABLE %1.%2").arg(schema, quoteIdent(name)));
    db.execute(QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(schema, numbered, quoteIdent(name)));
}

}  // namespace

void ensureRowNumbers(Database &db, const QString &alias, const QString &name) {
    for (const QString &column : db.columnNames(name))
        if (column.compare(RowNumberColumn, Qt::CaseInsensitive) == 0) return;
    const QString column = RowNumberColumn + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    Transaction tx(db);
    if (db.engineKind() == EngineKind::Server) {
        const QString schema = db.isAttached(alias) ? quoteIdent(db.attachedPath(alias)) + '.' : QString();
        // PostgreSQL compares quoted names exactly and folds unquoted ones to lower case, hence
        // the lower-case name.
        db.execute(QStringLiteral("ALTER TABLE %1%2 ADD COLUMN %3").arg(schema, quoteIdent(name.toLower()), serverDdl(column)));
    } else {
        numberFileTable(db, quoteIdent(db.isAttached(alias) ? alias : QStringLiteral("main")), name, column);
    }
    tx.commit();
}

void ensureExactNumbers(Database &db, const QString &alias, const QString &name, const QStringList &kept) {
    if (db.engineKind() != EngineKind::Server) return;
    const QString table = (db.isAttached(alias) ? quoteIdent(db.attachedPath(alias)) + '.' : QString()) +
                          quoteIdent(name.toLower());
    QStringList changes;
    // System columns have numbers below 1, and dropped columns stay listed, so both are filtered
    // out. A type modifier of -1 means numeric without a declared precision; columns already
    // changed are therefore not found again. For an unknown table to_regclass gives null and no
    // row matches.
    db.forEachRow(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) AND attnum > 0 "
                                 "AND NOT attisdropped AND (atttypid IN ('smallint'::regtype, 'integer'::regtype, "
                                 "'bigint'::regtype) OR (atttypid = 'numeric'::regtype AND atttypmod <> -1))"),
                  {table}, [&](const Recordset &r) {
                      const QString column = r.valueAt(0).toString();
                      // This return leaves only the callback, so a kept column is passed over and
                      // the next row follows.
                      for (const QString &k : kept)
                          if (k.compare(column, Qt::CaseInsensitive) == 0) return;
                      changes << QStringLiteral("ALTER COLUMN %1 TYPE numeric").arg(quoteIdent(column));
                  });
    if (changes.isEmpty()) return;
    Transaction tx(db);
    // All columns change in one statement, so the table need not be rewritten once for each.
    db.execute(QStringLiteral("ALTER TABLE %1 %2").arg(table, changes.join(QStringLiteral(", "))));
    tx.commit();
}

}  // namespace zv::db
