#pragma once
// The check a paired benchmark makes before it times anything: the
// program and its reference, each run once on its own copy of the same
// year, must leave the same rows, table by table. A reference that does
// other work than the program is no reference, and the benchmark stops
// with the tables that differ.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace zv::bench {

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
        const auto onlyIn = [&](const QString &a, const QString &b) {
            return db->scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT * FROM %1.%3 EXCEPT SELECT * FROM %2.%3)")
                                  .arg(a, b, table))
                .toLongLong();
        };
        const qlonglong rows = onlyIn(QStringLiteral("main"), QStringLiteral("other")) +
                               onlyIn(QStringLiteral("other"), QStringLiteral("main"));
        if (rows != 0) differing << QStringLiteral("%1 (%2 rows)").arg(table).arg(rows);
    }
    return differing;
}

// True when nothing differs; else the benchmark is stopped, naming what
// differs, and is not timed.
inline bool sameResults(benchmark::State &state, const QStringList &differing) {
    if (differing.isEmpty()) return true;
    state.SkipWithError(("the reference's result differs from the program's: " + differing.join(QStringLiteral(", ")))
                            .toStdString()
                            .c_str());
    return false;
}

}  // namespace zv::bench
