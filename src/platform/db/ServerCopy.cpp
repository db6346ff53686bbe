/*
 * Carries a fiscal year's rows between two database files and a pair of server schemas. Both
 * directions go through copyRows, which matches columns by name regardless of case and streams a
 * SELECT into the target's loader. Going up, one server transaction spans schema creation, the
 * emptiness check, the copy and the count comparison, and is committed only when they all agree.
 * Coming down, one read-only snapshot spans both files, which are filled inside callbacks handed
 * to SafeFiles::replaceTogether.
 */
#include "platform/db/ServerCopy.h"

#include "platform/SafeFiles.h"
#include "platform/db/DbFiles.h"
#include "platform/db/LongWork.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"

#include <QFile>
#include <exception>

namespace zv::db {

namespace {

// The server's schema and table names are in lower case and a quoted name is matched exactly, so
// both parts are folded before quoting. The result does not depend on the search path.
QString qualified(const QString &schema, const QString &table) {
    return quoteIdent(schema.toLower()) + '.' + quoteIdent(table.toLower());
}

// LIMIT 0 yields the column names without reading a row. The table name goes into the SQL as it
// is, so callers pass it already quoted.
QStringList columnsOf(Database &db, const QString &table) {
    return db.openRecordset(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table)).fieldNames();
}

// The columns of `table` on both sides, in the source's order and case.
QStringList sharedColumns(Database &from, const QString &fromTable, Database &to, const QString &toTable) {
    QStringList target;
    for (const QString &c : columnsOf(to, toTable)) target << c.toLower();
    QStringList shared;
    // With ID, Name, Old in the source and name, id on the target, the result is ID, Name: the
    // source sets the order and Old is dropped.
    for (const QString &c : columnsOf(from, fromTable))
        if (target.contains(c.toLower())) shared << c;
    return shared;
}

QString columnList(const QStringList &columns) {
    QStringList quoted;
    for (const QString &c : columns) quoted << quoteIdent(c);
    return quoted.join(',');
}

// Copies the rows of one table; returns how many. They are streamed into
// the target as they are read (on a server: its bulk load, the server
// writing while the rows are read).
qint64 copyRows(Database &from, const QString &fromTable, Database &to, const QString &toTable) {
    const QStringList columns = sharedColumns(from, fromTable, to, toTable);
    if (columns.isEmpty()) return 0;
    // The rows are pushed from inside the loader's own call. The SELECT lists the columns in the
    // order given to loadRows, so position i means the same column on both sides.
    return to.loadRows(toTable, columns, [&](const RowPut &put) {
        QVariantList values;
        from.forEachRow(QStringLiteral("SELECT %1 FROM %2").arg(columnList(columns), fromTable), {},
                        [&](const Recordset &row) {
                            values.clear();
                            for (int i = 0; i < columns.size(); ++i) values << row.valueAt(i);
                            put(values);
                        });
    });
}

// Rows written on the server later number on after the copied ones.
void continueRowNumbers(Database &server, const QString &target) {
    const QString column = RowNumberColumn.toLower();
    if (!columnsOf(server, target).contains(column)) return;
    // The false makes the value itself the next one handed out: after a highest number of 41 the
    // next row gets 42, and an empty table starts at 1.
    server.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE(MAX(%1), 0) + 1, false) FROM %2")
                      .arg(quoteIdent(column), target),
                  {target, column});
}

qint64 count(Database &db, const QString &table) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
}

[[noreturn]] void refuse(const QString &why) { throw DbError(err::General, why, QStringLiteral("Zorvek.ServerCopy")); }

}  // namespace

