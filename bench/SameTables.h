#pragma once
// The check a paired benchmark makes before it times anything: the
// program and its reference, each run once on its own copy of the same
// year, must leave the same rows, table by table; or, for what they read,
// give the same rows, every column (rows, recordsets and grids made into
// texts to compare below). A reference that does other work than the
// program is no reference, and the benchmark stops with what differs.

#include "BenchCheck.h"
#include "foundation/ListModel.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <optional>

namespace zv::bench {

// The number of rows found in only one of two tables of `db` (each one
// a qualified name, "main.Tka"; on a server "schema.table"), compared by
// their columns in order.
inline qlonglong rowsInOnlyOne(db::Database &db, const QString &table, const QString &other) {
    const auto onlyIn = [&](const QString &a, const QString &b) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT * FROM %1 EXCEPT SELECT * FROM %2) only_one").arg(a, b))
            .toLongLong();
    };
    return onlyIn(table, other) + onlyIn(other, table);
}

// The tables of two files of the same kind whose rows differ (of
// `tables`, or of every table of `file` when none is named), each with
// the number of rows found in only one of them.
inline QStringList differingTables(const QString &file, const QString &other, QStringList tables = {}) {
    auto db = db::Database::open(file);
    db->attachReadOnly(other, QStringLiteral("other"));
    if (tables.isEmpty())
        db->forEachRow(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"),
                       {}, [&](const db::Recordset &r) { tables << r.text(QStringLiteral("name")); });
    QStringList differing;
    for (const QString &table : std::as_const(tables)) {
        const qlonglong rows = rowsInOnlyOne(*db, QStringLiteral("main.") + table, QStringLiteral("other.") + table);
        if (rows != 0) differing << QStringLiteral("%1 (%2 rows)").arg(table).arg(rows);
    }
    return differing;
}

// A year's two files: MASTER, and SLIP that the year's connection
// attaches as "slip".
struct YearFiles {
    QString master;
    QString slip;
};

// The files of the year open on `year` as they stand, written into
// `folder`.
inline YearFiles keepYear(db::Database &year, const QString &folder) {
    QDir().mkpath(folder);
    const YearFiles kept{QDir(folder).filePath(QStringLiteral("MASTER.MDB")), QDir(folder).filePath(QStringLiteral("SLIP.MDB"))};
    QFile::remove(kept.master);
    QFile::remove(kept.slip);
    year.execute(QStringLiteral("VACUUM main INTO ?"), {kept.master});
    year.execute(QStringLiteral("VACUUM slip INTO ?"), {kept.slip});
    return kept;
}

// The year's files opened as the program has them: the slip file
// attached, both keeping a write-ahead log.
inline db::DatabasePtr openYear(const YearFiles &year) {
    auto db = db::Database::open(year.master);
    db->attach(year.slip, QStringLiteral("slip"));
    db->useWriteAheadLog();
    return db;
}

// A kept year with the names a save gives itself at random (its token
// and its workstation's) replaced by the slip they stand for, so that two
// saves of the same slip compare alike.
inline void nameSavesBySlip(const YearFiles &year) {
    auto db = db::Database::open(year.slip);
    if (db->tableExists(QStringLiteral("SaveToken")))
        db->execute(QStringLiteral("UPDATE SaveToken SET Token = Kind || '/' || EigCode || '/' || Dno, Station = ''"));
}

// The tables of the master and the slip file (those named, or every
// table when none is) whose rows differ between two years.
inline QStringList differingYears(const YearFiles &year, const YearFiles &other, const QStringList &masterTables = {},
                                  const QStringList &slipTables = {}) {
    nameSavesBySlip(year);
    nameSavesBySlip(other);
    QStringList differing;
    for (const QString &table : differingTables(year.master, other.master, masterTables))
        differing << QStringLiteral("MASTER ") + table;
    for (const QString &table : differingTables(year.slip, other.slip, slipTables))
        differing << QStringLiteral("SLIP ") + table;
    return differing;
}

// The program and the reference run once each, untimed, each after
// `start` has opened `year` (the connection both work on) on its own
// copy of the same year; the tables whose rows they leave different.
// `year` is closed after.
inline QStringList differingRuns(db::DatabasePtr &year, const std::function<void()> &start,
                                 const std::function<void()> &program, const std::function<void()> &reference,
                                 const QStringList &masterTables = {}, const QStringList &slipTables = {}) {
    QTemporaryDir kept;
    start();
    program();
    const YearFiles programs = keepYear(*year, QDir(kept.path()).filePath(QStringLiteral("program")));
    year.reset();
    start();
    reference();
    const YearFiles references = keepYear(*year, QDir(kept.path()).filePath(QStringLiteral("reference")));
    year.reset();
    return differingYears(programs, references, masterTables, slipTables);
}

