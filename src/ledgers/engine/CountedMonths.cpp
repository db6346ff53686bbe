/*
 * Keeps the table of counted months and writes the SQL that reads it. The table functions act on
 * the database at once, while Join and InsideMoves only return text for a caller's larger
 * statement.
 */
#include "ledgers/engine/CountedMonths.h"

#include "ledgers/engine/LedgerSql.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

namespace zv::ledgers::CountedMonths {

const QString Table = QStringLiteral("ThiTana");

void Ensure(db::Database &db) {
    // As schema/slip makes it for new years.
    db::ensureTable(db, QStringLiteral("slip"), Table,
                    QStringLiteral("HinCode TEXT NOT NULL, SizCode TEXT NOT NULL, EigCode INTEGER NOT NULL, "
                                   "Getudo INTEGER NOT NULL, Hizuke TEXT NOT NULL, Tanaorosi CURRENCY DEFAULT 0, "
                                   "PRIMARY KEY (HinCode, SizCode, EigCode, Getudo)"));
}

// The table is made first, since the DELETE would fail in a file that lacks it.
void ForgetAll(db::Database &db) {
    Ensure(db);
    db.execute(QStringLiteral("DELETE FROM %1").arg(Table));
}

QString Join(const QString &alias, const QString &row, const QString &month) {
    return QStringLiteral(" LEFT JOIN %1 %2 ON %3 AND %2.Getudo = %4")
        .arg(Table, alias, sql::SizeKeyJoin(alias, row), month.isEmpty() ? row + QStringLiteral(".Getudo") : month);
}

// Only the first ten characters of a line's date are compared: a time after them would sort a line
// of the counted day behind the bare day and drop it.
QString InsideMoves(const QString &moves) {
    return QStringLiteral("SELECT m.HinCode, m.SizCode, m.EigCode, m.Mon, SUM(m.Moved) AS Moved FROM (%1) m "
                          "JOIN %2 t ON %3 AND t.Getudo = m.Mon WHERE substr(m.Hizuke, 1, 10) <= t.Hizuke "
                          "GROUP BY m.HinCode, m.SizCode, m.EigCode, m.Mon")
        .arg(moves, Table, sql::SizeKeyJoin(QStringLiteral("t"), QStringLiteral("m")));
}

}  // namespace zv::ledgers::CountedMonths
