#include "shell/CarryOverSlips.h"

#include "foundation/ScratchRows.h"
#include "ledgers/engine/CarryOverLedgers.h"
#include "ledgers/engine/CountedMonths.h"
#include "platform/db/Database.h"

#include <QStringList>

namespace zv::CarryOver {

namespace {

// The tables whose rows carry a month code.
const char *const MonthRows[] = {"Mtd", "Dcd", "Dhd", "Dsd", "Dud", "Dsh", "Dny"};

QString name(const char *table) { return QString::fromLatin1(table); }

// Adds the rows of <table>Old whose key the table does not hold yet, with
// the columns named (the rest take their defaults).
void addMissing(db::Database &db, const QString &table, const QStringList &columns, const QString &select,
                const QString &where = {}) {
    db.execute(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %3 FROM %1Old o%4")
                   .arg(table, columns.join(','), select, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
}

void advanceHeadYear(db::Database &db, const QString &table, long newYear) {
    db.execute(QStringLiteral("UPDATE %1 SET Nendo = ? WHERE Nendo = ?").arg(table),
               {qlonglong(newYear), qlonglong(newYear - 1)});
}

// Keeps the rows `where` of a table and no other. The few rows kept are
// set aside and put back into the emptied table: emptying a table at
// once is far quicker than deleting nearly all of its rows one by one.
void keepOnly(db::Database &db, const QString &table, const QString &where) {
    Scratch::Drop(db, QStringLiteral("ykKeep"));
    db.execute(QStringLiteral("CREATE TEMP TABLE ykKeep AS SELECT * FROM %1 WHERE %2").arg(table, where));
    db.execute(QStringLiteral("DELETE FROM %1").arg(table));
    db.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM ykKeep").arg(table));
    Scratch::Drop(db, QStringLiteral("ykKeep"));
}

}  // namespace

void PruneNonCarrySlips(db::Database &db) {
    // A slip with lines in month 13 keeps its header beside them, as the
    // closing year's month-13 slips a later run carries keep theirs.
    for (const SlipPair &p : SlipPairs)
        keepOnly(db, name(p.header),
                 QStringLiteral("NOT EXISTS (SELECT 1 FROM %2 l WHERE l.EigCode = %1.EigCode AND l.Dno = %1.Dno) "
                                "OR EXISTS (SELECT 1 FROM %2 l WHERE l.EigCode = %1.EigCode AND l.Dno = %1.Dno "
                                "AND l.Getudo = 13)")
                     .arg(name(p.header), name(p.lines)));
    for (const char *table : MonthRows) keepOnly(db, name(table), QStringLiteral("Getudo = 13"));
    ledgers::CountedMonths::ForgetAll(db);
}

void AdvanceHeadYears(db::Database &db, long newYear) {
    for (const char *head : {"Thi", "Tto", "Tsi"}) advanceHeadYear(db, name(head), newYear);
}

void MoveCarrySlipsToStart(db::Database &db, int startMonth) {
    for (const char *table : MonthRows)
        db.execute(QStringLiteral("UPDATE %1 SET Getudo = ? WHERE Getudo = 13").arg(name(table)), {startMonth});
}

void CarryLateFromOldYear(db::Database &db, long newYear) {
    AddLateLedgerKeys(db);
    for (const char *head : {"Thi", "Tto", "Tsi"}) advanceHeadYear(db, name(head), newYear);
    for (const SlipPair &p : SlipPairs) {
        const QString header = name(p.header), lines = name(p.lines);
        const QStringList headerColumns = db.columnNames(header);
        addMissing(db, header, headerColumns, QStringLiteral("o.") + headerColumns.join(QStringLiteral(", o.")),
                   QStringLiteral("EXISTS (SELECT 1 FROM %1Old l WHERE l.EigCode = o.EigCode AND l.Dno = o.Dno "
                                  "AND l.Getudo = 13)")
                       .arg(lines));
        const QStringList lineColumns = db.columnNames(lines);
        addMissing(db, lines, lineColumns, lineColumns.join(','), QStringLiteral("Getudo = 13"));
    }
}

}  // namespace zv::CarryOver
