/*
 * Finds out whether the program and its reference left the same data or read the same rows, as a
 * list of differences that is empty when they agree. A year is a master file with its slip file
 * attached as `slip`; runs are compared through snapshots of both files, table by table. Rows that
 * were read are first turned into plain texts and then compared by position. sameResults() turns
 * either list into the benchmark's go-ahead or its error.
 */
#include "SameTables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zv::bench {

// EXCEPT runs in both directions, since one alone misses rows that only the other table has. A row
// with one altered value counts twice, once from each side. It compares distinct rows by column
// position, so how often a row is repeated does not count.
qlonglong rowsInOnlyOne(db::Database &db, const QString &table, const QString &other) {
    const auto onlyIn = [&](const QString &a, const QString &b) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT * FROM %1 EXCEPT SELECT * FROM %2) only_one").arg(a, b))
            .toLongLong();
    };
    return onlyIn(table, other) + onlyIn(other, table);
}

QStringList differingTables(const QString &file, const QString &other, QStringList tables) {
    auto db = db::Database::open(file);
    db->attachReadOnly(other, QStringLiteral("other"));
    // Without a given list the tables come from the first file, less SQLite's own such as
    // sqlite_sequence.
    if (tables.isEmpty())
        db->forEachRow(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"),
                       {}, [&](const db::Recordset &r) { tables << r.text(QStringLiteral("name")); });
    QStringList differing;
    for (const QString &table : std::as_const(tables)) {
        // Both files have tables of the same name; without the schema in front, both names would
        // mean the one in `main`.
        const qlonglong rows = rowsInOnlyOne(*db, QStringLiteral("main.") + table, QStringLiteral("other.") + table);
        if (rows != 0) differing << QStringLiteral("%1 (%2 rows)").arg(table).arg(rows);
    }
    return differing;
}

// VACUUM INTO writes a complete database without a separate log, so the result can be copied as a
// plain file. It refuses a target that already has content, hence the removal first, and cannot
// run inside an open transaction.
YearFiles keepYear(db::Database &year, const QString &folder) {
    QDir().mkpath(folder);
    const YearFiles kept{QDir(folder).filePath(QStringLiteral("MASTER.MDB")), QDir(folder).filePath(QStringLiteral("SLIP.MDB"))};
    QFile::remove(kept.master);
    QFile::remove(kept.slip);
    year.execute(QStringLiteral("VACUUM main INTO ?"), {kept.master});
    year.execute(QStringLiteral("VACUUM slip INTO ?"), {kept.slip});
    return kept;
}

db::DatabasePtr openYear(const YearFiles &year) {
    auto db = db::Database::open(year.master);
    db->attach(year.slip, QStringLiteral("slip"));
    db->useWriteAheadLog();
    return db;
}

// recordSave() draws Token and Station at random, so two equal runs would differ in every such
// row. Naming the token by its slip, as in `Dur/1/25` for slip 25 of office 1, makes the rows
// comparable. The file itself is changed, so this belongs on snapshots.
void nameSavesBySlip(const YearFiles &year) {
    auto db = db::Database::open(year.slip);
    if (db->tableExists(QStringLiteral("SaveToken")))
        db->execute(QStringLiteral("UPDATE SaveToken SET Token = Kind || '/' || EigCode || '/' || Dno, Station = ''"));
}

QStringList differingYears(const YearFiles &year, const YearFiles &other, const QStringList &masterTables,
                                  const QStringList &slipTables) {
    nameSavesBySlip(year);
    nameSavesBySlip(other);
    QStringList differing;
    for (const QString &table : differingTables(year.master, other.master, masterTables))
        differing << QStringLiteral("MASTER ") + table;
    for (const QString &table : differingTables(year.slip, other.slip, slipTables))
        differing << QStringLiteral("SLIP ") + table;
    return differing;
}

// `start` must put an open year into `year`, as the pointer is empty before the second run and
// again on return. Both callbacks have to work on the connection that `year` holds at that moment.
QStringList differingRuns(db::DatabasePtr &year, const std::function<void()> &start,
                                 const std::function<void()> &program, const std::function<void()> &reference,
                                 const QStringList &masterTables, const QStringList &slipTables) {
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

QStringList differingRunsOnCopies(db::DatabasePtr &year, const std::function<void()> &program,
                                         const std::function<void()> &reference, const QStringList &masterTables,
                                         const QStringList &slipTables) {
    // This second pointer keeps the caller's connection open while `year` moves from copy to copy.
    const db::DatabasePtr original = year;
    QTemporaryDir copies;
    const YearFiles start = keepYear(*year, QDir(copies.path()).filePath(QStringLiteral("start")));
    const QString work = QDir(copies.path()).filePath(QStringLiteral("work"));
    const auto fresh = [&] {
        // The connection is let go before its files are deleted. The whole folder goes, so that no
        // write-ahead log of the last run lies beside the new copy, and because QFile::copy does
        // not overwrite.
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

// Numbers go through Currency, so that an integer on one side and a real on the other do not
// differ by type alone. A null and an empty text both give an empty string.
QString valueText(const QVariant &v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) return v.toString();
    return Currency::fromVariant(v).toString();
}

// An empty value keeps its place: A, null, B gives `A||B`.
QString rowText(const QVariantList &values) {
    QStringList texts;
    for (const QVariant &v : values) texts << valueText(v);
    return texts.join(QLatin1Char('|'));
}

// Reads by position, so two queries may name their columns differently but must give them in the
// same order.
QString recordText(const db::Recordset &r) {
    QVariantList values;
    for (int c = 0; c < r.fieldNames().size(); ++c) values << r.valueAt(c);
    return rowText(values);
}

QStringList recordsetTexts(db::Recordset rs) {
    QStringList rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) rows << recordText(rs);
    return rows;
}

// Rows stay in the order the query gives them; for differingRows() both sides need the same
// ordering.
QStringList queryTexts(db::Database &db, const QString &sql, const QVariantList &params) {
    QStringList rows;
    db.forEachRow(sql, params, [&rows](const db::Recordset &r) { rows << recordText(r); });
    return rows;
}

QStringList gridTexts(const QAbstractItemModel &list) {
    QStringList rows;
    for (int r = 0; r < list.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c) {
            // A cell that carries a figure is compared by its value, not by how the grid formats
            // it; other cells give their display text.
            const QVariant figure = list.index(r, c).data(ListModel::FigureRole);
            cells << (figure.isValid() ? figure.value<Currency>().toString() : list.index(r, c).data().toString());
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The row counts come first, then at most two differing rows, to keep the message short. Five rows
// against four that agree as far as they go give just `5 rows against 4`.
QStringList differingRows(const QStringList &program, const QStringList &reference) {
    if (program == reference) return {};
    QStringList differing{QStringLiteral("%1 rows against %2").arg(program.size()).arg(reference.size())};
    for (qsizetype i = 0; i < std::min(program.size(), reference.size()) && differing.size() < 3; ++i)
        if (program[i] != reference[i]) differing << program[i] + QStringLiteral(" / ") + reference[i];
    return differing;
}

// True tells the caller to go on to the timing. False can also come with equal results, when
// checkedOnly() says so; only a difference sets the error.
bool sameResults(benchmark::State &state, const QStringList &differing) {
    if (differing.isEmpty()) return !checkedOnly(state);
    state.SkipWithError(("the reference's result differs from the program's: " + differing.join(QStringLiteral(", ")))
                            .toStdString()
                            .c_str());
    return false;
}

}  // namespace zv::bench
