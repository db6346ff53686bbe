#include "platform/db/Repair.h"

#include "platform/SafeFiles.h"
#include "platform/db/Database.h"
#include "platform/db/DbFiles.h"
#include "platform/db/FilePages.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableCells.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <optional>
#include <sqlite3.h>

namespace zv::db {

namespace {

struct SchemaRow {
    QString type, name, table, sql;
    quint32 rootPage = 0;
};

// The n-th candidate for a name: the name with the number appended.
QString numberedName(const QString &wanted, int n) { return wanted + QString::number(n); }

// The name the damaged file is kept under: "<stem>.<stamp>.BAK", the n-th
// candidate numbered before its ending ("<stem>.<stamp>-2.BAK").
QString keptName(const QString &path, const QString &stamp, int n) {
    const QFileInfo info(path);
    const QString number = n > 1 ? QStringLiteral("-%1").arg(n) : QString();
    return info.dir().filePath(info.completeBaseName() + u'.' + stamp + number + QStringLiteral(".BAK"));
}

// What reading one table gave.
struct CopiedRows {
    qint64 copied = 0;
    qint64 madeUp = 0;        // rows read where no sound cell holds their key
    bool readFailed = false;  // a damaged page stopped a read
};

bool hasRowid(Database &src, const QString &table) {
    try {
        src.scalar(QStringLiteral("SELECT rowid FROM %1 LIMIT 1").arg(quoteIdent(table)));
    } catch (const DbError &e) {
        if (e.number() == err::ItemNotFound) return false;
    }
    return true;
}

// Copies the rows of one table that can still be read: of a table with
// rowids forwards in rowid order up to the first damaged page, then
// backwards from the end down to it. Rows that the target refuses are
// left out, and so are rows whose key no sound cell of `cells` holds
// (when given: the table's tree is damaged), which the engine made of
// what a broken pointer points at.
CopiedRows copyReadableRows(Database &src, Database &dst, const QString &table, bool rowids, const TableCells *cells) {
    CopiedRows result;
    const QStringList cols = dst.columnNames(table);
    QStringList quoted, marks;
    for (const QString &c : cols) {
        quoted << quoteIdent(c);
        marks << QStringLiteral("?");
    }
    const QString q = quoteIdent(table);
    const QString insertWithRowid = QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?, %3)")
                                        .arg(q, quoted.join(','), marks.join(','));
    const QString insertPlain =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(q, quoted.join(','), marks.join(','));
    const QString selectCols = quoted.join(',');
    // False for a row made up.
    auto insert = [&](const Recordset &row, bool withRowid) {
        if (withRowid && cells && !cells->holds(row.valueAt(0).toLongLong())) {
            ++result.madeUp;
            return false;
        }
        QVariantList values;
        for (int i = 0; i < row.fieldNames().size(); ++i) values << row.valueAt(i);
        try {
            dst.execute(withRowid ? insertWithRowid : insertPlain, values);
            ++result.copied;
        } catch (const DbError &) {
            // A row the damage made inconsistent: left out, and counted as unread.
        }
        return true;
    };

    if (!rowids) {
        try {
            src.forEachRow(QStringLiteral("SELECT %1 FROM %2").arg(selectCols, q), {},
                           [&](const Recordset &row) { insert(row, false); });
        } catch (const DbError &) {
            result.readFailed = true;
        }
        return result;
    }

