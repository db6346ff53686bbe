#include "platform/db/Repair.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>

namespace zv::db {

namespace {

struct SchemaRow {
    QString type, name, sql;
};

QString unusedName(const QString &wanted) {
    QString name = wanted;
    for (int n = 2; QFileInfo::exists(name); ++n) name = wanted + QString::number(n);
    return name;
}

// The companions of a database file that belong to its state.
const char *const kCompanions[] = {"-journal", "-wal", "-shm"};

// Copies the rows of one table that can still be read: forwards in rowid
// order up to the first damaged page, then backwards from the end down to
// it. Rows that the target refuses are left out.
void copyReadableRows(Database &src, Database &dst, const QString &table) {
    const QStringList cols = dst.columnNames(table);
    QStringList quoted, marks;
    for (const QString &c : cols) {
        quoted << quoteIdent(c);
        marks << QStringLiteral("?");
    }
    const QString q = quoteIdent(table);
    const QString insertWithRowid = QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?, %3)")
                                        .arg(q, quoted.join(','), marks.join(','));
    const QString selectCols = quoted.join(',');
    auto insert = [&](const Recordset &row, bool withRowid) {
        QVariantList values;
        for (int i = 0; i < row.fieldNames().size(); ++i) values << row.valueAt(i);
        try {
            if (withRowid)
                dst.execute(insertWithRowid, values);
            else
                dst.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(q, quoted.join(','), marks.join(',')),
                            values);
        } catch (const DbError &) {
            // A row the damage made inconsistent: left out.
        }
    };

    bool hasRowid = true;
    try {
        src.scalar(QStringLiteral("SELECT rowid FROM %1 LIMIT 1").arg(q));
    } catch (const DbError &e) {
        if (e.number() == err::ItemNotFound) hasRowid = false;
    }
    if (!hasRowid) {
        try {
            src.forEachRow(QStringLiteral("SELECT %1 FROM %2").arg(selectCols, q), {},
                           [&](const Recordset &row) { insert(row, false); });
        } catch (const DbError &) {
        }
        return;
    }

    qint64 last = LLONG_MIN;
    try {
        src.forEachRow(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(selectCols, q), {},
                       [&](const Recordset &row) {
                           insert(row, true);
                           last = row.valueAt(0).toLongLong();
                       });
        return;
    } catch (const DbError &) {
    }
    try {
        src.forEachRow(
            QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ? ORDER BY rowid DESC").arg(selectCols, q),
            {last}, [&](const Recordset &row) { insert(row, true); });
    } catch (const DbError &) {
    }
}

// Builds the repaired copy at `target`.
void writeRepairedCopy(Database &src, const QString &target) {
    QVector<SchemaRow> schema;
    try {
        src.forEachRow(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                                      "ORDER BY rowid"),
                       {}, [&](const Recordset &r) {
                           schema.push_back({r.text(QStringLiteral("type")), r.text(QStringLiteral("name")),
                                             r.text(QStringLiteral("sql"))});
                       });
    } catch (const DbError &) {
        throw DbError(err::UnrecognizedFormat,
                      QStringLiteral("データベース '%1' は表の定義が壊れているため修復できません。").arg(src.path()));
    }
    const QVariant pageSize = src.scalar(QStringLiteral("PRAGMA page_size"));
    const QVariant userVersion = src.scalar(QStringLiteral("PRAGMA user_version"));

    auto dst = Database::open(target, OpenMode::Create);
    dst->executeScript(QStringLiteral("PRAGMA page_size=%1; PRAGMA user_version=%2")
                           .arg(pageSize.toInt())
                           .arg(userVersion.toInt()));
    Transaction tx(*dst);
    for (const SchemaRow &s : schema)
        if (s.type == QLatin1String("table") && !s.name.startsWith(QLatin1String("sqlite_")))
            dst->executeScript(s.sql);
    for (const SchemaRow &s : schema)
        if (s.type == QLatin1String("table") && !s.name.startsWith(QLatin1String("sqlite_")))
            copyReadableRows(src, *dst, s.name);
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
        if (s.type != QLatin1String("table")) dst->executeScript(s.sql);
    tx.commit();
    checkIntegrity(*dst);
}

}  // namespace

void checkIntegrity(Database &db) {
    QStringList problems;
    try {
        db.forEachRow(QStringLiteral("PRAGMA quick_check"), {},
                      [&](const Recordset &r) { problems << r.valueAt(0).toString(); });
    } catch (const DbError &e) {
        if (e.number() != err::UnrecognizedFormat) throw;
        problems << e.description();
    }
    if (problems.size() == 1 && problems.first() == QLatin1String("ok")) return;
    throw DbError(err::UnrecognizedFormat,
                  QStringLiteral("データベース '%1' が壊れています。(%2)").arg(db.path(), problems.value(0)));
}

QString repairDatabase(const QString &path) {
    std::shared_ptr<Database> src;
    try {
        src = Database::open(path);
    } catch (const DbError &e) {
        if (e.number() != err::UnrecognizedFormat) throw;
        throw DbError(err::UnrecognizedFormat,
                      QStringLiteral("データベース '%1' は表の定義が壊れているため修復できません。").arg(path));
    }
    try {
        checkIntegrity(*src);
        return {};
    } catch (const DbError &) {
    }

    const QString target = unusedName(path + QStringLiteral(".repair"));
    try {
        writeRepairedCopy(*src, target);
    } catch (...) {
        QFile::remove(target);  // our own half-made copy, never the user's file
        throw;
    }
    src.reset();

    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString backup =
        unusedName(info.dir().filePath(info.completeBaseName() + '.' + stamp + QStringLiteral(".BAK")));
    if (!QFile::rename(path, backup)) {
        QFile::remove(target);
        throw DbError(err::General, QStringLiteral("'%1' の名前を変更できません。").arg(path));
    }
    for (const char *suffix : kCompanions) {
        const QString companion = path + QLatin1String(suffix);
        if (QFileInfo::exists(companion)) QFile::rename(companion, backup + QLatin1String(suffix));
    }
    if (!QFile::rename(target, path)) {
        QFile::rename(backup, path);
        throw DbError(err::General, QStringLiteral("修復したファイルを '%1' に置けません。").arg(path));
    }
    return backup;
}

void compactDatabase(const QString &path, const QString &target) {
    if (QFileInfo::exists(target))
        throw DbError(err::General, QStringLiteral("ファイル '%1' はすでにあります。").arg(target));
    auto db = Database::open(path);
    db->execute(QStringLiteral("VACUUM INTO ?"), {target});
}

}  // namespace zv::db