qint64 copyYearToServer(const YearFiles &files, Database &server, const ServerSchemas &year,
                        const QString &schemaDir) {
    auto master = Database::open(files.master, OpenMode::ReadOnly);
    auto slip = Database::open(files.slip, OpenMode::ReadOnly);
    const bool fresh = !serverYearExists(server, year);
    const LongWork longWork(server);
    Transaction tx(server);
    if (fresh) {
        createServerYear(server, year, schemaDir);
        // The installation's rows give way to the year's own.
        for (const QString &schema : {year.master, year.slip})
            for (const QString &table : server.tableNames(schema))
                server.execute(QStringLiteral("DELETE FROM %1").arg(qualified(schema, table)));
    }
    const struct {
        Database &file;
        QString schema;
    } sides[] = {{*master, year.master}, {*slip, year.slip}};
    // Both schemas are checked before the first row is copied. A year made just now passes, as its
    // tables were emptied above.
    for (const auto &side : sides)
        for (const QString &table : server.tableNames(side.schema))
            if (count(server, qualified(side.schema, table)) > 0)
                refuse(QStringLiteral("サーバーの年度 '%1' のテーブル '%2' にはデータがあります。コピーを中止しました。")
                           .arg(side.schema, table));
    qint64 total = 0;
    for (const auto &side : sides) {
        const QStringList targets = server.tableNames(side.schema);
        for (const QString &table : side.file.tableNames()) {
            if (!targets.contains(table.toLower())) continue;  // a table the schema no longer has
            const QString target = qualified(side.schema, table);
            const qint64 copied = copyRows(side.file, quoteIdent(table), server, target);
            continueRowNumbers(server, target);
            const qint64 stored = count(server, target);
            // Three counts must agree: rows read, rows in the file and rows on the server. A throw
            // here leaves the transaction uncommitted.
            if (copied != count(side.file, quoteIdent(table)) || stored != copied)
                refuse(QStringLiteral("テーブル '%1' の件数が合いません (元 %2 件、サーバー %3 件)。")
                           .arg(table)
                           .arg(copied)
                           .arg(stored));
            total += copied;
        }
    }
    tx.commit();
    return total;
}

qint64 backupServerYear(Database &server, const ServerSchemas &year, const YearFiles &files,
                        const QString &schemaDir) {
    const struct {
        QString target;
        DbKind kind;
        QString schema;
    } sides[] = {{files.master, DbKind::Master, year.master}, {files.slip, DbKind::Slip, year.slip}};
    qint64 total = 0;
    const LongWork longWork(server);
    // One snapshot of the whole year: what others commit meanwhile is in
    // neither file.
    Transaction snapshot(server);
    // PostgreSQL accepts the isolation level only before the transaction's first query, so this
    // comes first. The default level would give each statement a snapshot of its own.
    server.execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    QVector<SafeFiles::Replacement> copies;
    std::exception_ptr failed;  // the server's own error reaches the caller as it is
    for (const auto &side : sides) {
        // The callback runs in replaceTogether, after this loop has ended, so it holds its own
        // copy of side; total and failed are shared with the function by reference.
        copies.push_back({side.target, [&, side](const QString &temporary, QString *why) {
                              // The new file is made from the empty schema in the temporary's place.
                              QFile::remove(temporary);
                              try {
                                  createDatabase(temporary, side.kind, schemaDir);
                                  auto file = Database::open(temporary);
                                  Transaction tx(*file);
                                  const QStringList onServer = server.tableNames(side.schema);
                                  for (const QString &table : file->tableNames()) {
                                      // Rows that came with the empty schema go first, so the file
                                      // ends up with the server's rows only. A table the server
                                      // lacks stays empty.
                                      file->execute(QStringLiteral("DELETE FROM %1").arg(quoteIdent(table)));
                                      if (onServer.contains(table.toLower()))
                                          total += copyRows(server, qualified(side.schema, table), *file, quoteIdent(table));
                                  }
                                  tx.commit();
                                  return true;
                              } catch (const DbError &e) {
                                  // Unwinding has already destroyed tx and file here, so the file
                                  // is no longer held open by them when it is removed.
                                  removeDatabaseFile(temporary);
                                  failed = std::current_exception();
                                  *why = e.description();
                                  return false;
                              }
                          }});
    }
    QString reason;
    if (!SafeFiles::replaceTogether(copies, &reason)) {
        // The reason is text only, while the kept exception still has its error number. Without
        // one, the replacement itself failed and its reason is reported.
        if (failed) std::rethrow_exception(failed);
        refuse(reason);
    }
    snapshot.commit();
    return total;
}

}  // namespace zv::db
