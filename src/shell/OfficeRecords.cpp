/*
 * Reads, writes and deletes the office rows of Eig and tells whether slips or ledger rows refer to
 * an office. Two column lists drive both reading and writing, paired by index with the arrays of
 * Office.
 */
#include "shell/OfficeRecords.h"

#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>

namespace zv::OfficeRecords {

namespace {

// The columns of an office's texts and counters, in the order of Office.
const std::array<const char *, 8> OfficeTextColumns = {"kana", "Namae", "Ryaku", "Tel", "Fax", "Yubin", "Addr1", "Addr2"};
// Moving a name here without moving its array slot would put a number under the wrong column.
const std::array<const char *, 8> OfficeCounterColumns = {"MitNo", "DcrNo", "DhrNo", "DsrNo",
                                                          "DurNo", "DshNo", "DnyNo", "SeikyuNo"};

QStringList officeColumns() {
    QStringList columns;
    for (const char *c : OfficeTextColumns) columns << QLatin1String(c);
    for (const char *c : OfficeCounterColumns) columns << QLatin1String(c);
    return columns;
}

}  // namespace

Office Read(const db::Recordset &row) {
    Office office;
    office.code = row.integer(QStringLiteral("Code"));
    for (size_t i = 0; i < OfficeTextColumns.size(); ++i) office.texts[i] = row.text(QLatin1String(OfficeTextColumns[i]));
    for (size_t i = 0; i < OfficeCounterColumns.size(); ++i)
        office.counters[i] = row.integer(QLatin1String(OfficeCounterColumns[i]));
    return office;
}

void Write(db::Database &db, const Office &office, bool isNew) {
    QVariantList values;
    for (const QString &text : office.texts) values << dbAccess::EmptyToSpace(text);
    // A counter of 0 or below is stored as 1, while 25 stays 25.
    for (const qlonglong counter : office.counters) values << std::max<qlonglong>(1, counter);
    // The code goes last because it fills the final placeholder of both statements: the Code
    // column of the insert and the WHERE of the update.
    values << office.code;
    const QStringList columns = officeColumns();
    if (isNew) {
        // The 16 listed columns plus Code need 17 placeholders: one written out and 16 repeated.
        db.execute(QStringLiteral("INSERT INTO Eig (%1, Code) VALUES (?%2)")
                       .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size())),
                   values);
        return;
    }
    // The join puts "= ?" after every column but the last, whose own stands in the pattern.
    db.execute(QStringLiteral("UPDATE Eig SET %1 = ? WHERE Code = ?").arg(columns.join(QStringLiteral(" = ?, "))), values);
}

void Delete(db::Database &db, qlonglong code) { db.execute(QStringLiteral("DELETE FROM Eig WHERE Code = ?"), {code}); }

// Asks one table after another for a single row and stops at the first hit; a valid value means
// that a row was found.
bool HasSlips(db::Database &db, qlonglong office) {
    for (const char *table : {"Dur", "Dsr", "Mit", "Dcr", "Dhr", "Dny", "Dsh"}) {
        const QVariant any =
            db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE EigCode = ? LIMIT 1").arg(QLatin1String(table)), {office});
        if (any.isValid()) return true;
    }
    return false;
}

// Works as HasSlips does, on the ledger tables, so an office without slips can still answer true
// here.
bool HasLedgerRows(db::Database &db, qlonglong office) {
    for (const char *table : {"Tto", "Tsi", "Thi"}) {
        const QVariant any =
            db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE EigCode = ? LIMIT 1").arg(QLatin1String(table)), {office});
        if (any.isValid()) return true;
    }
    return false;
}

}  // namespace zv::OfficeRecords
