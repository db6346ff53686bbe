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
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>
#include <optional>

namespace zv::bench {

// The number of rows found in only one of two tables of `db` (each one
// a qualified name, "main.Tka"; on a server "schema.table"), compared by
// their columns in order.
qlonglong rowsInOnlyOne(db::Database &db, const QString &table, const QString &other);

// The tables of two files of the same kind whose rows differ (of
// `tables`, or of every table of `file` when none is named), each with
// the number of rows found in only one of them.
QStringList differingTables(const QString &file, const QString &other, QStringList tables = {});

// A year's two files: MASTER, and SLIP that the year's connection
// attaches as "slip".
struct YearFiles {
    QString master;
    QString slip;
};

// The files of the year open on `year` as they stand, written into
// `folder`.
YearFiles keepYear(db::Database &year, const QString &folder);

// The year's files opened as the program has them: the slip file
// attached, both keeping a write-ahead log.
db::DatabasePtr openYear(const YearFiles &year);

// A kept year with the names a save gives itself at random (its token
// and its workstation's) replaced by the slip they stand for, so that two
// saves of the same slip compare alike.
void nameSavesBySlip(const YearFiles &year);

// The tables of the master and the slip file (those named, or every
// table when none is) whose rows differ between two years.
QStringList differingYears(const YearFiles &year, const YearFiles &other, const QStringList &masterTables = {},
                                  const QStringList &slipTables = {});

// The program and the reference run once each, untimed, each after
// `start` has opened `year` (the connection both work on) on its own
// copy of the same year; the tables whose rows they leave different.
// `year` is closed after.
QStringList differingRuns(db::DatabasePtr &year, const std::function<void()> &start,
                                 const std::function<void()> &program, const std::function<void()> &reference,
                                 const QStringList &masterTables = {}, const QStringList &slipTables = {});

// The same from the year `year` holds now: each runs on a copy of it,
// and `year` is given back as it was.
QStringList differingRunsOnCopies(db::DatabasePtr &year, const std::function<void()> &program,
                                         const std::function<void()> &reference, const QStringList &masterTables = {},
                                         const QStringList &slipTables = {});

// A value as the checks compare it: Null as nothing, a text as it
// stands, a number as its money text (so that 5, 5.0 and a numeric column's
// 5 compare alike whichever table or type held them).
QString valueText(const QVariant &v);

// The values of one row as one text, every value by valueText().
QString rowText(const QVariantList &values);

// Every column of the current row of `r`.
QString recordText(const db::Recordset &r);

// Every row of a recordset, each with every column.
QStringList recordsetTexts(db::Recordset rs);

// Every row of a query, each with every column.
QStringList queryTexts(db::Database &db, const QString &sql, const QVariantList &params = {});

// Every cell of every row of a list grid's model: a figure column's
// number (ListModel::FigureRole), another column's text as shown.
QStringList gridTexts(const QAbstractItemModel &list);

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
QStringList differingRows(const QStringList &program, const QStringList &reference);

// True when nothing differs and the benchmark goes on to be timed (not
// in a check, BenchCheck.h); else it stops, naming what differs, and is
// not timed.
bool sameResults(benchmark::State &state, const QStringList &differing);

}  // namespace zv::bench