    qint64 last = LLONG_MIN;
    try {
        src.forEachRow(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(selectCols, q), {},
                       [&](const Recordset &row) {
                           if (insert(row, true)) last = row.valueAt(0).toLongLong();
                       });
        return result;
    } catch (const DbError &) {
        result.readFailed = true;
    }
    try {
        src.forEachRow(
            QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ? ORDER BY rowid DESC").arg(selectCols, q),
            {last}, [&](const Recordset &row) { insert(row, true); });
    } catch (const DbError &) {
    }
    return result;
}

// How many rows the damaged table held, counted over the table itself or
// over any of its indexes that can still be read (an index holds one
// entry per row); -1 when none can be counted.
qint64 rowsHeld(Database &src, const QString &table, const QStringList &indexes) {
    qint64 held = -1;
    QStringList counts{QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED").arg(quoteIdent(table))};
    for (const QString &index : indexes)
        counts << QStringLiteral("SELECT count(*) FROM %1 INDEXED BY %2").arg(quoteIdent(table), quoteIdent(index));
    for (const QString &sql : counts) {
        try {
            held = qMax(held, src.scalar(sql).toLongLong());
        } catch (const DbError &) {
        }
    }
    return held;
}

QVector<SchemaRow> readCatalogue(Database &src) {
    QVector<SchemaRow> schema;
    try {
        src.forEachRow(QStringLiteral("SELECT type, name, tbl_name, sql, rootpage FROM sqlite_master ORDER BY rowid"), {},
                       [&](const Recordset &r) {
                           schema.push_back({r.text(QStringLiteral("type")), r.text(QStringLiteral("name")),
                                             r.text(QStringLiteral("tbl_name")), r.text(QStringLiteral("sql")),
                                             quint32(r.integer(QStringLiteral("rootpage")))});
                       });
    } catch (const DbError &) {
        throw DbError(err::UnrecognizedFormat,
                      QStringLiteral("データベース '%1' は表の定義が壊れているため修復できません。").arg(src.path()));
    }
    return schema;
}

bool isUserTable(const SchemaRow &s) {
    return s.type == QLatin1String("table") && !s.name.startsWith(QLatin1String("sqlite_"));
}

// Builds the repaired copy in the new file `dst`; returns the rows it
// could not read.
QVector<UnreadRows> writeRepairedCopy(Database &src, const DatabasePtr &dst) {
    const QVector<SchemaRow> schema = readCatalogue(src);
    const QVariant pageSize = src.scalar(QStringLiteral("PRAGMA page_size"));
    const QVariant userVersion = src.scalar(QStringLiteral("PRAGMA user_version"));

    dst->executeScript(QStringLiteral("PRAGMA page_size=%1; PRAGMA user_version=%2")
                           .arg(pageSize.toInt())
                           .arg(userVersion.toInt()));
    QVector<UnreadRows> unread;
    const FilePages pages(src.path());
    Transaction tx(*dst);
    for (const SchemaRow &s : schema)
        if (isUserTable(s)) dst->executeScript(s.sql);
    for (const SchemaRow &s : schema) {
        if (!isUserTable(s)) continue;
        QStringList indexes;
        for (const SchemaRow &i : schema)
            if (i.type == QLatin1String("index") && i.table == s.name) indexes << i.name;
        // The tree of a table with rowids is walked for its sound cells;
        // one without (its tree is an index's) is read as the engine gives it.
        const bool rowids = hasRowid(src, s.name);
        std::optional<TableCells> cells;
        if (rowids) cells = tableCells(pages, s.rootPage);
        const CopiedRows copied =
            copyReadableRows(src, *dst, s.name, rowids, cells && !cells->sound ? &*cells : nullptr);
        const qint64 held = rowsHeld(src, s.name, indexes);
        // A row made up stands for a real one its broken pointer lost.
        qint64 lost = held >= 0 ? qMax<qint64>(copied.madeUp, held - copied.copied) : 0;
        if (lost == 0 && held < 0 && (copied.readFailed || (cells && !cells->sound))) lost = -1;
        if (lost != 0) unread.push_back({s.name, lost});
    }
    if (dst->tableExists(QStringLiteral("sqlite_sequence"))) {
        try {
            src.forEachRow(QStringLiteral("SELECT name, seq FROM sqlite_sequence"), {}, [&](const Recordset &r) {
                dst->execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                             {r.valueAt(0), r.valueAt(1)});
            });
        } catch (const DbError &) {
        }
    }
    for (const SchemaRow &s : schema)
        if (s.type != QLatin1String("table") && !s.sql.isEmpty()) dst->executeScript(s.sql);
    tx.commit();
    checkIntegrity(*dst);
    return unread;
}

}  // namespace