// The same from the year `year` holds now: each runs on a copy of it,
// and `year` is given back as it was.
inline QStringList differingRunsOnCopies(db::DatabasePtr &year, const std::function<void()> &program,
                                         const std::function<void()> &reference, const QStringList &masterTables = {},
                                         const QStringList &slipTables = {}) {
    const db::DatabasePtr original = year;
    QTemporaryDir copies;
    const YearFiles start = keepYear(*year, QDir(copies.path()).filePath(QStringLiteral("start")));
    const QString work = QDir(copies.path()).filePath(QStringLiteral("work"));
    const auto fresh = [&] {
        year.reset();
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        const YearFiles copy{QDir(work).filePath(QStringLiteral("MASTER.MDB")), QDir(work).filePath(QStringLiteral("SLIP.MDB"))};
        QFile::copy(start.master, copy.master);
        QFile::copy(start.slip, copy.slip);
        year = openYear(copy);
    };
    const QStringList differing = differingRuns(year, fresh, program, reference, masterTables, slipTables);
    year = original;
    return differing;
}

// A value as the checks compare it: Null as nothing, a text as it
// stands, a number as its money text (so that 5, 5.0 and a numeric column's
// 5 compare alike whichever table or type held them).
inline QString valueText(const QVariant &v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) return v.toString();
    return Currency::fromVariant(v).toString();
}

// The values of one row as one text, every value by valueText().
inline QString rowText(const QVariantList &values) {
    QStringList texts;
    for (const QVariant &v : values) texts << valueText(v);
    return texts.join(QLatin1Char('|'));
}

// Every column of the current row of `r`.
inline QString recordText(const db::Recordset &r) {
    QVariantList values;
    for (int c = 0; c < r.fieldNames().size(); ++c) values << r.valueAt(c);
    return rowText(values);
}

// Every row of a recordset, each with every column.
inline QStringList recordsetTexts(db::Recordset rs) {
    QStringList rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) rows << recordText(rs);
    return rows;
}

// Every row of a query, each with every column.
inline QStringList queryTexts(db::Database &db, const QString &sql, const QVariantList &params = {}) {
    QStringList rows;
    db.forEachRow(sql, params, [&rows](const db::Recordset &r) { rows << recordText(r); });
    return rows;
}

// Every cell of every row of a list grid's model: a figure column's
// number (ListModel::FigureRole), another column's text as shown.
inline QStringList gridTexts(const QAbstractItemModel &list) {
    QStringList rows;
    for (int r = 0; r < list.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c) {
            const QVariant figure = list.index(r, c).data(ListModel::FigureRole);
            cells << (figure.isValid() ? figure.value<Currency>().toString() : list.index(r, c).data().toString());
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The cells a grid of `columns` lists for `rows`, in gridTexts()'s form.
template <typename Row>
QStringList listedTexts(const QVector<ListColumn<Row>> &columns, const QVector<Row> &rows) {
    QStringList texts;
    for (int r = 0; r < rows.size(); ++r) {
        QStringList cells;
        for (const ListColumn<Row> &c : columns) {
            const std::optional<Currency> figure = c.figure ? c.figure(rows[r]) : std::nullopt;
            cells << (figure ? figure->toString() : c.text(rows[r], r));
        }
        texts << cells.join(QLatin1Char('|'));
    }
    return texts;
}

// The first rows that differ between the program's and the reference's
// result rows, each row one text, or nothing when they are the same.
inline QStringList differingRows(const QStringList &program, const QStringList &reference) {
    if (program == reference) return {};
    QStringList differing{QStringLiteral("%1 rows against %2").arg(program.size()).arg(reference.size())};
    for (qsizetype i = 0; i < std::min(program.size(), reference.size()) && differing.size() < 3; ++i)
        if (program[i] != reference[i]) differing << program[i] + QStringLiteral(" / ") + reference[i];
    return differing;
}

// True when nothing differs and the benchmark goes on to be timed (not
// in a check, BenchCheck.h); else it stops, naming what differs, and is
// not timed.
inline bool sameResults(benchmark::State &state, const QStringList &differing) {
    if (differing.isEmpty()) return !checkedOnly(state);
    state.SkipWithError(("the reference's result differs from the program's: " + differing.join(QStringLiteral(", ")))
                            .toStdString()
                            .c_str());
    return false;
}

}  // namespace zv::bench