QString integrityProblem(Database &db) {
    QStringList problems;
    try {
        db.forEachRow(QStringLiteral("PRAGMA quick_check"), {},
                      [&](const Recordset &r) { problems << r.valueAt(0).toString(); });
    } catch (const DbError &e) {
        // The check itself stopped at the damage: the engine's words for it.
        if (e.number() != err::UnrecognizedFormat) throw;
        problems << QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT));
    }
    if (problems.size() == 1 && problems.first() == QLatin1String("ok")) return {};
    // The first finding tells where the damage starts; it may run over
    // several lines of its own.
    const QString first = problems.value(0).simplified();
    return first.isEmpty() ? QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)) : first;
}

bool heldInSoundCell(const QString &path, const QString &table, qint64 key) {
    auto src = Database::open(path, OpenMode::Salvage);
    const quint32 root =
        quint32(src->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
                    .toLongLong());
    return root != 0 && tableCells(FilePages(path), root).holds(key);
}

void checkIntegrity(Database &db) {
    if (const QString problem = integrityProblem(db); !problem.isEmpty())
        throw DbError(err::UnrecognizedFormat, QStringLiteral("データベース '%1' が壊れています。\n%2").arg(db.path(), problem));
}

RepairPlan prepareRepair(const QString &path) {
    std::shared_ptr<Database> src;
    try {
        src = Database::open(path, OpenMode::Salvage);
    } catch (const DbError &e) {
        if (e.number() != err::UnrecognizedFormat) throw;
        throw DbError(err::UnrecognizedFormat,
                      QStringLiteral("データベース '%1' は表の定義が壊れているため修復できません。").arg(path));
    }
    RepairPlan plan;
    plan.database = path;
    try {
        // Without the catalogue made readable: a file cut short fails here.
        auto plain = Database::open(path, OpenMode::ReadOnly);
        checkIntegrity(*plain);
        return plan;
    } catch (const DbError &e) {
        if (e.number() != err::UnrecognizedFormat) throw;
    }

    const QString wanted = path + QStringLiteral(".repair");
    const QString target = SafeFiles::firstFree(wanted, [&](int n) { return numberedName(wanted, n); });
    DatabasePtr copy = Database::open(target, OpenMode::Create);
    try {
        plan.unread = writeRepairedCopy(*src, copy);
    } catch (...) {
        copy.reset();
        removeDatabaseFile(target);  // our own half-made copy, never the user's file
        throw;
    }
    plan.repairedCopy = target;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    plan.backup = SafeFiles::firstFree(keptName(path, stamp, 1), [&](int n) { return keptName(path, stamp, n); });
    return plan;
}

void acceptRepair(const RepairPlan &plan) {
    if (!plan.needed()) return;
    if (SafeFiles::taken(plan.backup))
        throw DbError(err::General, QStringLiteral("ファイル '%1' はすでにあります。").arg(plan.backup));
    if (!renameDatabaseFile(plan.database, plan.backup))
        throw DbError(err::General, QStringLiteral("'%1' の名前を変更できません。").arg(plan.database));
    if (!renameDatabaseFile(plan.repairedCopy, plan.database)) {
        renameDatabaseFile(plan.backup, plan.database);
        throw DbError(err::General, QStringLiteral("修復したファイルを '%1' に置けません。").arg(plan.database));
    }
}

void discardRepair(const RepairPlan &plan) {
    if (plan.needed()) removeDatabaseFile(plan.repairedCopy);
}

void compactDatabase(const QString &path, const QString &target) {
    auto db = Database::open(path);
    // The engine writes into an empty file: made here, where a link or
    // any other entry of that name refuses it.
    QString refused;
    if (!SafeFiles::createNew(target, &refused)) throw DbError(err::General, refused);
    try {
        db->execute(QStringLiteral("VACUUM INTO ?"), {target});
    } catch (...) {
        QFile::remove(target);
        throw;
    }
}

}  // namespace zv::db
